#include "platform/time/FrameTimes.h"

#include <gtest/gtest.h>

#include <vector>

namespace pc {
namespace {

// One frame fed to the recorder: when it starts and ends (s), its scene, and the scene loads
// counted at its start and at its end.
struct Frame {
    double start, end;
    int scene;
    uint64_t loadsAtStart, loadsAtEnd;
    bool shown = true;
};

std::map<int, FrameStats> feed(FrameTimes::Measure m, const std::vector<Frame>& frames) {
    FrameTimes t(m);
    for (const Frame& f : frames) {
        t.frameStarted(f.start, f.scene, f.loadsAtStart);
        t.frameEnded(f.end, f.loadsAtEnd, f.shown);
    }
    return t.summary();
}

// Scene 0 loaded before the first frame; frame 3 loads scene 14 (same as the loading screen
// starting), frames 4 and 5 are in scene 14; frame 6 reloads scene 14 (a restart).
const std::vector<Frame> kRun = {
    {0.000, 0.001, 0, 1, 1},   // first frame of scene 0: not counted
    {0.010, 0.012, 0, 1, 1},   // work 2 ms, interval 10 ms
    {0.020, 0.025, 0, 1, 1},   // work 5 ms, interval 20 ms
    {0.040, 0.041, 0, 1, 2},   // loads a scene: not counted
    {0.050, 0.051, 14, 2, 2},  // first frame of scene 14: not counted
    {0.060, 0.063, 14, 2, 2},  // work 3 ms, interval 10 ms
    {0.070, 0.071, 14, 2, 3},  // loads scene 14 again: not counted
    {0.080, 0.081, 14, 3, 3},  // first frame after the reload: not counted
    {0.090, 0.091, 14, 3, 3},  // work 1 ms; its interval waits for a next frame that never comes
};

TEST(FrameTimesTest, HeadlessCountsTheWorkOfEachFrameThatStaysInItsScene) {
    const auto s = feed(FrameTimes::Measure::Work, kRun);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s.at(0).frames, 2u);
    EXPECT_NEAR(s.at(0).max, 5, 1e-3);
    EXPECT_NEAR(s.at(0).p50, 5, 1e-3);   // nearest rank of two samples rounds up
    EXPECT_EQ(s.at(14).frames, 2u);
    EXPECT_NEAR(s.at(14).p50, 3, 1e-3);
    EXPECT_NEAR(s.at(14).max, 3, 1e-3);
}

TEST(FrameTimesTest, AWindowCountsTheIntervalFromAFramesStartToTheNextFramesStart) {
    const auto s = feed(FrameTimes::Measure::Interval, kRun);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s.at(0).frames, 2u);
    EXPECT_NEAR(s.at(0).max, 20, 1e-3);
    EXPECT_EQ(s.at(14).frames, 1u);
    EXPECT_NEAR(s.at(14).p99, 10, 1e-3);
}

// A run that keeps the clock's pace catches up in frames it does not draw: a shown frame's
// interval runs to the next shown frame, so the catch-up frames neither count nor shorten it;
// a scene loaded in an undrawn frame still ends the interval uncounted.
TEST(FrameTimesTest, FramesRunUndrawnToCatchUpBelongToTheShownFrameBeforeThem) {
    const std::vector<Frame> run = {
        {0.000, 0.001, 2, 1, 1},                                               // first of its scene
        {0.010, 0.011, 2, 1, 1},                                               // shown: 20 ms to the next shown
        {0.0112, 0.0113, 2, 1, 1, false}, {0.0114, 0.0115, 2, 1, 1, false},    // catching up
        {0.030, 0.031, 2, 1, 1},                                               // shown: 17 ms
        {0.0312, 0.0313, 2, 1, 1, false},
        {0.047, 0.048, 2, 1, 1},                                               // shown: its next is after a load
        {0.0482, 0.0483, 2, 1, 2, false},                                      // loads a scene, undrawn
        {0.064, 0.065, 3, 2, 2},                                               // first of scene 3
        {0.080, 0.081, 3, 2, 2},                                               // shown: 16 ms
        {0.096, 0.097, 3, 2, 2},
    };
    const auto s = feed(FrameTimes::Measure::Interval, run);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s.at(2).frames, 2u);
    EXPECT_NEAR(s.at(2).p50, 20, 1e-3);   // nearest rank of two rounds up
    EXPECT_NEAR(s.at(2).max, 20, 1e-3);
    EXPECT_EQ(s.at(3).frames, 1u);
    EXPECT_NEAR(s.at(3).max, 16, 1e-3);
}

TEST(FrameTimesTest, PercentilesAreNearestRankAndScenesOutsideTheBuildOrderAreDropped) {
    std::vector<Frame> frames;
    for (int i = 0; i <= 200; ++i) {
        const double ms = i == 200 ? 40 : i >= 198 ? 20 : 1 + (i % 3);   // 1, 2, 3 ..., two at 20, one at 40
        frames.push_back({i * 1.0, i * 1.0 + ms / 1000, 5, 1, 1});
    }
    frames.push_back({500, 501, -1, 2, 2});
    frames.push_back({502, 503, -1, 2, 2});
    const auto s = feed(FrameTimes::Measure::Work, frames);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s.at(5).frames, 200u);
    EXPECT_NEAR(s.at(5).p50, 2, 1e-3);
    EXPECT_NEAR(s.at(5).p99, 20, 1e-3);
    EXPECT_NEAR(s.at(5).max, 40, 1e-3);
    EXPECT_TRUE(FrameTimes().summary().empty());
}

} // namespace
} // namespace pc
