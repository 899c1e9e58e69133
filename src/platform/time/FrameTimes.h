#pragma once
// Milliseconds a frame, per scene of the build order, for the report's `frameMs`. In a window
// a frame's time is the interval from its start to the next frame's start (what a player
// sees); headless, where frames run as fast as they can, it is the work of the frame. The
// first frame of a scene and a frame that loads another scene are not counted: they pay for
// building the scene and its first drawing. The times are kept in fixed space
// (FrameHistogram.h): a game left running for days holds no more than one of a minute.
#include <cstdint>
#include <map>

#include "platform/time/FrameHistogram.h"

namespace pc {

struct FrameStats {
    double p50 = 0, p99 = 0, max = 0;   // ms
    uint64_t frames = 0;
};

class FrameTimes {
public:
    enum class Measure { Interval, Work };

    explicit FrameTimes(Measure measure = Measure::Work) : measure_(measure) {}
    Measure measure() const { return measure_; }
    void setMeasure(Measure m) { measure_ = m; }

    // Each frame: its start and, after it is presented, its end (seconds on a steady clock),
    // with the build-order index of its scene (-1 outside the build order) and the count of
    // scene loads so far (a load of the same scene again counts too). A frame not shown (run
    // to catch up with the clock) is not an interval of its own: the shown frame before it
    // lasts until the next one shown.
    void frameStarted(double seconds, int scene, uint64_t loads);
    void frameEnded(double seconds, uint64_t loads, bool shown = true);

    // Per build-order index.
    std::map<int, FrameStats> summary() const;

private:
    void count(int scene, double ms);

    Measure measure_;
    std::map<int, FrameHistogram> scenes_;   // by build-order index: at most one per scene
    struct Frame {
        double start = 0;
        int scene = -1;
        uint64_t loads = 0;
        bool first = true;   // the first frame of its scene
        bool open = false;   // counted, its interval waiting for the next shown frame's start
    } shown_, current_;
    uint64_t lastLoads_ = ~uint64_t(0);
};

} // namespace pc
