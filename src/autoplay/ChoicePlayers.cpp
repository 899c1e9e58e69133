#include "autoplay/ChoicePlayers.h"

#include <vector>

#include "activities/ChoiceHint.h"
#include "activities/dressup/DressUpScene.h"
#include "driver/Moves.h"
#include "platform/physics/Collider2D.h"
#include "platform/engine/Engine.h"
#include "platform/scene/World.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Button.h"
#include "tools/BottleDrag.h"

namespace pc {
namespace {

// A usable button whose click calls a given operation, by name, with the argument it passes.
struct Choice {
    std::string name;
    int arg;
};

// The usable buttons whose click calls `op`, as they stand now. Names, not objects: the move
// that follows runs frames, after which any of them may be gone.
std::vector<Choice> choices(PlayContext& ctx, const char* op) {
    std::vector<Choice> out;
    for (auto& o : ctx.engine.world().objects()) {
        if (!o->activeInHierarchy() || o->destroying()) continue;
        auto* b = o->tryGet<Button>();
        if (!b || !b->enabled() || !b->interactable) continue;
        for (const ClickBinding& c : b->onClick)
            if (c.op && c.op->name == op) {
                out.push_back({o->name(), c.arg.i});
                break;
            }
    }
    return out;
}

PlayerMove tapWhenUsable(PlayContext& ctx, const char* name) {
    if (!ctx.usable(name)) co_return "none";
    co_return co_await ctx.tapAfterPause(name);
}

} // namespace

PlayerMove FeedingPlayer::act(PlayContext& ctx) {
    if (auto e = co_await tapWhenUsable(ctx, "NextBtn"); e != "none") co_return e;
    // The bottle waits in view once it has slid in.
    if (SceneObject* bottle = ctx.visible("Bottle")) {
        auto& tool = bottle->get<BottleDrag>();
        auto* box = bottle->tryGet<BoxCollider2D>();
        if (tool.AllowToDrag && box && box->enabled() && !ctx.engine.tweens().isMoving(*bottle) && tool.SecondObject) {
            ctx.waitingFor = "the milk to be poured";
            const std::string target = tool.SecondObject->name();
            if (auto e = co_await ctx.pause(); !e.empty()) co_return e;
            if (ctx.easyTouch()) co_return co_await ctx.tapTool("Bottle", target);
            co_return co_await ctx.moves.drag("Bottle", target, ctx.paced ? 1.0f : 0.5f);
        }
    }
    // A choice the puppy has not eaten yet, by what the scene shows, not by what was tapped: a
    // tap that did not register (a finger already down, say) is tried again, as a child would.
    ctx.waitingFor = "a choice button to be usable again";
    const ChoiceProgress& progress = choiceProgress(ctx.engine.world());
    for (const Choice& c : choices(ctx, "GridBtn"))
        if (!progress.chosen(c.arg)) co_return co_await ctx.tapAfterPause(c.name);
    co_return co_await ctx.pause(0.1f);
}

PlayerMove DressUpPlayer::act(PlayContext& ctx) {
    if (auto e = co_await tapWhenUsable(ctx, "NextBtn"); e != "none") co_return e;
    SceneObject* bg = ctx.visible("bg");
    const DressUpScene* scene = bg ? bg->tryGet<DressUpScene>() : nullptr;
    if (!scene) co_return co_await ctx.pause(0.1f);
    // An item of the open grid: the first one, as a child points at the top.
    if (!scene->dressed(scene->openCategory()))
        if (const std::vector<Choice> items = choices(ctx, "OptionalGridBTnCalling"); !items.empty())
            co_return co_await ctx.tapAfterPause(items.front().name);
    ctx.waitingFor = "a category button";
    for (const Choice& c : choices(ctx, "MainGridBtbCalling"))
        if (!scene->dressed(c.arg)) co_return co_await ctx.tapAfterPause(c.name);
    co_return co_await ctx.pause(0.1f);
}

PlayerMove DecorationPlayer::act(PlayContext& ctx) {
    ctx.waitingFor = "a pulsing decoration button";
    std::string e = co_await tapPulsingButton(ctx);
    if (e == "none") co_return co_await ctx.pause(0.1f);
    if (!e.empty()) co_return e;
    // Each item's placing animation plays before the next is chosen.
    co_return co_await ctx.pause(ctx.paced ? 1.0f : 0.5f);
}

} // namespace pc
