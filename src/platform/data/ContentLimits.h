#pragma once
// Bounds on what content may ask for, so a damaged or hostile file is refused with a message
// instead of aborting, exhausting memory or running for minutes. Every bound sits far above
// what the game's own content uses.
#include <cstddef>

namespace pc {

struct ContentLimits {
    static constexpr size_t kMaxObjectsPerScene = 20000;
    static constexpr int kMaxPrefabNesting = 8;
    // Any number read from content (a field, a colour channel, a collider point).
    static constexpr double kMaxNumber = 1e6;
    // Transforms: world units or reference pixels, degrees, factors.
    static constexpr double kMaxPosition = 1e5;
    static constexpr double kMaxRotation = 1e5;
    static constexpr double kMaxScale = 1e3;
    // What is rasterised: a rectangle's side in reference pixels, a sprite's drawn size in
    // world units, a label's length in bytes and its font size in reference pixels.
    static constexpr float kMaxRectSide = 8192;
    static constexpr float kMaxSpriteSize = 64;
    static constexpr size_t kMaxTextBytes = 4096;
    static constexpr float kMaxFontSize = 512;
};

} // namespace pc
