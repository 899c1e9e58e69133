/*
 * Turns queued device events into the per-frame state that scripts read. The event functions only
 * append to queue_; nothing changes until beginFrame() clears last frame's edges and applies the
 * queue in order. One finger at a time may also drive the mouse pointer, so touch and mouse share
 * the same pointer events. An event that would give a contact or button a second edge stays queued
 * with everything behind it, so a quick tap is spread over two frames.
 */
#include "platform/input/Input.h"

#include <algorithm>

namespace pc {
namespace {
// These keys share the edged list with raw finger ids, so no device id may equal them.
constexpr long long kMouse = -1000, kBack = -1001;
}

void Input::mouseDown(Vec2 p) { queue_.push_back({Event::Kind::MouseDown, 0, p}); }
void Input::mouseMove(Vec2 p) { queue_.push_back({Event::Kind::MouseMove, 0, p}); }
void Input::mouseUp(Vec2 p) { queue_.push_back({Event::Kind::MouseUp, 0, p}); }
void Input::fingerDown(long long raw, Vec2 p) { queue_.push_back({Event::Kind::FingerDown, raw, p}); }
void Input::fingerMove(long long raw, Vec2 p) { queue_.push_back({Event::Kind::FingerMove, raw, p}); }
void Input::fingerUp(long long raw, Vec2 p) { queue_.push_back({Event::Kind::FingerUp, raw, p}); }
void Input::fingerCancel(long long raw) { queue_.push_back({Event::Kind::FingerCancel, raw, {}}); }
void Input::backDown() { queue_.push_back({Event::Kind::BackDown, 0, {}}); }
void Input::backUp() { queue_.push_back({Event::Kind::BackUp, 0, {}}); }

void Input::releaseAll() {
    // Only queues the releases; they take effect in the next beginFrame().
    for (auto& f : fingers_)
        if (!f.ended && !f.canceled) queue_.push_back({Event::Kind::FingerCancel, f.raw, {}});
    // When a finger drives the pointer, its own cancel lifts it, so no separate mouse release is
    // needed.
    if (mouseHeld_ && pointerFinger_ < 0) queue_.push_back({Event::Kind::MouseUp, 0, mouse_});
    if (backHeld_) queue_.push_back({Event::Kind::BackUp, 0, {}});
}

Input::Finger* Input::finger(long long raw) {
    // Skips contacts that are over but still listed for this frame, so a reused raw id never finds
    // the old one.
    for (auto& f : fingers_)
        if (f.raw == raw && !f.ended && !f.canceled) return &f;
    return nullptr;
}

void Input::pointerDown(Vec2 p) {
    mouse_ = p;
    // A press while already held only moves the pointer, so downs and ups stay paired.
    if (mouseHeld_) return;
    mouseHeld_ = true;
    mouseDownNow_ = true;
    // Decided once at the press, so dragging on or off a withheld area does not change it.
    pointerWithheld_ = withheld_ && withheld_(p);
    pointerEvents_.push_back({PointerEvent::Type::Down, p});
}

void Input::pointerMove(Vec2 p) {
    if (p == mouse_) return;
    mouse_ = p;
    // Without a press the position still changes, but no event is sent.
    if (mouseHeld_) pointerEvents_.push_back({PointerEvent::Type::Move, p});
}

void Input::pointerUp(Vec2 p) {
    mouse_ = p;
    if (!mouseHeld_) return;
    mouseHeld_ = false;
    mouseUpNow_ = true;
    pointerEvents_.push_back({PointerEvent::Type::Up, p});
}

// Applies one event unless it would give something a second edge this frame.
bool Input::apply(const Event& e, std::vector<long long>& edged) {
    auto once = [&](long long key) {
        if (std::find(edged.begin(), edged.end(), key) != edged.end()) return false;
        edged.push_back(key);
        return true;
    };
    switch (e.kind) {
    case Event::Kind::MouseDown:
    case Event::Kind::MouseUp:
        if (!once(kMouse)) return false;
        if (e.kind == Event::Kind::MouseDown) pointerDown(e.p); else pointerUp(e.p);
        return true;
    case Event::Kind::MouseMove:
        pointerMove(e.p);
        return true;
    case Event::Kind::FingerDown: {
        if (finger(e.raw)) return true;  // already down: ignore the repeat
        if (!once(e.raw)) return false;
        // Takes the lowest id not in use. With 0 and 1 listed a new finger gets 2; once 0 has been
        // removed by a later beginFrame(), the next one gets 0 again.
        int id = 0;
        while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; })) ++id;
        fingers_.push_back({e.raw, id, e.p, e.p, true, false, false, false, withheld_ && withheld_(e.p)});
        // A negative pointerFinger_ means that no finger drives the pointer, so raw ids are
        // expected to be zero or more. Further fingers are touches only.
        if (pointerFinger_ < 0 && !mouseHeld_) {
            pointerFinger_ = e.raw;
            pointerDown(e.p);
            // Uses up the pointer's edge, so a mouse button event later in this frame waits for
            // the next.
            edged.push_back(kMouse);
        }
        return true;
    }
    case Event::Kind::FingerMove: {
        Finger* f = finger(e.raw);
        if (!f) return true;
        f->position = e.p;
        f->moved = true;
        if (pointerFinger_ == e.raw) pointerMove(e.p);
        return true;
    }
    case Event::Kind::FingerUp:
    case Event::Kind::FingerCancel: {
        Finger* f = finger(e.raw);
        if (!f) return true;
        if (!once(e.raw)) return false;
        if (e.kind == Event::Kind::FingerUp) f->position = e.p;
        (e.kind == Event::Kind::FingerUp ? f->ended : f->canceled) = true;
        if (pointerFinger_ == e.raw) {
            if (!once(kMouse)) {  // the pointer already had its edge: let go next frame
                f->ended = f->canceled = false;
                // Undoes the mark made above, as the event stays queued and is applied again from
                // the start.
                edged.erase(std::find(edged.begin(), edged.end(), e.raw));
                return false;
            }
            pointerFinger_ = -1;
            pointerUp(f->position);
        }
        return true;
    }
    case Event::Kind::BackDown:
    case Event::Kind::BackUp:
        if (!once(kBack)) return false;
        if (e.kind == Event::Kind::BackDown) {
            // A repeated press while held changes nothing; only a new press clears the earlier
            // claim.
            if (!backHeld_) backHeld_ = backDownNow_ = true, backClaimed_ = false;
        } else if (backHeld_) {
            backHeld_ = false;
            backUpNow_ = true;
        }
        return true;
    }
    return true;
}

void Input::beginFrame() {
    // Fingers that ended last frame are gone now; the rest become stationary until they move.
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.ended || f.canceled; }),
                   fingers_.end());
    for (auto& f : fingers_) {
        f.lastPosition = f.position;
        f.began = f.moved = false;
    }
    mouseDownNow_ = mouseUpNow_ = backDownNow_ = backUpNow_ = false;
    pointerEvents_.clear();

    std::vector<long long> edged;
    while (!queue_.empty()) {
        // Stops at the first refused event rather than skipping it, so events keep their order. A
        // down and up of one finger queued together show as Began in this frame and Ended in the
        // next.
        if (!apply(queue_.front(), edged)) break;
        queue_.pop_front();
    }

    touches_.clear();
    otherContacts_ = 0;
    for (auto& f : fingers_) {
        // Withheld contacts stay in fingers_ so their moves and lift are still followed, but
        // scripts never see them as touches.
        if (f.withheld) continue;
        if (f.raw != pointerFinger_) ++otherContacts_;
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        t.deltaPosition = f.position - f.lastPosition;
        // The first match wins. A finger that lands at (10, 10) and moves to (14, 10) within one
        // frame reports Began with a delta of (4, 0).
        t.phase = f.canceled ? TouchPhase::Canceled
                 : f.ended   ? TouchPhase::Ended
                 : f.began   ? TouchPhase::Began
                 : f.moved   ? TouchPhase::Moved
                             : TouchPhase::Stationary;
        touches_.push_back(t);
    }
}

} // namespace pc
