#include "autoplay/GroomingPlayers.h"

#include <algorithm>
#include <string>

#include "driver/Driver.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/scene/World.h"
#include "platform/time/FrameClock.h"
#include "platform/tween/TweenRunner.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "tools/DragTool.h"

namespace pc {
namespace {

bool onScreen(PlayContext& ctx, SceneObject& o) {
    Camera* cam = ctx.engine.mainCamera();
    if (!cam) return false;
    const Vec3 p = cam->worldToScreenPoint(o.transform().position());
    return p.x >= 0 && p.y >= 0 && p.x < float(ctx.engine.screen().width()) && p.y < float(ctx.engine.screen().height());
}

bool colliderOn(SceneObject& o) {
    auto* c = o.tryGet<BoxCollider2D>();
    return c && c->enabled();
}

} // namespace

std::string GroomingPlayer::tapPulsingButton(PlayContext& ctx) {
    for (auto& o : ctx.engine.world().objects()) {
        if (!o->activeInHierarchy() || o->destroying()) continue;
        auto* b = o->tryGet<Button>();
        auto* a = o->tryGet<Animator>();
        if (b && a && b->enabled() && b->interactable && a->enabled()) {
            if (auto e = ctx.pause(); !e.empty()) return e;
            return ctx.driver.tap(o->name());
        }
    }
    return "none";
}

DragTool* GroomingPlayer::readyTool(PlayContext& ctx) {
    for (auto& o : ctx.engine.world().objects()) {
        if (!o->activeInHierarchy() || o->destroying()) continue;
        auto* t = o->tryGet<DragTool>();
        if (!t || !t->enabled() || !t->AllowToDrag || !colliderOn(*o)) continue;
        // A tool still sliding in is not ready; one that only pulses is.
        if (onScreen(ctx, *o) && !ctx.engine.tweens().isMoving(*o)) return t;
    }
    return nullptr;
}

std::string GroomingPlayer::useTool(PlayContext& ctx, DragTool& tool, float seconds) {
    SceneObject& o = tool.object();
    if (auto e = ctx.driver.press(o.name()); !e.empty()) return e;
    // The hand now points at where the tool goes: just below its fingertip.
    Found hand = ctx.engine.world().find("Indication");
    Camera* cam = ctx.engine.mainCamera();
    if (!hand || !cam) {
        ctx.driver.release();
        return "no hand to follow";
    }
    const Vec3 at = hand.object->transform().position() - Vec3(0, 1, 0);
    const Vec2 target = cam->worldToScreenPoint(at).xy();
    // Onto the target, then to and fro across it, each pass leaving it so it is a new touch;
    // done as soon as the tool stops following the finger.
    const std::string e = ctx.driver.rubAround(target, 380, seconds, ctx.paced ? 0.6f : 0.3f, 0.45f,
                                               [&tool] { return !tool.AllowToDrag; });
    ctx.driver.release();
    return e;
}

std::string GroomingPlayer::act(PlayContext& ctx) {
    ctx.waitingFor = "a pulsing button, a next button or a tool to use";
    if (auto e = tapPulsingButton(ctx); e != "none") return e;
    if (ctx.usable("NextBtn")) {
        if (auto e = ctx.pause(); !e.empty()) return e;
        return ctx.driver.tap("NextBtn");
    }
    if (DragTool* t = readyTool(ctx)) return useTool(ctx, *t, 3.0f);
    return ctx.pause(0.1f);
}

std::string NailCarePlayer::act(PlayContext& ctx) {
    ctx.waitingFor = "the cutter, a nail, a colour or the brush";
    World& w = ctx.engine.world();
    if (ctx.usable("NextSceneBtn")) {
        if (auto e = ctx.pause(); !e.empty()) return e;
        return ctx.driver.tap("NextSceneBtn");
    }
    if (ctx.usable("GridNextBtn")) {
        if (auto e = ctx.pause(); !e.empty()) return e;
        return ctx.driver.tap("GridNextBtn");
    }
    // The colour grid: a child picks a colour it likes.
    if (ctx.visible("Grid")) {
        const int pick = int(ctx.engine.clock().frameCount() % 6) + 1;
        if (auto e = ctx.pause(); !e.empty()) return e;
        return ctx.driver.tap("Colour" + std::to_string(pick));
    }
    // A nail that can be tapped now (only while no nail is being trimmed).
    for (auto& o : w.objects())
        if (o->activeInHierarchy() && o->tag() == "Nail" && colliderOn(*o)) {
            if (auto e = ctx.pause(0.2f); !e.empty()) return e;
            return ctx.driver.tap(o->name());
        }
    // The brush over the first nail that is not fully coloured.
    if (DragTool* brush = readyTool(ctx)) {
        for (auto& o : w.objects()) {
            if (!o->activeInHierarchy() || o->tag() != "ColorNail" || !colliderOn(*o)) continue;
            if (auto e = ctx.driver.press(brush->object().name()); !e.empty()) return e;
            Vec2 p;
            if (auto e = ctx.driver.screenPoint(o->name(), p); !e.empty()) {
                ctx.driver.release();
                return e;
            }
            ctx.driver.moveTo(p);
            ctx.driver.wait(ctx.paced ? 0.6f : 0.35f);
            return ctx.driver.release();
        }
    }
    if (ctx.usable("Cutter") && !ctx.visible("Magnifieingbg")) {
        if (auto e = ctx.pause(); !e.empty()) return e;
        return ctx.driver.tap("Cutter");
    }
    return ctx.pause(0.1f);
}

} // namespace pc
