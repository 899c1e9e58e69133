/*
 * Works out how large a sprite is drawn and, from that size, which world rectangle it covers,
 * afresh on each call from the current fields and transform.
 */
#include "platform/render/SpriteRenderer.h"

#include <array>

#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenRunner.h"

namespace pc {

std::span<const std::pair<const char*, SpriteDrawMode>> enumNames(SpriteDrawMode) {
    static const std::array<std::pair<const char*, SpriteDrawMode>, 2> names{{{"simple", SpriteDrawMode::Simple}, {"sized", SpriteDrawMode::Sized}}};
    return names;
}

Vec2 SpriteRenderer::drawSize() const {
    // Zero counts as a set size (an empty progress bar); one negative side is enough to fall back
    // to the sprite's own size.
    if (drawMode == SpriteDrawMode::Sized && size.x >= 0 && size.y >= 0) return size;
    return sprite.worldSize();
}

Rect SpriteRenderer::worldBounds() const {
    const Vec2 s = drawSize();
    const Vec3 scale = transform().lossyScale();
    const float w = s.x * std::abs(scale.x), h = s.y * std::abs(scale.y);
    const Vec3 p = transform().position();
    // A negative scale mirrors the picture around its pivot. With width 1, pivot.x 0.25 and
    // scale.x -2, w is 2 and px 0.75, so the rectangle runs from p.x - 1.5 to p.x + 0.5.
    const float px = scale.x < 0 ? 1 - pivot.x : pivot.x;
    const float py = scale.y < 0 ? 1 - pivot.y : pivot.y;
    return {p.x - w * px, p.y - h * py, w, h};
}

void SpriteRenderer::describe(ClassInfo<SpriteRenderer>& c) {
    c.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .field("drawMode", &SpriteRenderer::drawMode)
        .field("size", &SpriteRenderer::size, &checkSpriteSize)
        .field("pivot", &SpriteRenderer::pivot)
        .field("aboveUi", &SpriteRenderer::aboveUi);
}

TweenChannel colorChannel(SpriteRenderer& r) { return colorChannelOf(r); }

} // namespace pc
