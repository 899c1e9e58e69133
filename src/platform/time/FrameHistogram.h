#pragma once
// Frame times of one scene in fixed space, however long the game runs: a log-linear histogram
// of nanoseconds (every nanosecond below 1.024 us, then 1024 buckets an octave: a bucket is at
// most 1/1024 of its value wide, 16 us at 16.7 ms, 66 us at 67 ms), each bucket holding its
// count and the sum of its samples, so a percentile is the mean of the bucket it falls in; the
// largest sample is kept exactly. An octave's buckets are made when a sample first falls in
// it: a scene whose frames all take about the same uses a few of them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace pc {

class FrameHistogram {
public:
    static constexpr int kSubBits = 10;   // 1024 buckets an octave
    static constexpr int kOctaves = 31;   // up to 2^40 ns (18 minutes); longer counts as that

    void add(double ms);
    uint64_t count() const { return count_; }
    // The p-th fraction (0 to 1), nearest rank as platform/core/Percentile.h counts it; 0 for
    // no samples. p = 1 is the exact maximum.
    double percentile(double p) const;
    double max() const { return max_; }
    // The memory it holds: its buckets so far.
    size_t bytes() const;

private:
    struct Bucket {
        uint32_t count = 0;   // a year of frames at 60 a second is 1.9 billion
        double sumMs = 0;
    };
    using Octave = std::array<Bucket, size_t(1) << kSubBits>;
    std::array<std::unique_ptr<Octave>, kOctaves> octaves_;
    uint64_t count_ = 0;
    double max_ = 0;
};

} // namespace pc
