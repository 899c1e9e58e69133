/*
 * Carries a touched piece of dirt away through two chained moves of 0.5 s each, then notifies the
 * controller.
 */
#include "tools/PickerDrag.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/tween/TweenRunner.h"

namespace pc {

void PickerDrag::newContact(SceneObject& other) {
    lockOn(other);
    must(world().find("Indication")).transform().setPosition(kHandAside);
    setOwnCollider(false);
    // Draws the dirt just above the picker: with the picker at 105 while held, the dirt gets 106.
    other.get<SpriteRenderer>().sortingOrder = object().get<SpriteRenderer>().sortingOrder + 1;
    const Vec3 at = must(SecondObject, "SecondObject").transform().position();
    SceneObject* dirt = &other;
    const uint64_t dirtId = other.id();
    tweens().move(object(), at, kStepSeconds).onComplete([this, dirt, dirtId] {
        // Half a second has passed since contact, so the dirt is checked again before it is
        // reparented.
        if (!stillExists(dirt, dirtId)) throw Missing("the carried object");
        dirt->transform().setParent(&transform(), true);
        tweens().move(object(), LastPosition, kStepSeconds).onComplete([this] { callController("PlauseCallingAfterDone"); });
    });
}

void PickerDrag::describe(ClassInfo<PickerDrag>& c) { c.inherit<CarryTool>().needs("bg", "Indication"); }

} // namespace pc
