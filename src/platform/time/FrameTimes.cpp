/*
 * Turns each frame's start and end into one sample for its scene: at once in Work mode, or in
 * Interval mode when the next shown frame starts and so closes the interval of the shown frame
 * before it.
 */
#include "platform/time/FrameTimes.h"

namespace pc {

void FrameTimes::frameStarted(double seconds, int scene, uint64_t loads) {
    current_ = {seconds, scene, loads, loads != lastLoads_, false};
    lastLoads_ = loads;
}

void FrameTimes::frameEnded(double seconds, uint64_t loads, bool shown) {
    const bool counted = !current_.first && loads == current_.loads;
    if (measure_ == Measure::Work) {
        if (counted) count(current_.scene, (seconds - current_.start) * 1000);
        return;
    }
    if (!shown) return;
    // The shown frame before ends where this one starts; it counts when no scene loaded since.
    if (shown_.open && shown_.loads == current_.loads) count(shown_.scene, (current_.start - shown_.start) * 1000);
    shown_ = current_;
    // A first or loading frame is stored closed, so the interval that begins with it is dropped.
    shown_.open = counted;
}

void FrameTimes::count(int scene, double ms) {
    if (scene >= 0) scenes_[scene].add(ms);
}

std::map<int, FrameStats> FrameTimes::summary() const {
    std::map<int, FrameStats> out;
    for (auto& [scene, h] : scenes_) {
        FrameStats& s = out[scene];
        s.frames = h.count();
        s.p50 = h.percentile(0.5);
        s.p99 = h.percentile(0.99);
        s.max = h.max();
    }
    return out;
}

} // namespace pc
