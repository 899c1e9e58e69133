#include "activities/ChoiceHint.h"

#include "platform/scene/World.h"

namespace pc {
namespace {
bool shown(const SceneObject* o) { return o && o->activeInHierarchy(); }
} // namespace

const ChoiceProgress& choiceProgress(World& world) {
    SceneObject& bg = must(world.find("bg"));
    for (auto& c : bg.components())
        if (auto* p = dynamic_cast<const ChoiceProgress*>(c.get())) return *p;
    throw Missing("a choice controller on bg");
}

// The order of the checks is the priority: the final button is tested before choosing(), so it is
// pointed at even while an animation runs.
const SceneObject* ChoiceHint::target(const ChoiceProgress& progress) const {
    if (SceneObject* last = progress.finalButton(); shown(last)) return last;
    if (!progress.choosing()) return nullptr;
    if (SceneObject* step = progress.begunStep(); shown(step)) return step;
    for (int i = 0; i < int(Choices.size()); ++i)
        if (!progress.chosen(i) && shown(Choices[size_t(i)])) return Choices[size_t(i)];
    return nullptr;
}

void ChoiceHint::onUpdate() {
    showTaps();
    const ChoiceProgress& progress = choiceProgress(world());
    if (progress.handTaken()) {
        transform().setEulerAngles({0, 0, 0});
        return;
    }
    if (const SceneObject* at = target(progress)) pointBeside(*at, Reach);
    else park();
}

void ChoiceHint::describe(ClassInfo<ChoiceHint>& c) {
    c.field("Choices", &ChoiceHint::Choices).field("Reach", &ChoiceHint::Reach).needs("bg");
}

} // namespace pc
