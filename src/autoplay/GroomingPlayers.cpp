#include "autoplay/GroomingPlayers.h"

#include <algorithm>
#include <string>

#include "driver/Moves.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/scene/ObjectHandle.h"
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

// The name of the first active object of that tag whose collider takes touches, or "".
std::string firstLive(World& w, const char* tag) {
    for (auto& o : w.objects())
        if (o->activeInHierarchy() && !o->destroying() && o->tag() == tag && colliderOn(*o)) return o->name();
    return {};
}

} // namespace

PlayerMove GroomingPlayer::tapPulsingButton(PlayContext& ctx) {
    std::string name;
    for (auto& o : ctx.engine.world().objects()) {
        if (!o->activeInHierarchy() || o->destroying()) continue;
        auto* b = o->tryGet<Button>();
        auto* a = o->tryGet<Animator>();
        if (b && a && b->enabled() && b->interactable && a->enabled()) {
            name = o->name();
            break;
        }
    }
    if (name.empty()) co_return "none";
    // By name after the pause: the button may be gone by then.
    co_return co_await ctx.tapAfterPause(name);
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

PlayerMove GroomingPlayer::useTool(PlayContext& ctx, DragTool& tool, float seconds) {
    if (ctx.easyTouch() && tool.SecondObject) co_return co_await ctx.tapTool(tool.object().name(), tool.SecondObject->name());
    const ComponentHandle<DragTool> held(tool);
    if (auto e = co_await ctx.pressToHold(tool.object().name()); !e.empty()) co_return e;
    // The hand now points at where the tool goes: just below its fingertip.
    Found hand = ctx.engine.world().find("Indication");
    Camera* cam = ctx.engine.mainCamera();
    if (!hand || !cam) co_return co_await ctx.moves.lift("no hand to follow");
    const Vec3 at = hand.object->transform().position() - Vec3(0, 1, 0);
    const Vec2 target = cam->worldToScreenPoint(at).xy();
    // Onto the target, then to and fro across it, each pass leaving it so it is a new touch;
    // done as soon as the tool stops following the finger.
    const std::string e = co_await ctx.moves.rubAround(target, 380, seconds, ctx.paced ? 0.6f : 0.3f, 0.45f, [held] {
        const DragTool* t = held.get();
        return !t || !t->AllowToDrag;
    });
    co_return co_await ctx.moves.lift(e);
}

PlayerMove GroomingPlayer::act(PlayContext& ctx) {
    ctx.waitingFor = "a pulsing button, a next button or a tool to use";
    if (auto e = co_await tapPulsingButton(ctx); e != "none") co_return e;
    if (ctx.usable("NextBtn")) co_return co_await ctx.tapAfterPause("NextBtn");
    if (DragTool* t = readyTool(ctx)) co_return co_await useTool(ctx, *t, 3.0f);
    co_return co_await ctx.pause(0.1f);
}

PlayerMove NailCarePlayer::act(PlayContext& ctx) {
    ctx.waitingFor = "the cutter, a nail, a colour or the brush";
    World& w = ctx.engine.world();
    if (ctx.usable("NextSceneBtn")) co_return co_await ctx.tapAfterPause("NextSceneBtn");
    if (ctx.usable("GridNextBtn")) co_return co_await ctx.tapAfterPause("GridNextBtn");
    // The colour grid: a child picks a colour it likes.
    if (ctx.visible("Grid")) {
        const int pick = int(ctx.engine.clock().frameCount() % 6) + 1;
        co_return co_await ctx.tapAfterPause("Colour" + std::to_string(pick));
    }
    // A nail that can be tapped now (only while no nail is being trimmed).
    if (const std::string nail = firstLive(w, "Nail"); !nail.empty()) co_return co_await ctx.tapAfterPause(nail, 0.2f);
    // The brush over the first nail that is not fully coloured. By names: the press runs a
    // frame, after which neither may be there.
    if (DragTool* brush = readyTool(ctx))
        if (const std::string nail = firstLive(w, "ColorNail"); !nail.empty()) {
            if (ctx.easyTouch()) co_return co_await ctx.tapTool(brush->object().name(), nail);
            if (auto e = co_await ctx.pressToHold(brush->object().name()); !e.empty()) co_return e;
            Vec2 p;
            std::string e = ctx.moves.screenPoint(nail, p);
            if (e.empty()) e = co_await ctx.moves.moveTo(p);
            if (e.empty()) e = co_await ctx.moves.wait(ctx.paced ? 0.6f : 0.35f);
            co_return co_await ctx.moves.lift(e);
        }
    if (ctx.usable("Cutter") && !ctx.visible("Magnifieingbg")) co_return co_await ctx.tapAfterPause("Cutter");
    co_return co_await ctx.pause(0.1f);
}

} // namespace pc
