/*
 * Finds the canvas a UI element belongs to and works out the element's rectangle in screen pixels.
 * World-space elements go through the main camera, while screen-space ones add up their transforms
 * below the canvas and are scaled to the view. Both paths apply size, scale and pivot but no
 * rotation, and give an empty rectangle when there is no canvas or no camera to measure with.
 */
#include "platform/ui/Canvas.h"

#include <array>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneHost.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace pc {

std::span<const std::pair<const char*, CanvasMode>> enumNames(CanvasMode) {
    static const std::array<std::pair<const char*, CanvasMode>, 2> names{{{"screen", CanvasMode::ScreenSpace}, {"world", CanvasMode::WorldSpace}}};
    return names;
}

void Canvas::describe(ClassInfo<Canvas>& c) {
    c.field("renderMode", &Canvas::renderMode).field("sortingOrder", &Canvas::sortingOrder);
}

Canvas* RectTransform::canvas() const {
    for (SceneObject* o = &object(); o; o = o->parent())
        if (auto* c = o->tryGet<Canvas>()) return c;
    return nullptr;
}

Rect RectTransform::screenRect() const {
    Canvas* c = canvas();
    if (!c) return {};
    if (c->renderMode == CanvasMode::WorldSpace) {
        Camera* cam = world().host().mainCamera();
        if (!cam) return {};
        const Vec3 s = transform().lossyScale();
        const float w = size.x * std::abs(s.x), h = size.y * std::abs(s.y);
        const Vec3 p = transform().position();
        // World y points up and screen y down, so a is the top left corner and b the bottom right
        // one, which keeps width and height positive.
        const Vec3 a = cam->worldToScreenPoint({p.x - w * pivot.x, p.y + h * (1 - pivot.y), p.z});
        const Vec3 b = cam->worldToScreenPoint({p.x + w * (1 - pivot.x), p.y - h * pivot.y, p.z});
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    // Offsets in reference pixels from the canvas origin, through the transforms between.
    const Transform& root = c->transform();
    Vec3 p = transform().localPosition();
    Vec3 scale = transform().localScale();
    // Stops before the canvas's own transform, whose position and scale take no part. An x of 10
    // under a parent at 100 with scale 2 becomes 10 * 2 + 100 = 120.
    for (const Transform* t = transform().parent(); t && t != &root; t = t->parent()) {
        const Vec3 s = t->localScale();
        p = {p.x * s.x + t->localPosition().x, p.y * s.y + t->localPosition().y, p.z};
        scale = {scale.x * s.x, scale.y * s.y, scale.z * s.z};
    }
    const Screen& screen = service<Screen>();
    // The width alone sets the scale, for both axes. In a 960x640 view k is 0.5, so a
    // centred-pivot 100x100 element at (200, 100) has its pivot at (580, 270) and the rectangle
    // {555, 245, 50, 50}.
    const float k = float(screen.width()) / Canvas::kReferenceWidth;
    const float w = size.x * std::abs(scale.x) * k, h = size.y * std::abs(scale.y) * k;
    const float cx = float(screen.width()) * 0.5f + p.x * k;
    const float cy = float(screen.height()) * 0.5f - p.y * k;
    return {cx - w * pivot.x, cy - h * (1 - pivot.y), w, h};
}

void RectTransform::describe(ClassInfo<RectTransform>& c) {
    c.field("size", &RectTransform::size, &checkRectSize).field("pivot", &RectTransform::pivot);
}

} // namespace pc
