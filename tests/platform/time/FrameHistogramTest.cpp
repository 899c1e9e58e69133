#include "platform/time/FrameHistogram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "platform/core/Percentile.h"

namespace pc {
namespace {

// Headless frames of a few microseconds, window frames about the display's period with stalls,
// and a spread over five orders of magnitude: the histogram's p50 and p99 are those of the kept
// samples to within a thousandth of the value (never more than 0.05 ms below a second), and its
// maximum is exact.
TEST(FrameHistogramTest, PercentilesMatchTheSortedSamplesToAThousandthAndTheMaxIsExact) {
    std::mt19937 random(7);
    const struct {
        const char* name;
        std::function<double()> ms;
    } cases[] = {
        {"headless work", [&] { return std::uniform_real_distribution<double>(0.0015, 0.09)(random); }},
        {"window intervals", [&] { return std::bernoulli_distribution(0.02)(random) ? 30 + 20 * std::generate_canonical<double, 53>(random)
                                                                                     : std::normal_distribution<double>(16.7, 0.2)(random); }},
        {"five orders", [&] { return std::pow(10.0, std::uniform_real_distribution<double>(-3, 2)(random)); }},
    };
    for (const auto& c : cases) {
        FrameHistogram h;
        std::vector<double> kept;
        for (int i = 0; i < 20000; ++i) {
            const double ms = c.ms();
            h.add(ms);
            kept.push_back(ms);
        }
        EXPECT_EQ(h.count(), kept.size()) << c.name;
        for (double p : {0.0, 0.5, 0.9, 0.99}) {
            const double exact = percentile(kept, p);
            EXPECT_NEAR(h.percentile(p), exact, std::min(0.05, exact / 1000 + 1e-6)) << c.name << " p" << p;
        }
        EXPECT_EQ(h.max(), percentile(kept, 1.0)) << c.name;
        EXPECT_EQ(h.percentile(1.0), h.max()) << c.name;
    }
}

// However many frames it counts, a histogram holds the same memory once its range is seen: a
// day of frames takes no more than a minute of them.
TEST(FrameHistogramTest, ItsMemoryDoesNotGrowWithTheFramesItCounts) {
    FrameHistogram h;
    std::mt19937 random(3);
    std::normal_distribution<double> ms(16.7, 0.5);
    for (int i = 0; i < 3600; ++i) h.add(ms(random));
    const size_t minute = h.bytes();
    for (int i = 0; i < 2'000'000; ++i) h.add(ms(random));
    EXPECT_EQ(h.bytes(), minute);
    EXPECT_LT(minute, size_t(64 * 1024));
    EXPECT_NEAR(h.percentile(0.5), 16.7, 0.01);
}

// Odd samples: none, a clock that stepped back, NaN, and a frame longer than the histogram's
// range; each is counted, the maximum stays exact and every percentile finite.
TEST(FrameHistogramTest, OddSamplesAreCountedWithoutBreakingTheFigures) {
    EXPECT_EQ(FrameHistogram().percentile(0.5), 0);
    EXPECT_EQ(FrameHistogram().max(), 0);
    FrameHistogram h;
    h.add(-3);
    h.add(std::numeric_limits<double>::quiet_NaN());
    h.add(16.7);
    h.add(5e9);   // about two months
    EXPECT_EQ(h.count(), 4u);
    EXPECT_EQ(h.percentile(0.0), 0);
    EXPECT_NEAR(h.percentile(0.5), 16.7, 0.02);
    EXPECT_TRUE(std::isfinite(h.percentile(0.99)));
    EXPECT_GT(h.max(), 1e6);
}

} // namespace
} // namespace pc
