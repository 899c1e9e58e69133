#pragma once
// Whether the primary pointer (mouse button 0, which the first finger drives, or a touch) went
// down in this frame, and where on the screen.
#include "platform/input/Input.h"

namespace pc {

inline bool pointerWentDown(const Input& input, Vec2& where) {
    if (input.mouseButtonDown(0)) {
        where = input.mousePosition();
        return true;
    }
    for (int i = 0; i < input.touchCount(); ++i)
        if (input.touch(i).phase == TouchPhase::Began) {
            where = input.touch(i).position;
            return true;
        }
    return false;
}

inline bool pointerWentDown(const Input& input) {
    Vec2 ignored;
    return pointerWentDown(input, ignored);
}

} // namespace pc
