/*
 * Places a choice scene's hint hand anew each frame. onUpdate finds the controller on "bg", lets
 * target pick the object to show, turns that object into a world point with hintPoint and has
 * placeFor set the hand beside it. Nothing is carried over between frames, so the hand follows the
 * controller's answers at once.
 */
#include "activities/ChoiceHint.h"

#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"

namespace pc {
namespace {
bool shown(const SceneObject* o) { return o && o->activeInHierarchy(); }
} // namespace

Vec3 hintPoint(const SceneObject& o, const Camera& camera) {
    if (auto* rect = o.tryGet<RectTransform>()) {
        const Vec2 c = rect->screenRect().center();
        const Vec3 w = camera.screenToWorldPoint({c.x, c.y, 0});
        return {w.x, w.y, 0};
    }
    const Vec3 p = o.transform().position();
    return {p.x, p.y, 0};
}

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
    const ChoiceProgress& progress = choiceProgress(world());
    if (progress.handTaken()) {
        transform().setEulerAngles({0, 0, 0});
        return;
    }
    const SceneObject* at = target(progress);
    const auto [position, turn] = at ? placeFor(hintPoint(*at, mainCamera())) : std::pair{kParked, 0.0f};
    transform().setPosition(position);
    transform().setEulerAngles({0, 0, turn});
}

std::pair<Vec3, float> ChoiceHint::placeFor(Vec3 point) const {
    // With the camera at x 0 and Reach 1.15, a target at x 3 puts the hand at 1.85 with turn 90,
    // and one at -3 puts it at -1.85 with turn -90. A target exactly on the centre counts as
    // right.
    const float side = point.x >= mainCamera().transform().position().x ? -1.0f : 1.0f;   // toward the centre
    return {point + Vec3(side * Reach, 0, 0), side < 0 ? kPointRight : -kPointRight};
}

void ChoiceHint::describe(ClassInfo<ChoiceHint>& c) {
    c.field("Choices", &ChoiceHint::Choices).field("Reach", &ChoiceHint::Reach).needs("bg");
}

} // namespace pc
