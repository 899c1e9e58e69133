#pragma once
// When a window host's frames run and how long each lasts in game time. The desktop window
// follows the real clock and sleeps to at most 60 frames a second; the browser hands each
// frame back to the page (backend/web/).
#include <memory>

namespace pc {

class FramePacing {
public:
    virtual ~FramePacing() = default;
    // Game seconds of the coming frame, given the real seconds since the last one.
    virtual float frameSeconds(double realSeconds) = 0;
    // Whether the frame just run is drawn and presented.
    virtual bool showFrame() = 0;
    // After each frame: waits until the next one is due.
    virtual void waitForNextFrame() = 0;
    // A run on the fixed clock (the headless mode of a page): as headless, the screen keeps the
    // size it was opened with whatever the window's, and there is no sound device.
    virtual bool fixedRun() const { return false; }
    // Milliseconds of each frame the main loop may spend rasterising art where it has no
    // thread for it (the browser), given whether a frame was shown yet and whether the last was
    // held: 0, no budget (each frame finishes a picture, and waits for those it has none of, as
    // a run wants). With a budget a frame that lacks a picture is held: not drawn, the game's
    // time standing, the last frame (or the page's loading picture) in view, until it is made.
    virtual double artBudgetMs(bool /*anyFrameShown*/, bool /*lastHeld*/) const { return 0; }
    // After each frame that was due to show: the time it spent making and uploading art on this
    // thread, the pixels of its largest piece of rasterising done in one go, whether it was held.
    virtual void artSpent(double /*ms*/, long /*largestPiece*/, bool /*held*/) {}
    // Whether frames follow the real clock (Host::realTime): all but a fixed run, unless that
    // run keeps the clock's pace.
    virtual bool realTime() const { return !fixedRun(); }
};

// When the next frame is due: one period after the last on a fixed timeline, so a sleep that
// wakes late does not push back every frame after it (waking a tenth of a millisecond late each
// frame would make 59.6 frames a second of 60); a frame that ends after its successor was due
// starts the timeline again from itself.
class FrameTimeline {
public:
    explicit FrameTimeline(double periodSeconds) : period_(periodSeconds) {}
    // Seconds to wait after a frame that ends at `now` (seconds on a steady clock): 0 after the
    // first frame and after a late one.
    double wait(double now) {
        if (!started_ || now >= next_) {
            started_ = true;
            next_ = now + period_;
            return 0;
        }
        const double left = next_ - now;
        next_ += period_;
        return left;
    }

private:
    double period_;
    double next_ = 0;
    bool started_ = false;
};

// The real clock capped at 0.1 s a frame (a stall never skips a contact or a tween end); every
// frame shown; never more than 60 frames a second where vsync does not already hold them.
std::unique_ptr<FramePacing> makeDesktopPacing();

} // namespace pc
