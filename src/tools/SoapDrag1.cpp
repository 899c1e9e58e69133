/*
 * The first contact locks the tool and starts five tweens of half a second, each begun when the
 * one before completes; the controller is called after the last.
 */
#include "tools/SoapDrag1.h"

#include "platform/anim/Animator.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenRunner.h"

namespace pc {

void SoapDrag1::newContact(SceneObject& other) {
    lockOn(other);
    setOwnCollider(false);
    tweens().move(object(), kRubAt, kStepSeconds).onComplete([this] {
        tweens().rotate(object(), kTilt, kStepSeconds).onComplete([this] {
            // Switched on after the tilt and off before the straightening, so the animation spans
            // just the 0.5 s in which ThirdObject grows.
            object().get<Animator>().setEnabled(true);
            tweens().scale(must(ThirdObject, "ThirdObject"), {1, 1, 1}, kStepSeconds).onComplete([this] {
                object().get<Animator>().setEnabled(false);
                tweens().rotate(object(), {0, 0, 0}, kStepSeconds).onComplete([this] {
                    tweens().move(object(), kExit, kStepSeconds).onComplete([this] { callController("SoapWorkDone"); });
                });
            });
        });
    });
}

void SoapDrag1::describe(ClassInfo<SoapDrag1>& c) { c.inherit<ThirdObjectTool>().needs("bg"); }

} // namespace pc
