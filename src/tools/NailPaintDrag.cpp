/*
 * Paints nails by contact and reports each finished paw to the controller.
 */
#include "tools/NailPaintDrag.h"

#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace pc {

void NailPaintDrag::onStart() {
    mainCamera().aspect = 1.5f;
    counter = 0;
}

// Replaces the base's name test, so one brush can work on every nail overlay.
bool NailPaintDrag::counts(SceneObject& other) const { return other.tag() == "ColorNail"; }

void NailPaintDrag::contactStep(SceneObject& other) {
    SpriteRenderer& r = other.get<SpriteRenderer>();
    // An overlay at 0.95 goes to 1.05 and is counted on the next step.
    if (r.color.a < 1.0f) {
        r.color = {1, 1, 1, r.color.a + kPaintStep};
        return;
    }
    const int before = counter;
    ++counter;
    // before is the count without this nail, so 3 and 7 mean the 4th and 8th.
    if (before == 3 || before == 7) {
        AllowToDrag = false;
        must(Indication, "Indication").transform().setPosition(kHandParking);
        callController("Paintcomplte");
    }
    // Ends contact with this nail so that it is not counted again.
    other.get<BoxCollider2D>().setEnabled(false);
}

void NailPaintDrag::describe(ClassInfo<NailPaintDrag>& c) {
    c.inherit<DragTool>()
        .field("Indication", &NailPaintDrag::Indication)
        .field("ToolSound", &NailPaintDrag::ToolSound)
        .needs("bg");
}

} // namespace pc
