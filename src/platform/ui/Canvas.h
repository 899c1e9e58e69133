#pragma once
// UI canvases and rectangles. A screen-space canvas is measured in reference pixels of
// 1920x1280 scaled to the game view, its origin at the view's centre, y up; its elements'
// transforms are pixel offsets from their parents. A world-space canvas is an ordinary object
// in the world (its transform's scale turns pixels into world units) and moves with the camera.
#include <span>
#include <utility>

#include "platform/core/Vec.h"
#include "platform/data/Registry.h"
#include "platform/scene/Component.h"

namespace pc {

enum class CanvasMode { ScreenSpace, WorldSpace };
std::span<const std::pair<const char*, CanvasMode>> enumNames(CanvasMode);

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1920, kReferenceHeight = 1280;
    CanvasMode renderMode = CanvasMode::ScreenSpace;
    int sortingOrder = 0;   // canvases draw over sprites, higher orders on top

    static void describe(ClassInfo<Canvas>& c);
};

class RectTransform : public Component {
public:
    Vec2 size{100, 100};     // reference pixels
    Vec2 pivot{0.5f, 0.5f};

    // The canvas this element belongs to (nearest ancestor with one), or nullptr.
    Canvas* canvas() const;
    // Rectangle in screen pixels of the game view (origin top-left, y down).
    Rect screenRect() const;

    static void describe(ClassInfo<RectTransform>& c);
};

} // namespace pc
