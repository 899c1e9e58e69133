#pragma once
// Draws a sprite at its object's transform: colour tint, sorting order (higher draws on top),
// flips, and a sized draw mode whose width and height are set directly (progress bars).
#include <span>
#include <utility>

#include "platform/core/Vec.h"
#include "platform/data/Assets.h"
#include "platform/data/Registry.h"
#include "platform/scene/Component.h"

namespace pc {

enum class SpriteDrawMode { Simple, Sized };
std::span<const std::pair<const char*, SpriteDrawMode>> enumNames(SpriteDrawMode);

class Renderer : public Component {
public:
    int sortingOrder = 0;
};

class SpriteRenderer : public Renderer {
public:
    Sprite sprite;
    Color color{1, 1, 1, 1};
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vec2 size{-1, -1};      // world units in sized mode; negative: the sprite's own size
    Vec2 pivot{0.5f, 0.5f}; // where the transform sits inside the picture (0..1, y up)
    bool aboveUi = false;   // drawn over every UI canvas (a hint pointing at buttons)

    // The drawn size in world units before the transform's scale.
    Vec2 drawSize() const;
    void setSize(Vec2 s) { size = s; }
    // World-space axis-aligned bounds of the drawn picture (rotation ignored).
    Rect worldBounds() const;

    static void describe(ClassInfo<SpriteRenderer>& c);
};

// Colour channel for tweens of a sprite renderer's colour.
struct TweenChannel;
TweenChannel colorChannel(SpriteRenderer& r);

} // namespace pc
