#pragma once
// Where the 3:2 game view sits in a window: the largest 3:2 rectangle of the drawable (the
// render target's pixels), centred, with bars on the two other sides. Mouse and touch events
// come in window units, which differ from drawable pixels on high-DPI displays; this maps them
// into view pixels (origin top-left, y down), the screen coordinates the engine sees.
#include "platform/core/Vec.h"

namespace pc {

struct Letterbox {
    static constexpr float kAspect = 1.5f;

    int windowW = 1, windowH = 1;       // window units
    int drawableW = 1, drawableH = 1;   // pixels
    int viewX = 0, viewY = 0, viewW = 1, viewH = 1;   // the view, in drawable pixels

    static Letterbox fit(int windowW, int windowH, int drawableW, int drawableH);

    // A window point in view pixels (outside the view when it lies on a bar).
    Vec2 toView(Vec2 window) const;
    bool insideView(Vec2 view) const;
};

} // namespace pc
