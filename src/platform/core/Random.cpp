/*
 * Expands one seed into four state words, from which next() draws 64 bits at a time; both range()
 * overloads map such draws to their interval, so equal seeds and calls give equal results.
 */
#include "platform/core/Random.h"

namespace pc {
namespace {
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
} // namespace

void Random::setSeed(uint64_t seed) {
    // Each call advances the local seed, so the words differ and can't all be zero, a state the
    // generator would never leave.
    for (auto& s : s_) s = splitmix(seed);
}

// xoshiro256**
uint64_t Random::next() {
    const uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Widened first, since hi - lo can overflow int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    // Rejection sampling keeps the draw uniform for any span.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    // For a span of 7 the limit is UINT64_MAX - 1, a multiple of 7; the two values from there up
    // are redrawn.
    do { r = next(); } while (r >= limit);
    return static_cast<int>(lo + static_cast<int64_t>(r % span));
}

float Random::range(float lo, float hi) {
    // 24 random bits over 2^24 steps, inclusive of both ends.
    const uint32_t bits = static_cast<uint32_t>(next() >> 40);
    const float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    return lo + (hi - lo) * t;
}

} // namespace pc
