/*
 * Runs one strike as a chain: a counted contact locks the tool and moves it to InitialPosition,
 * then animation and shrinking run together until the StopAnim timer sends it away. The counter
 * raised at the end belongs to IndividualObjectPlacement, so settled parts and finished strikes
 * add up in one total.
 */
#include "tools/HammerDrag.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ClassState.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/tween/TweenRunner.h"
#include "tools/IndividualObjectPlacement.h"

namespace pc {

int HammerDrag::Number = 0;

bool HammerDrag::counts(SceneObject& other) const {
    if (!DragTool::counts(other)) return false;
    auto* part = other.tryGet<IndividualObjectPlacement>();
    // A target without the placement component counts at once.
    return !part || part->standsAtItsSpot();
}

void HammerDrag::newContact(SceneObject& other) {
    lockOn(other);
    must(Indication, "Indication").transform().setPosition(kHandParking);
    setOwnCollider(false);
    SceneObject* nail = &other;
    const uint64_t nailId = other.id();
    tweens().move(object(), InitialPosition, kStepSeconds).onComplete([this, nail, nailId] {
        object().get<Animator>().setEnabled(true);
        // The nail may have been destroyed during the half-second move, so it is checked before
        // use.
        if (!stillExists(nail, nailId)) throw Missing("the struck object");
        tweens().scale(*nail, {0, 0, 0}, kStrikeSeconds);
        callLater("StopAnim", kStrikeSeconds);
    });
}

void HammerDrag::StopAnim() {
    object().get<Animator>().setEnabled(false);
    tweens().move(object(), LastPosition, kStepSeconds).onComplete([] { ++IndividualObjectPlacement::Number; });
}

void HammerDrag::SoundCalling() { must(world().find("HammerSound")).get<AudioSource>().play(); }

void HammerDrag::describe(ClassInfo<HammerDrag>& c) {
    ClassState::add(&HammerDrag::resetClassState);
    c.inherit<CarryTool>().op("StopAnim", &HammerDrag::StopAnim).op("SoundCalling", &HammerDrag::SoundCalling).needs("HammerSound");
}

} // namespace pc
