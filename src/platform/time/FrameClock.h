#pragma once
// Frame time: the unscaled step the backend hands in, the time scale, and the scaled time
// that drives tweens, delayed calls, sequences and physics.
#include <cstdint>

namespace pc {

class FrameClock {
public:
    float deltaTime() const { return delta_; }            // scaled seconds of this frame
    float unscaledDeltaTime() const { return unscaledDelta_; }
    double time() const { return time_; }                  // scaled seconds since start
    double unscaledTime() const { return unscaledTime_; }
    uint64_t frameCount() const { return frames_; }

    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

    // Begins a frame of `unscaled` seconds; a paused frame (the game under a full-screen ad)
    // passes no scaled time.
    void beginFrame(float unscaled, bool paused = false) {
        unscaledDelta_ = unscaled;
        delta_ = paused ? 0 : unscaled * timeScale_;
        unscaledTime_ += unscaled;
        time_ += delta_;
        ++frames_;
    }

private:
    float delta_ = 0, unscaledDelta_ = 0;
    double time_ = 0, unscaledTime_ = 0;
    uint64_t frames_ = 0;
    float timeScale_ = 1;
};

} // namespace pc
