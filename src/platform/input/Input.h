#pragma once
// Input state as scripts read it: touches with ids and phases, mouse button 0 (which the first
// finger also drives, as on phones), the pointer position and the back key. Devices (the SDL
// backend, the script driver) queue events at any time; beginFrame() applies them. A frame
// takes at most one edge per finger, button and key, so a press and a release that arrive
// together show up in two consecutive frames and a script polling the state sees both.
#include <deque>
#include <functional>
#include <vector>

#include "platform/core/Vec.h"

namespace pc {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;          // screen pixels of the game view, origin top-left, y down
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// A pointer event of this frame, in order, for routing presses, drags and releases.
struct PointerEvent {
    enum class Type { Down, Move, Up } type;
    Vec2 position;
};

class Input {
public:
    // Devices. Mouse events drive the pointer; finger events make touches, and the first finger
    // down (while no other finger is) also drives the pointer. Raw finger ids are renumbered
    // from 0 in the order fingers touch.
    void mouseDown(Vec2 p);
    void mouseMove(Vec2 p);
    void mouseUp(Vec2 p);
    void fingerDown(long long rawId, Vec2 p);
    void fingerMove(long long rawId, Vec2 p);
    void fingerUp(long long rawId, Vec2 p);
    void fingerCancel(long long rawId);
    void backDown();
    void backUp();
    // Lets go of everything held (focus lost, window minimised, pointer left the window).
    void releaseAll();

    void beginFrame();

    // Says whether a press at a screen point is taken by a view that keeps it to itself (an
    // ad). Such a press still reaches the pointer events (its view's button hears it), but
    // scripts reading the state never see it: mouse button 0 reads up until the press lifts,
    // and its finger is no touch.
    void setWithheldPresses(std::function<bool(Vec2)> withheld) { withheld_ = std::move(withheld); }

    // Scripts.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int i) const { return touches_.at(static_cast<size_t>(i)); }
    bool mouseButtonDown(int button) const { return button == 0 && mouseDownNow_ && !pointerWithheld_; }
    bool mouseButtonUp(int button) const { return button == 0 && mouseUpNow_ && !pointerWithheld_; }
    bool mouseButton(int button) const { return button == 0 && mouseHeld_ && !pointerWithheld_; }
    Vec2 mousePosition() const { return mouse_; }
    // Fingers on the screen other than the one that drives the pointer (all of them under a mouse).
    int otherContacts() const { return otherContacts_; }
    bool backHeld() const { return backHeld_; }
    bool backPressed() const { return backDownNow_; }
    bool backReleased() const { return backUpNow_ && !backClaimed_; }
    // A script took the back press now down for itself (it put a tool back, say): its release
    // reads as no release, so nothing else also acts on it.
    void claimBack() {
        if (backHeld_ || backDownNow_) backClaimed_ = true;
    }

    const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }
    bool anyQueued() const { return !queue_.empty(); }

private:
    struct Event {
        enum class Kind { MouseDown, MouseMove, MouseUp, FingerDown, FingerMove, FingerUp, FingerCancel, BackDown, BackUp } kind;
        long long raw = 0;
        Vec2 p;
    };
    struct Finger {
        long long raw;
        int id;
        Vec2 position, lastPosition;
        bool began = false, ended = false, canceled = false, moved = false;
        bool withheld = false;   // went down on a view that keeps its presses
    };
    Finger* finger(long long raw);
    void pointerDown(Vec2 p);
    void pointerMove(Vec2 p);
    void pointerUp(Vec2 p);
    bool apply(const Event& e, std::vector<long long>& edged);

    std::deque<Event> queue_;
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    std::vector<PointerEvent> pointerEvents_;
    long long pointerFinger_ = -1;   // raw id of the finger that drives the pointer
    std::function<bool(Vec2)> withheld_;
    bool pointerWithheld_ = false;   // the pointer's press (until the next) went down on such a view
    int otherContacts_ = 0;
    Vec2 mouse_;
    bool mouseHeld_ = false, mouseDownNow_ = false, mouseUpNow_ = false;
    bool backHeld_ = false, backDownNow_ = false, backUpNow_ = false;
    bool backClaimed_ = false;
};

} // namespace pc
