/*
 * Fills in the drag tool's hooks: press and release switch an animator, counts filters contacts by
 * tag, and contactStep grows the bar.
 */
#include "tools/ToolDrag.h"

#include "platform/anim/Animator.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/SceneObject.h"

namespace pc {

void ToolDrag::childAnimator(bool on) {
    // A missing child 1 or animator is skipped.
    if (SceneObject* c = object().tryChild(1))
        if (Animator* a = c->tryGet<Animator>()) a->setEnabled(on);
}

void ToolDrag::pressEffect() { childAnimator(true); }
void ToolDrag::releaseEffect() { childAnimator(false); }

bool ToolDrag::counts(SceneObject& other) const { return other.tag() == "LayerToRemove"; }

void ToolDrag::contactStep(SceneObject& other) {
    must(Loading, "Loading").setActive(true);
    // growBar is evaluated first, so the bar grows even without a sound.
    if (growBar(LoadingBar, NextBtn) && ToolSound) other.get<BoxCollider2D>().setEnabled(false);
}

void ToolDrag::describe(ClassInfo<ToolDrag>& c) { c.inherit<BarTool>(); }

} // namespace pc
