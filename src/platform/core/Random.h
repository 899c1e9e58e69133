#pragma once
// Seedable uniform random numbers. An integer draw excludes its upper bound (0..5 gives 0..4);
// a float draw includes both ends.
#include <cstdint>

namespace pc {

class Random {
public:
    explicit Random(uint64_t seed = 1) { setSeed(seed); }
    void setSeed(uint64_t seed);
    // Uniform integer in [lo, hi); returns lo when hi <= lo.
    int range(int lo, int hi);
    // Uniform float in [lo, hi], both ends reachable.
    float range(float lo, float hi);
    float value() { return range(0.0f, 1.0f); }
    uint64_t next();

private:
    uint64_t s_[4]{};
};

} // namespace pc
