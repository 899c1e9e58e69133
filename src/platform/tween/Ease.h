#pragma once
// Easing curves: pure functions of normalised time t in [0, 1], with ease(0) = 0, ease(1) = 1.
namespace pc {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine, InOutSine, OutBack };

float applyEase(Ease ease, float t);

} // namespace pc
