/*
 * Moves the hand between two owners: a button worth showing takes it, and otherwise it stays where
 * the scene's scripts put it. While a button has it, script placements are only remembered, and
 * the last one is restored when no button is wanted any more.
 */
#include "flow/feedback/HintHand.h"

#include "platform/scene/World.h"
#include "platform/ui/Button.h"

namespace pc {
namespace {
bool shown(const SceneObject* o) { return o && o->activeInHierarchy() && !o->destroying(); }

bool waiting(const SceneObject* b) {
    if (!shown(b)) return false;
    const auto* button = b->tryGet<Button>();
    return button && button->enabled() && button->interactable;
}

bool moved(Vec3 a, Vec3 b) {
    const Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z > 1e-8f;
}
} // namespace

const SceneObject* HintHand::wanted() const {
    // A shown next button wins over a waiting tool, and within a list the earlier entry wins.
    for (const SceneObject* next : NextButtons)
        if (shown(next)) return next;
    for (const SceneObject* tool : ToolButtons)
        if (waiting(tool)) return tool;
    return nullptr;
}

void HintHand::placedByScript(const SceneObject* target) {
    scriptTarget_ = target;
    scriptTargetId_ = target ? target->id() : 0;
    if (!showing_) pointAt(target);
}

void HintHand::onUpdate() {
    showTaps();
    Transform& t = transform();
    // A script that moved the hand while it showed a button has the place once the button is done.
    if (showing_ && moved(t.position(), placed_)) scriptPlace_ = t.position();
    if (const SceneObject* button = wanted()) {
        // Saved on the first frame of showing; later frames would save the place beside the button
        // instead.
        if (!showing_) scriptPlace_ = t.position();
        showing_ = true;
        pointBeside(*button, Reach);
        placed_ = t.position();
        return;
    }
    if (!showing_) return;
    showing_ = false;
    t.setPosition(scriptPlace_);
    t.setEulerAngles({0, 0, 0});
    pointAt(nullptr);
    // The target may be destroyed by now, so its pointer is compared, not followed; the id tells
    // it from a new object at the same address.
    for (auto& o : world().objects())
        if (o.get() == scriptTarget_ && o->id() == scriptTargetId_) pointAt(scriptTarget_);
}

void HintHand::describe(ClassInfo<HintHand>& c) {
    c.field("NextButtons", &HintHand::NextButtons).field("ToolButtons", &HintHand::ToolButtons).field("Reach", &HintHand::Reach);
}

} // namespace pc
