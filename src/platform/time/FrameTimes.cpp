#include "platform/time/FrameTimes.h"

namespace pc {

void FrameTimes::frameStarted(double seconds, int scene, uint64_t loads) {
    // In a window the frame before ends here; it counts when it stayed in its scene.
    if (last_.open && measure_ == Measure::Interval) count(last_.scene, (seconds - last_.start) * 1000);
    current_ = {seconds, scene, loads, loads != lastLoads_, true};
    lastLoads_ = loads;
    last_.open = false;
}

void FrameTimes::frameEnded(double seconds, uint64_t loads) {
    const bool counted = !current_.first && loads == current_.loads;
    if (measure_ == Measure::Work && counted) count(current_.scene, (seconds - current_.start) * 1000);
    last_ = current_;
    last_.open = counted;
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
