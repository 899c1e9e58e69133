/*
 * Fits a 3:2 view into a drawable and converts window points into its pixels; toView relies on the
 * sizes that fit stored.
 */
#include "platform/backend/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace pc {

Letterbox Letterbox::fit(int windowW, int windowH, int drawableW, int drawableH) {
    Letterbox b;
    // Sizes are raised to at least 1, which keeps toView from dividing by zero.
    b.windowW = std::max(windowW, 1), b.windowH = std::max(windowH, 1);
    b.drawableW = std::max(drawableW, 1), b.drawableH = std::max(drawableH, 1);
    if (std::abs(double(b.drawableW) - double(b.drawableH) * kAspect) <= 1.0) {
        b.viewW = b.drawableW, b.viewH = b.drawableH;   // 3:2 to the pixel: no bar
    } else if (double(b.drawableW) < double(b.drawableH) * kAspect) {
        b.viewW = b.drawableW;
        b.viewH = std::clamp(int(std::lround(b.drawableW / double(kAspect))), 1, b.drawableH);
    } else {
        // A wide drawable gets side bars: 1920x1080 gives a 1620x1080 view at x = 150.
        b.viewH = b.drawableH;
        b.viewW = std::clamp(int(std::lround(b.drawableH * double(kAspect))), 1, b.drawableW);
    }
    b.viewX = (b.drawableW - b.viewW) / 2;
    b.viewY = (b.drawableH - b.viewH) / 2;
    return b;
}

Vec2 Letterbox::toView(Vec2 w) const {
    const float sx = float(drawableW) / float(windowW), sy = float(drawableH) / float(windowH);
    return {w.x * sx - float(viewX), w.y * sy - float(viewY)};
}

// The right and bottom edges count as outside, so neighbouring bars start there.
bool Letterbox::insideView(Vec2 v) const { return v.x >= 0 && v.y >= 0 && v.x < float(viewW) && v.y < float(viewH); }

} // namespace pc
