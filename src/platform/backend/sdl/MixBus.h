#pragma once
// The sum of every voice with headroom, and a peak limiter on it, so the mix never reaches full
// scale however many sounds play at once. The mixer hands each voice's samples (already
// decoded to the device's 16-bit format) to add() in the order they fall in the device's buffer;
// finish() limits the sum into that buffer and starts the next one. No SDL here: the device side
// (SdlMixer) feeds it from its audio callback.
#include <array>
#include <cstdint>
#include <vector>

namespace pc {

class MixBus {
public:
    static constexpr int kVoices = 32;
    static constexpr float kCeiling = 0.891f;        // -1 dBFS: the loudest sample the mix sends out
    static constexpr float kReleaseSeconds = 0.12f;  // how fast the limiter lets go after a peak

    MixBus(int rate, int channels, int maxSamples);

    // The next `count` samples of `voice` in the current buffer, scaled by `gain`. False when
    // they do not fit (the caller leaves them to be mixed as they are).
    bool add(int voice, const int16_t* samples, int count, float gain);
    // `out` (count samples, holding whatever was mixed outside the bus) plus the bus, scaled by
    // `master` and limited below kCeiling; the bus is then empty for the next buffer.
    void finish(int16_t* out, int count, float master);

    float gain() const { return gain_; }   // the limiter's gain now (1: not limiting)

private:
    int channels_;
    float release_;                 // per-frame step of the gain back towards 1
    float gain_ = 1;
    std::vector<float> sum_;        // the current buffer's sum, full scale 1
    std::array<int, kVoices> cursor_{};
};

} // namespace pc
