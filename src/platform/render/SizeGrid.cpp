#include "platform/render/SizeGrid.h"

#include <algorithm>
#include <cmath>

namespace pc {

PixelSize gridSize(PixelSize s) {
    // 2^(1/12) a step, 5.9 %: a side at most 2.9 % off. Below 32 pixels those steps are under
    // two pixels apart: every size is on the grid.
    auto side = [](int v) {
        if (v < 32) return v;
        return int(std::lround(std::exp2(std::round(12 * std::log2(double(v))) / 12)));
    };
    return {side(s.w), side(s.h)};
}

} // namespace pc
