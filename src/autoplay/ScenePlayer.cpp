/*
 * Finds scene objects by name and turns them into checks, aim points and moves for the players.
 * Objects are looked up by name again after a wait, not kept by pointer, because a frame in
 * between may destroy them. A step reports failure as a non-empty string, which ends the move at
 * once and goes up to the caller.
 */
#include "autoplay/ScenePlayer.h"

#include "driver/Moves.h"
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

// Unpaced, the requested length is ignored: the 0.5 s in tapTool becomes one Moves::kFrame.
PlayerMove PlayContext::pause(float pacedSeconds) { co_return co_await moves.wait(paced ? pacedSeconds : Moves::kFrame); }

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

PlayerMove PlayContext::tapTool(std::string tool, std::string target) {
    const size_t visit = moves.visit();
    Vec2 at;
    // Aiming comes first, so a missing target or camera ends the move before the tool is tapped.
    if (auto e = aimAt(target, at); !e.empty()) co_return e;
    if (auto e = co_await moves.tap(tool); !e.empty()) co_return e;
    if (auto e = co_await pause(0.5f); !e.empty()) co_return e;
    // Frames ran during the pause, so the scene noted in visit may be gone and the aim point with
    // it.
    if (auto e = moves.sceneGone(visit); !e.empty()) co_return e;
    if (auto e = co_await moves.pressAt(at, target); !e.empty()) co_return e;
    if (auto e = co_await moves.release(); !e.empty()) co_return e;
    // Bounded by the longest stroke, in frames of game time.
    for (int i = 0; i < 120; ++i) {
        if (auto e = moves.sceneGone(visit); !e.empty()) co_return e;
        SceneObject* o = visible(tool);
        auto* t = o ? o->tryGet<DragTool>() : nullptr;
        // A tool that has vanished or has no DragTool counts as finished, not as an error.
        if (!t || !t->working()) co_return "";
        if (auto e = co_await moves.wait(Moves::kFrame); !e.empty()) co_return e;
    }
    co_return "\"" + tool + "\" went on working";
}

PlayerMove PlayContext::tapAfterPause(std::string name, float pacedSeconds) {
    if (auto e = co_await pause(pacedSeconds); !e.empty()) co_return e;
    co_return co_await moves.tap(name);
}

PlayerMove PlayContext::pressToHold(std::string name) {
    const size_t visit = moves.visit();
    if (auto e = co_await moves.press(name); !e.empty()) co_return e;
    // The press went through, so the pointer is still down and has to be lifted before the error
    // goes back.
    if (auto e = moves.sceneGone(visit); !e.empty()) co_return co_await moves.lift(e);
    co_return "";
}

} // namespace pc
