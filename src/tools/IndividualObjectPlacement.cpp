/*
 * Turns a counted contact into a locked slide to LastPosition; the part is settled and the
 * class-wide counter raised only when that slide completes.
 */
#include "tools/IndividualObjectPlacement.h"

#include "platform/core/ClassState.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenRunner.h"

namespace pc {

int IndividualObjectPlacement::Number = 0;

void IndividualObjectPlacement::newContact(SceneObject& other) {
    lockOn(other);
    must(Indication, "Indication").transform().setPosition(kHandParking);
    setOwnCollider(true);
    tweens().move(object(), LastPosition, kStepSeconds).onComplete([this] {
        // HammerDrag::counts reads this through standsAtItsSpot, so a part that is still sliding
        // cannot be struck.
        settled_ = true;
        destroy(object().get<Rigidbody2D>());
        ++Number;
    });
}

void IndividualObjectPlacement::describe(ClassInfo<IndividualObjectPlacement>& c) {
    ClassState::add(&IndividualObjectPlacement::resetClassState);
    c.inherit<DragTool>()
        .field("LastPosition", &IndividualObjectPlacement::LastPosition)
        .field("Indication", &IndividualObjectPlacement::Indication);
}

} // namespace pc
