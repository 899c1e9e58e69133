#pragma once
// An orthographic camera: orthographicSize is half the view's height in world units; aspect
// is width over height. Screen points are pixels of the game view (origin top-left, y down).
#include "platform/core/Vec.h"
#include "platform/data/Registry.h"
#include "platform/scene/Component.h"

namespace pc {

class Camera : public Component {
public:
    float orthographicSize = 5;
    float aspect = 1.5f;
    Color backgroundColor{0.49f, 0.78f, 0.95f, 1};

    // World point under a screen point; the screen z is the depth in front of the camera.
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    // The visible world rectangle.
    Rect viewRect() const;

    static void describe(ClassInfo<Camera>& c);
};

} // namespace pc
