#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/sdl/FramePacing.h"

namespace pc {
namespace {

constexpr double kPeriod = 1.0 / 60;

// Frames of 3 ms whose sleeps each wake 0.2 ms late (a busy machine): every frame still starts
// on the timeline, so 600 frames take 600 periods.
TEST(FrameTimelineTest, ASleepThatWakesLateDoesNotPushBackTheFramesAfterIt) {
    FrameTimeline timeline(kPeriod);
    double now = 0;
    std::vector<double> starts;
    for (int frame = 0; frame < 600; ++frame) {
        starts.push_back(now);
        now += 0.003;   // the frame's work
        const double wait = timeline.wait(now);
        EXPECT_GE(wait, 0);
        if (wait > 0) now += wait + 0.0002;
    }
    // From the first frame that slept on, each starts one period after the one before it.
    for (size_t i = 3; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], kPeriod, 1e-9) << "frame " << i;
    EXPECT_NEAR(starts.back() - starts[2], 597 * kPeriod, 1e-6);
}

TEST(FrameTimelineTest, AFrameLaterThanItsSuccessorsTimeStartsTheTimelineAgain) {
    FrameTimeline timeline(kPeriod);
    EXPECT_EQ(timeline.wait(1.000), 0);                       // the first frame: nothing to wait for
    EXPECT_NEAR(timeline.wait(1.004), kPeriod - 0.004, 1e-9);  // on time: to one period after the first
    EXPECT_EQ(timeline.wait(1.060), 0);                       // 27 ms late: the next one at once
    EXPECT_NEAR(timeline.wait(1.065), kPeriod - 0.005, 1e-9);  // and the timeline runs from the late one
}

} // namespace
} // namespace pc
