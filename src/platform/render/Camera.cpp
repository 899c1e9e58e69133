/*
 * Converts between world units and game-view pixels. Both directions use the camera's position and
 * half extents but not its rotation, and each undoes the other, depth included, so a change to one
 * formula needs the matching change in the other.
 */
#include "platform/render/Camera.h"

#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"

namespace pc {

Vec3 Camera::screenToWorldPoint(Vec3 s) const {
    const Screen& screen = service<Screen>();
    const float W = float(screen.width()), H = float(screen.height());
    const Vec3 c = transform().position();
    const float halfH = orthographicSize, halfW = orthographicSize * aspect;
    // With size 5, aspect 1.5 and a 900 by 600 view, pixel (900, 0) lies 7.5 units right of the
    // camera and 5 above it.
    return {c.x + (s.x / W - 0.5f) * 2 * halfW, c.y + (0.5f - s.y / H) * 2 * halfH, c.z + s.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 w) const {
    const Screen& screen = service<Screen>();
    const float W = float(screen.width()), H = float(screen.height());
    const Vec3 c = transform().position();
    const float halfH = orthographicSize, halfW = orthographicSize * aspect;
    return {((w.x - c.x) / (2 * halfW) + 0.5f) * W, (0.5f - (w.y - c.y) / (2 * halfH)) * H, w.z - c.z};
}

Rect Camera::viewRect() const {
    const Vec3 c = transform().position();
    const float halfH = orthographicSize, halfW = orthographicSize * aspect;
    return {c.x - halfW, c.y - halfH, 2 * halfW, 2 * halfH};
}

void Camera::describe(ClassInfo<Camera>& c) {
    c.field("orthographicSize", &Camera::orthographicSize)
        .field("aspect", &Camera::aspect)
        .field("backgroundColor", &Camera::backgroundColor);
}

} // namespace pc
