#include "autoplay/HousePlayers.h"

#include <limits>
#include <string>

#include "driver/Moves.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/render/Screen.h"
#include "platform/scene/ObjectHandle.h"
#include "platform/scene/World.h"
#include "platform/tween/TweenRunner.h"
#include "tools/DragTool.h"
#include "tools/WoodDrop.h"

namespace pc {
namespace {

bool colliderOn(SceneObject& o) {
    auto* c = o.tryGet<BoxCollider2D>();
    return c && c->enabled();
}

bool onScreen(PlayContext& ctx, SceneObject& o) {
    Camera* cam = ctx.engine.mainCamera();
    if (!cam) return false;
    const Vec3 p = cam->worldToScreenPoint(o.transform().position());
    return p.x >= 0 && p.y >= 0 && p.x < float(ctx.engine.screen().width()) && p.y < float(ctx.engine.screen().height());
}

// Half the on-screen width of an object's collider, in screen pixels.
float halfWidth(PlayContext& ctx, SceneObject& o) {
    auto* col = o.tryGet<Collider2D>();
    Camera* cam = ctx.engine.mainCamera();
    // A missing collider or camera counts as width 0, which leaves the fixed 60 pixels in act as
    // the least reach of a rub.
    if (!col || !cam) return 0;
    const Rect b = col->worldBounds();
    // Only x is projected: edges that land at pixels 200 and 300 give 50.
    return 0.5f * (cam->worldToScreenPoint({b.x + b.w, 0, 0}).x - cam->worldToScreenPoint({b.x, 0, 0}).x);
}

// While a tool or part slides in, a child waits to see where the hand goes.
bool somethingSliding(PlayContext& ctx) {
    // AllowToDrag is not asked for here, because a tool on its way in may get it only when its
    // slide ends.
    for (auto& o : ctx.engine.world().objects())
        if (o->activeInHierarchy() && !o->destroying() && o->tryGet<DragTool>() && ctx.engine.tweens().isMoving(*o)) return true;
    return false;
}

// A part still waiting to be dragged into place is placed before a tool is used on it.
bool targetStillLoose(DragTool& tool) {
    auto* part = tool.SecondObject->tryGet<DragTool>();
    return part && part->enabled() && part->AllowToDrag;
}

// The draggable tool or part nearest the hand whose target is ready for it.
DragTool* toolByHand(PlayContext& ctx) {
    Found hand = ctx.engine.world().find("Indication");
    const Vec3 h = hand ? hand.object->transform().position() : Vec3{};
    DragTool* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (auto& o : ctx.engine.world().objects()) {
        if (!o->activeInHierarchy() || o->destroying()) continue;
        auto* t = o->tryGet<DragTool>();
        if (!t || !t->enabled() || !t->AllowToDrag || !t->SecondObject || !colliderOn(*o) || !onScreen(ctx, *o) ||
            targetStillLoose(*t))
            continue;
        const Vec3 d = o->transform().position() - h;
        const float distance = d.x * d.x + d.y * d.y;
        if (distance < bestDistance) best = t, bestDistance = distance;
    }
    return best;
}

// The name of a broken board that has come alive, or "".
std::string boardToTap(PlayContext& ctx) {
    for (auto& o : ctx.engine.world().objects())
        if (o->activeInHierarchy() && !o->destroying() && o->tryGet<WoodDrop>() && colliderOn(*o)) return o->name();
    return {};
}

} // namespace

PlayerMove HousePlayer::act(PlayContext& ctx) {
    ctx.waitingFor = "a pulsing button, a board to tap, a tool or part to use, or a next button";
    for (const char* next : {"NextSceneBtn", "NextBtn"})
        if (ctx.usable(next)) co_return co_await ctx.tapAfterPause(next);
    if (auto e = co_await tapPulsingButton(ctx); e != "none") co_return e;
    if (const std::string board = boardToTap(ctx); !board.empty()) co_return co_await ctx.tapAfterPause(board);
    if (somethingSliding(ctx)) co_return co_await ctx.pause(0.1f);
    DragTool* tool = toolByHand(ctx);
    if (!tool) co_return co_await ctx.pause(0.1f);
    // Everything the rub needs is read before its first frame; after it, the tool only through
    // its handle.
    SceneObject& target = *tool->SecondObject;
    if (ctx.easyTouch()) co_return co_await ctx.tapTool(tool->object().name(), target.name());
    Vec2 centre;
    if (auto e = ctx.moves.screenPoint(target.name(), centre); !e.empty()) co_return e;
    const float half = halfWidth(ctx, target) + halfWidth(ctx, tool->object()) + 60;
    const ComponentHandle<DragTool> held(*tool);
    if (auto e = co_await ctx.pressToHold(tool->object().name()); !e.empty()) co_return e;
    // Each pass leaves the target, so a tool that counts new contacts gets one a pass; done
    // when the tool locks or the bar is full.
    const std::string e = co_await ctx.moves.rubAround(centre, half, 12.0f, ctx.paced ? 0.6f : 0.3f, 0.45f, [&ctx, held] {
        const DragTool* t = held.get();
        return !t || !t->AllowToDrag || ctx.usable("NextBtn");
    });
    co_return co_await ctx.moves.lift(e);
}

} // namespace pc
