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
    // Whether frames follow the real clock (Host::realTime): all but a fixed run, unless that
    // run keeps the clock's pace.
    virtual bool realTime() const { return !fixedRun(); }
};

// The real clock capped at 0.1 s a frame (a stall never skips a contact or a tween end); every
// frame shown; never more than 60 frames a second where vsync does not already hold them.
std::unique_ptr<FramePacing> makeDesktopPacing();

} // namespace pc
