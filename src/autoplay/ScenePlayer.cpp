#include "autoplay/ScenePlayer.h"

#include "driver/Driver.h"
#include "flow/parents/ParentsSettings.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "tools/DragTool.h"
#include "platform/engine/Engine.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"

namespace pc {

SceneObject* PlayContext::visible(const std::string& name) const { return engine.world().find(name).object; }

bool PlayContext::usable(const std::string& name) const {
    SceneObject* o = visible(name);
    if (!o) return false;
    Button* b = o->tryGet<Button>();
    return b && b->enabled() && b->interactable;
}

std::string PlayContext::pause(float pacedSeconds) { return driver.wait(paced ? pacedSeconds : Driver::kFrame); }

bool PlayContext::easyTouch() const { return parents::switchedOn(engine.settings(), parents::kEasyTouch); }

std::string PlayContext::aimAt(const std::string& name, Vec2& out) const {
    SceneObject* o = visible(name);
    Camera* cam = engine.mainCamera();
    if (!o || !cam) return "no \"" + name + "\" to aim at";
    const auto* c = o->tryGet<Collider2D>();
    const Vec2 at = c ? c->worldBounds().center() : o->transform().position().xy();
    out = cam->worldToScreenPoint({at.x, at.y, 0}).xy();
    return {};
}

std::string PlayContext::tapTool(const std::string& tool, const std::string& target) {
    const size_t visit = driver.visit();
    Vec2 at;
    if (auto e = aimAt(target, at); !e.empty()) return e;
    if (auto e = driver.tap(tool); !e.empty()) return e;
    if (auto e = pause(0.5f); !e.empty()) return e;
    if (auto e = driver.sceneGone(visit); !e.empty()) return e;
    if (auto e = driver.pressAt(at, target); !e.empty()) return e;
    if (auto e = driver.release(); !e.empty()) return e;
    // Bounded by the longest stroke, in frames of game time.
    for (int i = 0; i < 120; ++i) {
        if (auto e = driver.sceneGone(visit); !e.empty()) return e;
        SceneObject* o = visible(tool);
        auto* t = o ? o->tryGet<DragTool>() : nullptr;
        if (!t || !t->working()) return {};
        if (auto e = driver.wait(Driver::kFrame); !e.empty()) return e;
    }
    return "\"" + tool + "\" went on working";
}

std::string PlayContext::tapAfterPause(std::string name, float pacedSeconds) {
    if (auto e = pause(pacedSeconds); !e.empty()) return e;
    return driver.tap(name);
}

std::string PlayContext::pressToHold(const std::string& name) {
    const size_t visit = driver.visit();
    if (auto e = driver.press(name); !e.empty()) return e;
    if (auto e = driver.sceneGone(visit); !e.empty()) return driver.lift(e);
    return {};
}

} // namespace pc
