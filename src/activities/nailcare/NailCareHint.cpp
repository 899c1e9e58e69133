#include "activities/nailcare/NailCareHint.h"

#include "activities/ChoiceHint.h"
#include "activities/nailcare/DogNailCutterScene.h"
#include "platform/input/PointerRouter.h"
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
    const auto& scene = must(world().find("bg")).get<DogNailCutterScene>();
    const std::optional<Vec3> at = target(scene);
    transform().setPosition(at ? *at + Offset : kParked);
}

std::optional<Vec3> NailCareHint::target(const DogNailCutterScene& s) const {
    if (shown(s.NextSceneBtn)) return uiPoint(*s.NextSceneBtn);
    if (shown(s.Grid)) {
        if (shown(s.NextBtn)) return uiPoint(*s.NextBtn);
        if (s.Grid->childCount() > 0) return uiPoint(s.Grid->child(0));
        return std::nullopt;
    }
    if (shown(s.Magnifieingbg)) {
        if (s.Paint && s.Paint->tryGet<DragTool>() && s.Paint->get<DragTool>().AllowToDrag) {
            if (engine().pointer().pressedObject() == s.Paint) return std::nullopt;
            return s.Paint->transform().position();
        }
        if (shown(s.PopUp) || !s.Paw) return std::nullopt;
        for (int i = 0; i < s.Paw->childCount(); ++i) {
            SceneObject& nail = s.Paw->child(i);
            if (auto* box = nail.tryGet<BoxCollider2D>(); box && box->enabled()) return nail.transform().position();
        }
        return std::nullopt;
    }
    SceneObject* cutter = world().find("Cutter").object;
    if (shown(cutter) && cutter->tryGet<Button>() && cutter->get<Button>().enabled()) return uiPoint(*cutter);
    return std::nullopt;
}

Vec3 NailCareHint::uiPoint(const SceneObject& element) const { return hintPoint(element, mainCamera()); }

void NailCareHint::describe(ClassInfo<NailCareHint>& c) { c.field("Offset", &NailCareHint::Offset).needs("bg", "Cutter"); }

} // namespace pc
