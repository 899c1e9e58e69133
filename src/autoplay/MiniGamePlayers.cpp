#include "autoplay/MiniGamePlayers.h"

#include <filesystem>
#include <vector>

#include "driver/Moves.h"
#include "minigames/balljump/BallJump.h"
#include "minigames/balloons/BallonMiniGame.h"
#include "minigames/dogsort/MiniGame.h"
#include "minigames/matching/Check.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/scene/World.h"
#include "platform/tween/TweenRunner.h"

namespace pc {
namespace {

// Every live object that carries script T.
template <class T>
std::vector<SceneObject*> withScript(PlayContext& ctx) {
    std::vector<SceneObject*> out;
    for (auto& o : ctx.engine.world().objects())
        if (o->activeInHierarchy() && !o->destroying() && o->tryGet<T>()) out.push_back(o.get());
    return out;
}

Vec2 toScreen(PlayContext& ctx, Vec2 world) {
    Camera* cam = ctx.engine.mainCamera();
    return cam ? cam->worldToScreenPoint({world.x, world.y, 0}).xy() : Vec2{};
}

} // namespace

// A point on a clean balloon in the open sky that no muddy balloon covers, if there is one.
bool BalloonPlayer::target(PlayContext& ctx, Vec2& at) {
    std::vector<Rect> muddy;
    std::vector<SceneObject*> clean;
    for (SceneObject* b : withScript<GeneratingBalons>(ctx)) {
        if (b->tag() == "Dirty") muddy.push_back(b->get<PolygonCollider2D>().worldBounds());
        else clean.push_back(b);
    }
    for (SceneObject* b : clean) {
        const Rect box = b->get<PolygonCollider2D>().worldBounds();
        const Vec2 centre{box.x + box.w / 2, box.y + box.h / 2};
        // Out of the clouds and the grass, and clear of every muddy balloon.
        if (centre.y < -3.5f || centre.y > 2.2f) continue;
        bool clear = true;
        for (const Rect& m : muddy) clear = clear && !m.contains(centre);
        if (!clear) continue;
        at = centre;
        return true;
    }
    return false;
}

PlayerMove BalloonPlayer::act(PlayContext& ctx) {
    if (ctx.usable("NextBtn")) co_return co_await ctx.tapAfterPause("NextBtn");
    ctx.waitingFor = "a clean balloon to pop";
    Vec2 at;
    if (!target(ctx, at)) co_return co_await ctx.pause(0.05f);
    // Balloons rise while a person takes aim: look again after the pause.
    if (auto e = co_await ctx.pause(0.3f); !e.empty()) co_return e;
    if (!target(ctx, at)) co_return "";
    if (auto e = co_await ctx.moves.pressAt(toScreen(ctx, at)); !e.empty()) co_return e;
    co_return co_await ctx.moves.release();
}

PlayerMove DogSortPlayer::act(PlayContext& ctx) {
    if (ctx.usable("NextBtn")) co_return co_await ctx.tapAfterPause("NextBtn");
    ctx.waitingFor = "a falling dog";
    // The dog that lands next: the lowest one still above the baskets.
    SceneObject* next = nullptr;
    for (SceneObject* d : withScript<GeneratingDogs>(ctx))
        if (!next || d->transform().position().y < next->transform().position().y) next = d;
    if (!next) co_return co_await ctx.pause(0.05f);
    const Vec3 at = next->transform().position();
    const std::string want = next->tag() == "GreenDog" ? "Green" : "Orange";
    for (const char* basket : {"GreenBasket", "OrangeBasket"}) {
        Found b = ctx.engine.world().find(basket);
        if (!b) continue;
        const Rect r = b->get<BoxCollider2D>().worldBounds();
        if (at.x < r.x || at.x > r.x + r.w) continue;
        if (b->tag() == want) co_return co_await ctx.pause(0.05f);
        // The wrong basket waits below: one tap anywhere turns the baskets round. Tap the
        // open sky above the baskets, away from the buttons.
        if (auto e = co_await ctx.pause(0.2f); !e.empty()) co_return e;
        if (auto e = co_await ctx.moves.pressAt(toScreen(ctx, {0, 1.5f})); !e.empty()) co_return e;
        co_return co_await ctx.moves.release();
    }
    co_return co_await ctx.pause(0.05f);
}

PlayerMove MatchingPlayer::act(PlayContext& ctx) {
    if (ctx.usable("RestartNo")) co_return co_await ctx.tapAfterPause("RestartNo");   // an open restart question: keep playing
    if (ctx.usable("NextBtn")) co_return co_await ctx.tapAfterPause("NextBtn");
    ctx.waitingFor = "a card to turn";
    const std::vector<SceneObject*> cards = withScript<Check>(ctx);
    if (cards.empty()) co_return co_await ctx.pause(0.05f);
    if (cards.front()->id() != firstCardId_) {  // a new game: nothing is known yet
        firstCardId_ = cards.front()->id();
        seen_.clear();
    }
    auto picture = [](SceneObject& c) { return std::filesystem::path(c.child(0).get<SpriteRenderer>().sprite.path()).stem().string(); };
    bool turning = false;
    std::vector<SceneObject*> pressable;
    std::string waiting;  // picture of a card face up waiting for its partner
    for (SceneObject* c : cards) {
        turning = turning || ctx.engine.tweens().countOn(*c) > 0;
        const bool faceUp = c->get<SpriteRenderer>().sortingOrder == Check::kPictureShown;
        if (faceUp) seen_[c->name()] = picture(*c);
        auto* box = c->tryGet<BoxCollider2D>();
        if (box && box->enabled()) pressable.push_back(c);
        if (box && !box->enabled() && faceUp && Check::doCheck == 1) waiting = picture(*c);
    }
    if (turning || pressable.empty()) co_return co_await ctx.pause(0.05f);
    auto known = [&](SceneObject* c) { return seen_.count(c->name()) ? seen_[c->name()] : std::string(); };
    SceneObject* choice = nullptr;
    if (!waiting.empty()) {
        for (SceneObject* c : pressable)
            if (known(c) == waiting) choice = c;
        if (!choice)
            for (SceneObject* c : pressable)
                if (known(c).empty()) { choice = c; break; }
    } else {
        for (SceneObject* a : pressable)
            for (SceneObject* b : pressable)
                if (!choice && a != b && !known(a).empty() && known(a) == known(b)) choice = a;
        if (!choice)
            for (SceneObject* c : pressable)
                if (known(c).empty()) { choice = c; break; }
    }
    if (!choice) choice = pressable.front();
    co_return co_await ctx.tapAfterPause(choice->name(), 0.5f);
}

PlayerMove BallJumpPlayer::act(PlayContext& ctx) {
    if (ctx.usable("NextBtn")) co_return co_await ctx.tapAfterPause("NextBtn");
    ctx.waitingFor = "the ball to land on a new platform";
    Found ball = ctx.engine.world().find("ball");
    Camera* cam = ctx.engine.mainCamera();
    if (!ball || !cam || !BallJump::check || !ctx.usable("SingleJumpBtn")) co_return co_await ctx.pause(0.05f);
    // Far enough ahead already: wait for the camera, as a child watching the ball would.
    if (ball->transform().position().x > cam->transform().position().x + 2.5f) co_return co_await ctx.pause(0.05f);
    co_return co_await ctx.moves.tap("SingleJumpBtn");
}

} // namespace pc
