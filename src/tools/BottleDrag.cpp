/*
 * Runs the bottle's pouring sequence as a chain of tweens, each started by the completion of the
 * one before. The steps take 0.5 s to tilt and move, 0.5 s of delay, then 0.5 s each to fill,
 * stand up and leave, about 2.5 s in all.
 */
#include "tools/BottleDrag.h"

#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenRunner.h"

namespace pc {

void BottleDrag::newContact(SceneObject&) {
    lockOn(must(SecondObject, "SecondObject"));
    setOwnCollider(false);
    // Runs alongside the move below with the same duration; only the move carries the chain on.
    tweens().rotate(object(), kTilt, kStepSeconds);
    tweens().move(object(), InitialPosition, kStepSeconds).onComplete([this] {
        object().child(0).get<ParticleSystem>().play();
        tweens().scale(must(ThirdObject, "ThirdObject"), {1, 1, 1}, kStepSeconds).delay(kPourDelay).onComplete([this] {
            object().child(0).get<ParticleSystem>().stop();
            tweens().rotate(object(), {0, 0, 0}, kStepSeconds).onComplete([this] {
                tweens().move(object(), LastPosition, kStepSeconds).onComplete([this] { callController("ForDrinkingMilk"); });
            });
        });
    });
}

void BottleDrag::describe(ClassInfo<BottleDrag>& c) {
    c.inherit<DragTool>()
        .field("ThirdObject", &BottleDrag::ThirdObject)
        .field("InitialPosition", &BottleDrag::InitialPosition)
        .field("LastPosition", &BottleDrag::LastPosition)
        .field("RotationasNeeded", &BottleDrag::RotationasNeeded)
        .field("Indication", &BottleDrag::Indication)
        .needs("bg");
}

} // namespace pc
