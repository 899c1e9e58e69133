/*
 * Collects frame times in nanosecond buckets whose width grows with the octave, so a percentile
 * comes from walking counts instead of sorting samples. add() allocates an octave on first use,
 * and percentile() skips the empty ones.
 */
#include "platform/time/FrameHistogram.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace pc {
namespace {

constexpr uint64_t kSub = uint64_t(1) << FrameHistogram::kSubBits;
constexpr uint64_t kLargest = (uint64_t(1) << (FrameHistogram::kSubBits + FrameHistogram::kOctaves - 1)) - 1;

// Octave 0 holds 0 to 1023 ns one by one; octave o >= 1 holds [2^(o+9), 2^(o+10)) in 1024 steps.
std::pair<int, size_t> bucketOf(uint64_t ns) {
    if (ns < kSub) return {0, size_t(ns)};
    const int msb = std::bit_width(ns) - 1;
    const int shift = msb - FrameHistogram::kSubBits;
    // For 2500 ns the top bit is 11 and the shift 1, giving octave 2 and step 1250 - 1024 = 226.
    return {shift + 1, size_t((ns >> shift) - kSub)};
}

} // namespace

void FrameHistogram::add(double ms) {
    if (!(ms >= 0)) ms = 0;   // a clock that stepped back (or NaN) counts as an instant frame
    // Keeps the octave index inside octaves_, whose last bucket ends at kLargest.
    ms = std::min(ms, double(kLargest) / 1e6);
    auto [octave, sub] = bucketOf(uint64_t(std::llround(ms * 1e6)));
    auto& o = octaves_[size_t(octave)];
    if (!o) o = std::make_unique<Octave>();
    Bucket& b = (*o)[sub];
    ++b.count;
    b.sumMs += ms;
    ++count_;
    max_ = std::max(max_, ms);
}

double FrameHistogram::percentile(double p) const {
    if (count_ == 0) return 0;
    // Rounds to the nearest rank: p = 0.5 over 4 samples gives 1.5 + 0.5, rank 2.
    const uint64_t rank = std::min(count_ - 1, uint64_t(p * double(count_ - 1) + 0.5));   // 0-based
    if (rank == count_ - 1) return max_;
    uint64_t seen = 0;
    for (const auto& o : octaves_) {
        if (!o) continue;
        for (const Bucket& b : *o) {
            seen += b.count;
            // Answers with the mean of the bucket's samples, not its edge.
            if (seen > rank) return std::min(max_, b.sumMs / double(b.count));
        }
    }
    return max_;
}

size_t FrameHistogram::bytes() const {
    return sizeof(*this) + size_t(std::count_if(octaves_.begin(), octaves_.end(), [](auto& o) { return o != nullptr; })) * sizeof(Octave);
}

} // namespace pc
