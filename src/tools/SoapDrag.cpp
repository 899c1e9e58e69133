/*
 * One contact starts a chain of five tweens, each begun by the completion of the one before, so
 * the controller is called only after the exit move.
 */
#include "tools/SoapDrag.h"

#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenRunner.h"

namespace pc {

void SoapDrag::newContact(SceneObject& other) {
    lockOn(other);
    must(Indication, "Indication").transform().setPosition(kHandParking);
    // With its collider off, the soap's own moves make no new contacts.
    setOwnCollider(false);
    // The callbacks capture this, so the tool must outlive the chain.
    tweens().move(object(), kRubAt, kStepSeconds).onComplete([this] {
        tweens().rotate(object(), kTilt, kStepSeconds).onComplete([this] {
            tweens().scale(must(ThirdObject, "ThirdObject"), {1, 1, 1}, kStepSeconds).onComplete([this] {
                tweens().rotate(object(), {0, 0, 0}, kStepSeconds).onComplete([this] {
                    tweens().move(object(), kExit, kStepSeconds).onComplete([this] { callController("SoapWorkDone"); });
                });
            });
        });
    });
}

void SoapDrag::describe(ClassInfo<SoapDrag>& c) { c.inherit<ThirdObjectTool>().needs("bg"); }

} // namespace pc
