/*
 * Works out afresh each frame which object the hint hand should show, and parks the hand when
 * there is none. target reads the scene's public objects and switches to tell the stage, so no
 * progress is stored here and the hand cannot fall out of step with the game.
 */
#include "activities/nailcare/NailCareHint.h"

#include "activities/nailcare/DogNailCutterScene.h"
#include "platform/ui/PointerRouter.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "tools/DragTool.h"

namespace pc {
namespace {
bool shown(const SceneObject* o) { return o && o->activeInHierarchy(); }
} // namespace

void NailCareHint::onUpdate() {
    showTaps();
    const auto& scene = must(world().find("bg")).get<DogNailCutterScene>();
    const SceneObject* at = target(scene);
    if (!at) {
        park();
        return;
    }
    transform().setPosition(hintPoint(*at, mainCamera()) + Offset);
    pointAt(at);
}

// An enabled box marks an overlay as still to colour; CutterBtn switches the boxes on again for
// the second paw.
const SceneObject* NailCareHint::unpaintedNail() const {
    for (auto& o : world().objects())
        if (o->tag() == "ColorNail" && o->activeInHierarchy() && !o->destroying())
            if (auto* box = o->tryGet<BoxCollider2D>(); box && box->enabled()) return o.get();
    return nullptr;
}

const SceneObject* NailCareHint::target(const DogNailCutterScene& s) const {
    // The order of the tests matters. The final button and the grid appear while the magnified paw
    // is still open, so testing Magnifieingbg first would hide them.
    if (shown(s.NextSceneBtn)) return s.NextSceneBtn;
    if (shown(s.Grid)) {
        if (shown(s.NextBtn)) return s.NextBtn;
        if (s.Grid->childCount() > 0) return &s.Grid->child(0);
        return nullptr;
    }
    if (shown(s.Magnifieingbg)) {
        // AllowToDrag separates painting from trimming, as both happen on the open paw.
        if (s.Paint && s.Paint->tryGet<DragTool>() && s.Paint->get<DragTool>().AllowToDrag) {
            const DragTool& brush = s.Paint->get<DragTool>();
            if (engine().pointer().pressedObject() == s.Paint || brush.working()) return nullptr;
            // Picked up by a tap: the next tap goes on a nail still to colour.
            if (brush.pickedUp()) return unpaintedNail();
            return s.Paint;
        }
        if (shown(s.PopUp) || !s.Paw) return nullptr;
        for (int i = 0; i < s.Paw->childCount(); ++i) {
            SceneObject& nail = s.Paw->child(i);
            // During a cut the boxes are off, so the loop finds nothing and the hand parks.
            if (auto* box = nail.tryGet<BoxCollider2D>(); box && box->enabled()) return &nail;
        }
        return nullptr;
    }
    SceneObject* cutter = world().find("Cutter").object;
    if (shown(cutter) && cutter->tryGet<Button>() && cutter->get<Button>().enabled()) return cutter;
    return nullptr;
}

void NailCareHint::describe(ClassInfo<NailCareHint>& c) { c.field("Offset", &NailCareHint::Offset).needs("bg", "Cutter"); }

} // namespace pc
