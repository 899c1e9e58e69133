/*
 * Maps progress t to an eased fraction with one closed formula per curve, after clamping t so that
 * both ends come out exact.
 */
#include "platform/tween/Ease.h"

#include <cmath>

namespace pc {

float applyEase(Ease ease, float t) {
    constexpr float kPi = 3.14159265358979323846f;
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: { const float u = t - 1; return u * u * u + 1; }
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    // Overshoots the end before settling: at t = 0.5, u is -0.5 and the result is about 1.088.
    case Ease::OutBack: {
        const float s = 1.70158f, u = t - 1;
        return u * u * ((s + 1) * u + s) + 1;
    }
    }
    return t;
}

} // namespace pc
