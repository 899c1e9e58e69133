/*
 * Feeds generated stereo tones into a MixBus one device buffer at a time and checks the mixed
 * samples and the gain the bus reports. For each buffer the voices go in through add, then finish
 * sums them into whatever the output already holds. The gain carries over from one buffer to the
 * next, so each test builds its own bus.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/backend/sdl/MixBus.h"

namespace pc {
namespace {

constexpr int kRate = 44100, kChannels = 2, kFrames = 1024, kSamples = kFrames * kChannels;

// `offset` counts frames, not samples. The integer division i / kChannels gives both channels of a
// frame the same value.
std::vector<int16_t> tone(float amplitude, float hz, int offset = 0) {
    std::vector<int16_t> s(kSamples);
    for (int i = 0; i < kSamples; ++i)
        s[size_t(i)] = int16_t(std::lround(amplitude * 32767.0f * std::sin(6.2831853f * hz * float(offset + i / kChannels) / kRate)));
    return s;
}

int peakOf(const std::vector<int16_t>& s) {
    int p = 0;
    for (int16_t v : s) p = std::max(p, std::abs(int(v)));
    return p;
}

// Mixes one device buffer of `voices` voices, each the same tone at `amplitude`.
std::vector<int16_t> mixBuffer(MixBus& bus, int voices, float amplitude, int buffer) {
    // Starting at buffer * kFrames continues the wave where the last buffer ended, so no jump at
    // the seam adds a peak.
    const auto t = tone(amplitude, 440, buffer * kFrames);
    for (int v = 0; v < voices; ++v) EXPECT_TRUE(bus.add(v, t.data(), kSamples, 1.0f));
    std::vector<int16_t> out(kSamples, 0);
    bus.finish(out.data(), kSamples, 1.0f);
    return out;
}

TEST(MixBusTest, ManyLoudVoicesNeverReachFullScale) {
    for (int voices : {2, 6, 32}) {
        SCOPED_TRACE(voices);
        MixBus bus(kRate, kChannels, kSamples);
        for (int b = 0; b < 20; ++b) {
            const auto out = mixBuffer(bus, voices, 0.9f, b);
            // The extra 1 leaves room for rounding to whole samples.
            EXPECT_LE(peakOf(out), int(MixBus::kCeiling * 32768.0f) + 1) << "buffer " << b;
            EXPECT_LT(peakOf(out), 32767);
        }
        EXPECT_LT(bus.gain(), 1.0f);
    }
}

TEST(MixBusTest, AQuietMixPassesUnchangedAndTheGainComesBackAfterAPeak) {
    MixBus bus(kRate, kChannels, kSamples);
    const auto quiet = tone(0.2f, 440);
    EXPECT_EQ(mixBuffer(bus, 1, 0.2f, 0), quiet) << "nothing near the ceiling is touched";
    // Eight voices at 0.9 add up to 7.2 times full scale, so the gain has to fall far below the
    // 0.5 checked next.
    for (int b = 0; b < 5; ++b) mixBuffer(bus, 8, 0.9f, b);   // a loud burst
    ASSERT_LT(bus.gain(), 0.5f);
    for (int b = 0; b < 30; ++b) mixBuffer(bus, 1, 0.2f, b);   // 0.7 s of quiet
    EXPECT_GT(bus.gain(), 0.99f);
}

// A looping voice comes in pieces; each follows the last in the buffer, and what was mixed
// outside the bus (a voice that did not fit) is summed with it.
TEST(MixBusTest, PiecesOfAVoiceFollowEachOtherAndOutsideSoundIsKept) {
    MixBus bus(kRate, kChannels, kSamples);
    std::vector<int16_t> a(100, 1000), b(kSamples - 100, -2000);
    ASSERT_TRUE(bus.add(3, a.data(), int(a.size()), 1.0f));
    ASSERT_TRUE(bus.add(3, b.data(), int(b.size()), 0.5f));
    // Voice 3 already holds 100 + 1948 = 2048 samples, the whole buffer, so even one more is
    // refused.
    EXPECT_FALSE(bus.add(3, a.data(), 1, 1.0f)) << "past the buffer's end";
    std::vector<int16_t> out(kSamples, 500);
    bus.finish(out.data(), kSamples, 1.0f);
    EXPECT_EQ(out[0], 1500);
    EXPECT_EQ(out[99], 1500);
    // The second piece starts here: 500 already in the output plus -2000 * 0.5 gives -500.
    EXPECT_EQ(out[100], -500);
    EXPECT_EQ(out[kSamples - 1], -500);
    std::vector<int16_t> next(kSamples, 0);
    bus.finish(next.data(), kSamples, 1.0f);
    EXPECT_EQ(peakOf(next), 0) << "the bus starts each buffer empty";
}

TEST(MixBusTest, MutedMixIsSilent) {
    MixBus bus(kRate, kChannels, kSamples);
    const auto t = tone(0.8f, 440);
    bus.add(0, t.data(), kSamples, 1.0f);
    // The output starts with sound of its own, so a volume of zero must silence that as well as
    // the voice.
    std::vector<int16_t> out(t);
    bus.finish(out.data(), kSamples, 0.0f);
    EXPECT_EQ(peakOf(out), 0);
}

} // namespace
} // namespace pc
