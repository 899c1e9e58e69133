#include "autoplay/ChoicePlayers.h"

#include "activities/dressup/DressUpScene.h"
#include "driver/Driver.h"
#include "platform/physics/Collider2D.h"
#include "platform/engine/Engine.h"
#include "platform/scene/World.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Button.h"
#include "tools/BottleDrag.h"

namespace pc {
namespace {

// Usable buttons whose click calls `op`, with the argument each passes.
template <class F>
void eachChoice(PlayContext& ctx, const char* op, F&& f) {
    for (auto& o : ctx.engine.world().objects()) {
        if (!o->activeInHierarchy() || o->destroying()) continue;
        auto* b = o->tryGet<Button>();
        if (!b || !b->enabled() || !b->interactable) continue;
        for (const ClickBinding& c : b->onClick)
            if (c.op && c.op->name == op && f(*o, c.arg.i)) return;
    }
}

std::string tapWhenUsable(PlayContext& ctx, const char* name) {
    if (!ctx.usable(name)) return "none";
    if (auto e = ctx.pause(); !e.empty()) return e;
    return ctx.driver.tap(name);
}

} // namespace

void ChoiceMemory::startVisit(PlayContext& ctx) {
    SceneObject* bg = ctx.visible("bg");
    const uint64_t visit = bg ? bg->id() : 0;
    if (visit != visit_) forget();
    visit_ = visit;
}

std::string FeedingPlayer::act(PlayContext& ctx) {
    startVisit(ctx);
    if (auto e = tapWhenUsable(ctx, "NextBtn"); e != "none") return e;
    // The bottle waits in view once it has slid in.
    if (SceneObject* bottle = ctx.visible("Bottle")) {
        auto& tool = bottle->get<BottleDrag>();
        auto* box = bottle->tryGet<BoxCollider2D>();
        if (tool.AllowToDrag && box && box->enabled() && !ctx.engine.tweens().isMoving(*bottle) && tool.SecondObject) {
            ctx.waitingFor = "the milk to be poured";
            if (auto e = ctx.pause(); !e.empty()) return e;
            if (ctx.easyTouch()) return ctx.tapTool("Bottle", *tool.SecondObject);
            return ctx.driver.drag("Bottle", tool.SecondObject->name(), ctx.paced ? 1.0f : 0.5f);
        }
    }
    ctx.waitingFor = "a choice button to be usable again";
    std::string result = "none";
    eachChoice(ctx, "GridBtn", [&](SceneObject& o, int) {
        if (fed_.count(o.name())) return false;
        fed_.insert(o.name());
        result = ctx.pause();
        if (result.empty()) result = ctx.driver.tap(o.name());
        return true;
    });
    return result == "none" ? ctx.pause(0.1f) : result;
}

std::string DressUpPlayer::act(PlayContext& ctx) {
    if (auto e = tapWhenUsable(ctx, "NextBtn"); e != "none") return e;
    SceneObject* bg = ctx.visible("bg");
    const DressUpScene* scene = bg ? bg->tryGet<DressUpScene>() : nullptr;
    if (!scene) return ctx.pause(0.1f);
    std::string result = "none";
    auto tapChoice = [&](SceneObject& o) {
        result = ctx.pause();
        if (result.empty()) result = ctx.driver.tap(o.name());
        return true;
    };
    // An item of the open grid: the first one, as a child points at the top.
    if (!scene->dressed(scene->openCategory())) eachChoice(ctx, "OptionalGridBTnCalling", [&](SceneObject& o, int) { return tapChoice(o); });
    if (result != "none") return result;
    ctx.waitingFor = "a category button";
    eachChoice(ctx, "MainGridBtbCalling", [&](SceneObject& o, int category) { return !scene->dressed(category) && tapChoice(o); });
    return result == "none" ? ctx.pause(0.1f) : result;
}

std::string DecorationPlayer::act(PlayContext& ctx) {
    ctx.waitingFor = "a pulsing decoration button";
    std::string e = tapPulsingButton(ctx);
    if (e == "none") return ctx.pause(0.1f);
    if (!e.empty()) return e;
    // Each item's placing animation plays before the next is chosen.
    return ctx.pause(ctx.paced ? 1.0f : 0.5f);
}

} // namespace pc
