/*
 * Sums voices as floats, each from its own cursor, so add() calls for different voices may come in
 * any order while those of one voice must follow playing order. finish() adds what the device
 * buffer already holds, limits it frame by frame, writes it back and clears the sum and cursors.
 * The limiter's gain carries over from one buffer to the next.
 */
#include "platform/backend/sdl/MixBus.h"

#include <algorithm>
#include <cmath>

namespace pc {

namespace {
constexpr float kFullScale = 32768.0f;
}

MixBus::MixBus(int rate, int channels, int maxSamples)
    : channels_(std::max(1, channels)),
      release_(1.0f - std::exp(-1.0f / (float(std::max(1, rate)) * kReleaseSeconds))),
      sum_(size_t(std::max(0, maxSamples)), 0.0f) {}

bool MixBus::add(int voice, const int16_t* samples, int count, float gain) {
    if (voice < 0 || voice >= kVoices || count < 0) return false;
    int& at = cursor_[size_t(voice)];
    if (size_t(at) + size_t(count) > sum_.size()) return false;
    float* s = sum_.data() + at;
    for (int i = 0; i < count; ++i) s[i] += float(samples[i]) * (gain / kFullScale);
    at += count;
    return true;
}

void MixBus::finish(int16_t* out, int count, float master) {
    const int n = std::min(count, int(sum_.size()));
    for (int i = 0; i < n; ++i) sum_[size_t(i)] = (sum_[size_t(i)] + float(out[i]) / kFullScale) * master;
    for (int frame = 0; frame + channels_ <= n; frame += channels_) {
        float peak = 0;
        for (int c = 0; c < channels_; ++c) peak = std::max(peak, std::abs(sum_[size_t(frame + c)]));
        // Recovery comes before the peak test, so the raised gain is still checked against this
        // frame. At 48000 Hz release_ is about 1/5760 of the remaining gap.
        gain_ += (1.0f - gain_) * release_;
        // The gain drops at once to what keeps this frame under the ceiling: no sample passes it.
        if (peak * gain_ > kCeiling) gain_ = kCeiling / peak;
        for (int c = 0; c < channels_; ++c) {
            const float v = sum_[size_t(frame + c)] * gain_ * kFullScale;
            out[frame + c] = int16_t(std::lround(std::clamp(v, -kFullScale * kCeiling, kFullScale * kCeiling)));
        }
    }
    std::fill(sum_.begin(), sum_.end(), 0.0f);
    cursor_.fill(0);
}

} // namespace pc
