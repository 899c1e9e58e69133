/*
 * Grips the touched object and carries it off in three chained moves of 0.5 s, about 1.5 s before
 * the controller is called.
 */
#include "tools/PlauseDrag.h"

#include "platform/anim/Animator.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenRunner.h"

namespace pc {

void PlauseDrag::newContact(SceneObject& other) {
    lockOn(other);
    setOwnCollider(false);
    must(Indication, "Indication").transform().setPosition(kHandParking);
    SceneObject* nail = &other;
    const uint64_t nailId = other.id();
    tweens().move(object(), InitialPosition, kStepSeconds).onComplete([this, nail, nailId] {
        Animator& a = object().get<Animator>();
        // Rebound before being enabled, so that the animator does not resume from an earlier
        // state.
        a.rebind();
        a.setEnabled(true);
        if (!stillExists(nail, nailId)) throw Missing("the gripped object");
        nail->transform().setParent(&transform(), true);
        // The tool is already at InitialPosition, so this move serves as a 0.5 s hold before it
        // leaves.
        tweens().move(object(), InitialPosition, kStepSeconds).onComplete([this] {
            tweens().move(object(), LastPosition, kStepSeconds).onComplete([this] { callController("PlauseCallingAfterDone"); });
        });
    });
}

void PlauseDrag::describe(ClassInfo<PlauseDrag>& c) { c.inherit<CarryTool>().needs("bg"); }

} // namespace pc
