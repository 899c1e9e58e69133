/*
 * Sets pointer and back-key input on the engine and runs game frames between the changes, holding
 * the caller until a move has ended or failed. screenPoint turns an object name into a screen
 * point; pressAt, moveTo and release pass such points to the input and keep pointer_, held_ and
 * moved_ in step with it. drag and rub are built from these: press first, then a smooth path from
 * pointer_, then lift. Errors travel up as text, and an empty string means success.
 */
#include "driver/Driver.h"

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

// Once step_ has answered false, stopped_ stays set and step_ is not called again, so later moves
// that need a frame fail at their first one.
bool Driver::frame() {
    if (stopped_) return false;
    if (!step_()) stopped_ = true;
    return !stopped_;
}

double Driver::now() const { return engine_.clock().unscaledTime(); }

// Guesses the coming frame's length from the last one. A zero delta falls back to kFrame,
// otherwise the half-frame rounding in timeLeft would vanish.
double Driver::nextFrame() const {
    const float last = engine_.clock().unscaledDeltaTime();
    return last > 0 ? last : kFrame;
}

// Rounds to the nearest whole frame. With 1/60 s frames and 0.05 s asked, 0.033 + 0.008 is still
// below 0.05 after two frames, so a third runs; then 0.05 + 0.008 ends the wait.
bool Driver::timeLeft(double start, double seconds) const { return now() - start + nextFrame() / 2 < seconds; }

size_t Driver::visit() const { return engine_.scenes().history().size(); }

std::string Driver::sceneGone(size_t visit) const { return this->visit() == visit ? "" : kSceneChanged; }

std::string Driver::wait(float seconds) {
    const double start = now();
    while (timeLeft(start, seconds))
        if (!frame()) return "the game stopped";
    return {};
}

bool Driver::onScreen(Vec2 p) const {
    const Screen& s = engine_.screen();
    return p.x >= 0 && p.y >= 0 && p.x < float(s.width()) && p.y < float(s.height());
}

// The point is written before the bounds check, so it may lie off the screen when the answer is an
// error. A RectTransform without a canvas is treated like a world object and needs the main
// camera.
std::string Driver::screenPoint(const std::string& name, Vec2& out) const {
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

std::string Driver::pressAt(Vec2 p, const std::string& label) {
    if (!onScreen(p)) return "the point is off the screen";
    // A press while the pointer is still down first lifts it at its old place, so the input does
    // not get two downs in a row.
    if (held_) engine_.input().mouseUp(pointer_);
    pressed_ = label.empty() ? "at " + std::to_string(int(p.x)) + " " + std::to_string(int(p.y)) : label;
    moved_ = false;
    pointer_ = p;
    engine_.input().mouseMove(p);
    engine_.input().mouseDown(p);
    held_ = true;
    return frame() ? "" : "the game stopped";
}

std::string Driver::press(const std::string& name) {
    Vec2 p;
    if (auto e = screenPoint(name, p); !e.empty()) return e;
    return pressAt(p, name);
}

std::string Driver::moveTo(Vec2 p) {
    if (!onScreen(p)) return "the point is off the screen";
    if (held_ && (p.x != pointer_.x || p.y != pointer_.y)) moved_ = true;
    pointer_ = p;
    engine_.input().mouseMove(p);
    return frame() ? "" : "the game stopped";
}

std::string Driver::move(const std::string& name) {
    Vec2 p;
    if (auto e = screenPoint(name, p); !e.empty()) return e;
    return moveTo(p);
}

std::string Driver::release() {
    if (held_ && logMoves_) Log::debug(std::string("player ") + (moved_ ? "drag " : "tap ") + pressed_);
    if (held_) engine_.input().mouseUp(pointer_);
    held_ = false;
    return frame() ? "" : "the game stopped";
}

// The press runs a frame before the release is sent, so the game sees the pointer down in one
// frame and up in a later one.
std::string Driver::tap(const std::string& name) {
    if (auto e = press(name); !e.empty()) return e;
    return release();
}

std::string Driver::moveSmoothly(Vec2 from, Vec2 to, float seconds, size_t visit, const std::function<bool()>& stop) {
    // Each frame puts the pointer where it is due once that frame has run (taken to be as long
    // as the frame before); the last frame puts it on `to`.
    const double start = now();
    for (bool last = false; !last;) {
        const double ahead = now() - start + nextFrame();
        // Moving start back by one frame asks whether time would remain after the coming frame. If
        // not, t is set to 1, which also keeps a duration of 0 from dividing by zero. For 0.05 s
        // at 1/60 s, t runs 1/3, 2/3, 1.
        last = !timeLeft(start - nextFrame(), seconds);
        const float t = last ? 1.0f : float(ahead / seconds);
        Vec2 p{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        const Screen& s = engine_.screen();
        p.x = std::clamp(p.x, 0.0f, float(s.width() - 1));
        p.y = std::clamp(p.y, 0.0f, float(s.height() - 1));
        if (auto e = moveTo(p); !e.empty()) return e;
        if (auto e = sceneGone(visit); !e.empty()) return e;
        if (stop && stop()) return {};
    }
    return {};
}

std::string Driver::drag(const std::string& name, const std::string& target, float seconds) {
    Vec2 to;
    if (auto e = screenPoint(target, to); !e.empty()) return e;
    // Taken before press, because press runs a frame in which the scene may already change.
    const size_t began = visit();
    if (auto e = press(name); !e.empty()) return e;
    std::string e = sceneGone(began);
    if (e.empty()) e = moveSmoothly(pointer_, to, seconds, began);
    return lift(e);
}

std::string Driver::lift(const std::string& why) {
    std::string e = release();
    return why.empty() ? e : why;
}

std::string Driver::rub(const std::string& name, const std::string& target, float seconds) {
    Vec2 centre;
    if (auto e = screenPoint(target, centre); !e.empty()) return e;
    // Each pass goes from one side of the target's collider to the other and out, so every
    // pass is a new contact; half a second a pass keeps it over the target for many steps.
    float half = 120;
    if (Found t = engine_.world().find(target); t)
        if (auto* col = t.object->tryGet<Collider2D>(); col && engine_.mainCamera()) {
            const Rect b = col->worldBounds();
            Camera* cam = engine_.mainCamera();
            // Projecting both edges turns the world width into pixels. A width of 300 pixels gives
            // half = 150 + 150 = 300.
            const float w = cam->worldToScreenPoint({b.x + b.w, 0, 0}).x - cam->worldToScreenPoint({b.x, 0, 0}).x;
            half = w * 0.5f + 150;
        }
    const size_t began = visit();
    if (auto e = press(name); !e.empty()) return e;
    std::string e = sceneGone(began);
    // The 0.25 s taken off is rubAround's default approach, so the whole rub lasts about the
    // seconds asked: 1.75 s is the approach and three passes of 0.5 s.
    if (e.empty()) e = rubAround(centre, half, seconds - 0.25f);
    return lift(e);
}

std::string Driver::rubAround(Vec2 centre, float half, float seconds, float approach, float pass,
                              const std::function<bool()>& stop) {
    const size_t began = visit();
    if (stop && stop()) return {};
    if (auto e = moveSmoothly(pointer_, centre, approach, began, stop); !e.empty() || (stop && stop())) return e;
    float left = seconds;
    int dir = 1;
    // The first pass covers half, later full ones twice that in the same time. With left at 1.2
    // and pass at 0.5 they last 0.5, 0.5 and 0.2 s. pass must be above zero, or left never runs
    // out.
    while (left > 0) {
        Vec2 to{centre.x + dir * half, centre.y};
        if (auto e = moveSmoothly(pointer_, to, std::min(pass, left), began, stop); !e.empty() || (stop && stop())) return e;
        dir = -dir;
        left -= pass;
    }
    return {};
}

std::string Driver::back() {
    engine_.input().backDown();
    if (!frame()) return "the game stopped";
    engine_.input().backUp();
    return frame() ? "" : "the game stopped";
}

std::string Driver::holdBack(float seconds) {
    engine_.input().backDown();
    if (auto e = wait(seconds); !e.empty()) return e;
    engine_.input().backUp();
    return frame() ? "" : "the game stopped";
}

// Looks before running a frame, so an object already there costs none. The look after the loop
// catches one that appeared in the last frame.
std::string Driver::until(const std::string& name, float seconds) {
    const double start = now();
    do {
        if (engine_.world().find(name)) return {};
        if (!frame()) return "the game stopped";
    } while (timeLeft(start, seconds));
    return engine_.world().find(name) ? "" : "timed out waiting for \"" + name + "\"";
}

std::string Driver::expectScene(int index) {
    const int now = engine_.scenes().activeIndex();
    return now == index ? "" : "expected scene " + std::to_string(index) + ", the game is in scene " + std::to_string(now);
}

} // namespace pc
