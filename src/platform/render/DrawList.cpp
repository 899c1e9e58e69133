/*
 * Puts a frame's commands in drawing order; ties stay in the order they were added.
 */
#include "platform/render/DrawList.h"

#include <algorithm>

namespace pc {

void DrawList::sort() {
    std::stable_sort(commands_.begin(), commands_.end(), [](const DrawCommand& a, const DrawCommand& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
}

} // namespace pc
