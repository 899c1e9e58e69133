/*
 * Plays pointer and back-key moves as coroutines that give control back to the frame loop at each
 * frame. A move sets the input first and then awaits step, which rests on frame, the one place
 * that awaits nextFrame and sets stopped_. The pointer state lives in the object and is shared by
 * its moves, so they have to run one after another, with a press before any path that should drag.
 * A failure passes up through the awaiting moves as text.
 */
#include "driver/Moves.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/time/FrameClock.h"
#include "platform/ui/Canvas.h"

namespace pc {

// The flag is tested before suspending, so a move begun after the stop does not ask for another
// frame.
FrameTask<bool> Moves::frame() {
    if (stopped_) co_return false;
    const bool ran = co_await nextFrame();
    if (!ran) stopped_ = true;
    co_return !stopped_;
}

Moves::Move Moves::step() {
    const bool ran = co_await frame();
    co_return ran ? "" : "the game stopped";
}

double Moves::now() const { return engine_.clock().unscaledTime(); }

double Moves::nextFrameSeconds() const {
    const float last = engine_.clock().unscaledDeltaTime();
    return last > 0 ? last : kFrame;
}

bool Moves::timeLeft(double start, double seconds) const { return now() - start + nextFrameSeconds() / 2 < seconds; }

size_t Moves::visit() const { return engine_.scenes().history().size(); }

// The parameter hides the method of the same name, hence this->visit().
std::string Moves::sceneGone(size_t visit) const { return this->visit() == visit ? "" : kSceneChanged; }

// Does not look at the scene, so a wait runs on through a scene change. A time of 0 ends it
// without a frame.
Moves::Move Moves::wait(float seconds) {
    const double start = now();
    while (timeLeft(start, seconds))
        if (auto e = co_await step(); !e.empty()) co_return e;
    co_return "";
}

bool Moves::onScreen(Vec2 p) const {
    const Screen& s = engine_.screen();
    return p.x >= 0 && p.y >= 0 && p.x < float(s.width()) && p.y < float(s.height());
}

std::string Moves::screenPoint(const std::string& name, Vec2& out) const {
    Found f = engine_.world().find(name);
    if (!f) return "no active object \"" + name + "\"";
    if (auto* rect = f.object->tryGet<RectTransform>(); rect && rect->canvas()) {
        out = rect->screenRect().center();
    } else {
        Camera* cam = engine_.mainCamera();
        if (!cam) return "no camera to see \"" + name + "\"";
        out = cam->worldToScreenPoint(f.object->transform().position()).xy();
    }
    if (!onScreen(out)) return "\"" + name + "\" is off the screen";
    return {};
}

Moves::Move Moves::pressAt(Vec2 p, std::string label) {
    if (!onScreen(p)) co_return "the point is off the screen";
    if (held_) engine_.input().mouseUp(pointer_);
    // Without a label the log gets whole pixels: 12.7, 40.2 becomes "at 12 40".
    pressed_ = label.empty() ? "at " + std::to_string(int(p.x)) + " " + std::to_string(int(p.y)) : label;
    moved_ = false;
    pointer_ = p;
    // The move goes first, so the pointer is already at the point when the button goes down.
    engine_.input().mouseMove(p);
    engine_.input().mouseDown(p);
    held_ = true;
    co_return co_await step();
}

Moves::Move Moves::press(std::string name) {
    Vec2 p;
    if (auto e = screenPoint(name, p); !e.empty()) co_return e;
    co_return co_await pressAt(p, name);
}

Moves::Move Moves::moveTo(Vec2 p) {
    if (!onScreen(p)) co_return "the point is off the screen";
    // Only a real change of place while held counts; moving to the same point leaves the press a
    // tap in the log.
    if (held_ && (p.x != pointer_.x || p.y != pointer_.y)) moved_ = true;
    pointer_ = p;
    engine_.input().mouseMove(p);
    co_return co_await step();
}

Moves::Move Moves::move(std::string name) {
    Vec2 p;
    if (auto e = screenPoint(name, p); !e.empty()) co_return e;
    co_return co_await moveTo(p);
}

Moves::Move Moves::release() {
    if (held_ && logMoves_) Log::debug(std::string("player ") + (moved_ ? "drag " : "tap ") + pressed_);
    // With nothing held no mouseUp is sent, but the frame below still runs.
    if (held_) engine_.input().mouseUp(pointer_);
    held_ = false;
    co_return co_await step();
}

Moves::Move Moves::tap(std::string name) {
    if (auto e = co_await press(name); !e.empty()) co_return e;
    co_return co_await release();
}

Moves::Move Moves::moveSmoothly(Vec2 from, Vec2 to, float seconds, size_t visit, std::function<bool()> stop) {
    // Each frame puts the pointer where it is due once that frame has run (taken to be as long
    // as the frame before); the last frame puts it on `to`.
    const double start = now();
    for (bool last = false; !last;) {
        const double ahead = now() - start + nextFrameSeconds();
        last = !timeLeft(start - nextFrameSeconds(), seconds);
        const float t = last ? 1.0f : float(ahead / seconds);
        Vec2 p{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        const Screen& s = engine_.screen();
        // A rub may aim past the screen edge, and moveTo refuses such a point. The clamp holds it
        // to the last pixel, for example 799 on a screen 800 wide.
        p.x = std::clamp(p.x, 0.0f, float(s.width() - 1));
        p.y = std::clamp(p.y, 0.0f, float(s.height() - 1));
        if (auto e = co_await moveTo(p); !e.empty()) co_return e;
        // Has to stay ahead of the stop call, which may read objects of the scene the move began
        // in.
        if (auto e = sceneGone(visit); !e.empty()) co_return e;
        if (stop && stop()) co_return "";
    }
    co_return "";
}

// The target's point is read once, before the press: a missing target costs no press, and one that
// moves later is not followed.
Moves::Move Moves::drag(std::string name, std::string target, float seconds) {
    Vec2 to;
    if (auto e = screenPoint(target, to); !e.empty()) co_return e;
    const size_t began = visit();
    if (auto e = co_await press(name); !e.empty()) co_return e;
    std::string e = sceneGone(began);
    // pointer_ is passed by value as the start, so moveTo changing it on each frame does not bend
    // the path.
    if (e.empty()) e = co_await moveSmoothly(pointer_, to, seconds, began);
    // Reached also after a scene change or a failed path, so the pointer does not stay down.
    co_return co_await lift(e);
}

// An earlier reason wins over the release's own answer, which would hide the cause.
Moves::Move Moves::lift(std::string why) {
    std::string e = co_await release();
    co_return why.empty() ? e : why;
}

Moves::Move Moves::rub(std::string name, std::string target, float seconds) {
    Vec2 centre;
    if (auto e = screenPoint(target, centre); !e.empty()) co_return e;
    // Each pass goes from one side of the target's collider to the other and out, so every
    // pass is a new contact; half a second a pass keeps it over the target for many steps.
    float half = 120;
    if (Found t = engine_.world().find(target); t)
        if (auto* col = t.object->tryGet<Collider2D>(); col && engine_.mainCamera()) {
            const Rect b = col->worldBounds();
            Camera* cam = engine_.mainCamera();
            const float w = cam->worldToScreenPoint({b.x + b.w, 0, 0}).x - cam->worldToScreenPoint({b.x, 0, 0}).x;
            half = w * 0.5f + 150;
        }
    const size_t began = visit();
    if (auto e = co_await press(name); !e.empty()) co_return e;
    std::string e = sceneGone(began);
    // At 0.25 s or less nothing is left for passes, and rubAround makes only the approach.
    if (e.empty()) e = co_await rubAround(centre, half, seconds - 0.25f);
    co_return co_await lift(e);
}

Moves::Move Moves::rubAround(Vec2 centre, float half, float seconds, float approach, float pass, std::function<bool()> stop) {
    const size_t began = visit();
    if (stop && stop()) co_return "";
    if (auto e = co_await moveSmoothly(pointer_, centre, approach, began, stop); !e.empty() || (stop && stop())) co_return e;
    float left = seconds;
    int dir = 1;
    while (left > 0) {
        Vec2 to{centre.x + dir * half, centre.y};
        // moveSmoothly answers "" both at its end and when stopped early, so stop is asked again
        // here. It has to keep saying yes once it has, or the next pass would start.
        if (auto e = co_await moveSmoothly(pointer_, to, std::min(pass, left), began, stop); !e.empty() || (stop && stop())) co_return e;
        dir = -dir;
        // The full pass is taken off even when the last one was cut short: 0.7 goes to 0.2, then
        // to -0.3, which ends the loop.
        left -= pass;
    }
    co_return "";
}

// The key goes down and up with a frame between, so the game has a frame in which it is down.
Moves::Move Moves::back() {
    engine_.input().backDown();
    if (auto e = co_await step(); !e.empty()) co_return e;
    engine_.input().backUp();
    co_return co_await step();
}

Moves::Move Moves::holdBack(float seconds) {
    engine_.input().backDown();
    if (auto e = co_await wait(seconds); !e.empty()) co_return e;
    engine_.input().backUp();
    co_return co_await step();
}

// Even with 0 seconds one frame runs if the object is not there at first, followed by a last look.
Moves::Move Moves::until(std::string name, float seconds) {
    const double start = now();
    do {
        if (engine_.world().find(name)) co_return "";
        if (auto e = co_await step(); !e.empty()) co_return e;
    } while (timeLeft(start, seconds));
    co_return engine_.world().find(name) ? "" : "timed out waiting for \"" + name + "\"";
}

// Judges the scene active now and runs no frame, so it does not wait for a load.
std::string Moves::expectScene(int index) const {
    const int now = engine_.scenes().activeIndex();
    return now == index ? "" : "expected scene " + std::to_string(index) + ", the game is in scene " + std::to_string(now);
}

} // namespace pc
