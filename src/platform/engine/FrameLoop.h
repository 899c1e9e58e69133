#pragma once
// The program's frame, one at a time: the host's input, one frame of game logic of the host's
// length, then the host draws and presents. It never waits: the native loop calls step() until
// it returns false, a browser calls it once from each of its frame callbacks.
#include <cstdint>
#include <functional>

#include "platform/time/FrameTimes.h"

namespace pc {

class Engine;
class Host;

class FrameLoop {
public:
    FrameLoop(Engine& engine, Host& host) : engine_(engine), host_(host) {}

    // Stops after this many frames (negative: no limit).
    void setFrameLimit(long long frames) { limit_ = frames; }
    // Runs after each frame is presented (a screenshot at a chosen time, say).
    void setAfterFrame(std::function<void()> after) { after_ = std::move(after); }

    // Runs one frame. False, without running one, once the game asked to quit or the limit is
    // reached; false after it when the user closed the window (a quit) or the frame asked to quit.
    bool step();
    uint64_t frames() const { return frames_; }
    // Each frame's milliseconds per scene (the report's frameMs); a host in real time measures
    // the intervals between the starts of the frames it shows, headless the work of each frame.
    FrameTimes& times() { return times_; }
    const FrameTimes& times() const { return times_; }

private:
    Engine& engine_;
    Host& host_;
    long long limit_ = -1;
    uint64_t frames_ = 0;
    std::function<void()> after_;
    FrameTimes times_;
};

} // namespace pc
