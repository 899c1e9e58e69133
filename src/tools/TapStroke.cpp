#include "tools/TapStroke.h"

#include <algorithm>

namespace pc {

Vec3 TapStroke::at(float t) const {
    if (t < kApproachSeconds) {
        const float u = std::max(0.0f, t) / kApproachSeconds;
        const float e = u * (2 - u);   // out-quadratic: it slows as it lands
        return {from.x + (over.x - from.x) * e, from.y + (over.y - from.y) * e, 0};
    }
    // Centre, out to the right, across to the left, back to the right, home to the centre:
    // 6 reaches of travel at one speed, leaving the target three times and coming back three.
    const float s = std::min(t - kApproachSeconds, kPassesSeconds) / kPassesSeconds * 6;
    float x;
    if (s < 1) x = s;
    else if (s < 3) x = 2 - s;
    else if (s < 5) x = s - 4;
    else x = 6 - s;
    return {over.x + x * reach, over.y, 0};
}

} // namespace pc
