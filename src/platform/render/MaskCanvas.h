#pragma once
// A paintable overlay: an RGBA image on a quad at its object's transform, painted with a
// round brush. While the finger is down, the canvas paints where its followed object stands,
// if that point lies over a surface of its paint layer: an enabled MeshCollider, on an active
// object, whose layer is the canvas's paint layer (switching a surface's collider off removes
// it). A fully transparent paint colour erases (the pixels keep their colour and lose their
// alpha). The canvas keeps a copy of the image it started with: restoreImage() puts it back,
// makeImageTransparent() clears every pixel's alpha. The image's version changes only when
// a pixel did, so the texture is uploaded again only then.
//
// The start image is decoded from an SVG or PNG asset at the canvas's resolution by the engine's
// picture decoder (on the desktop through the art pipeline and its disk cache), and kept for the
// process, so a scene loaded again only copies it; without one the canvas draws a layer of soap
// bubbles of its own.
#include <string>
#include <vector>

#include "platform/core/Vec.h"
#include "platform/data/FieldCodec.h"
#include "platform/data/Registry.h"
#include "platform/render/DrawList.h"
#include "platform/render/DrawSource.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class MeshCollider;

// An 8-bit colour in scene data: [r, g, b, a], each 0..255.
template <>
struct FieldCodec<Color32> : CodecBase<Color32> {
    static const char* typeName() { return "Color32"; }
    static bool read(const DataNode& n, Color32& out, BindContext& ctx);
};

class MaskCanvas : public Behaviour, public DrawSource {
public:
    Sprite image;                   // start image; none: bubbles drawn by the canvas
    Vec2 size{-1, -1};              // quad in world units before scale; negative: the image's size
    float pixelsPerUnit = 64;       // canvas resolution, pixels per world unit of the quad
    float brushRadius = 0.35f;      // world units
    Color32 paintColor{0, 0, 0, 0}; // what the brush paints; alpha 0 erases
    SceneObject* followed = nullptr;
    std::string paintLayer = "Default";
    int sortingOrder = 0;
    Color tint{1, 1, 1, 1};

    void setFollowed(SceneObject* o) { followed = o; }
    void setPaintColor(Color32 c) { paintColor = c; }
    // Every pixel keeps its colour and gets alpha 0.
    void makeImageTransparent();
    // The start image is copied back.
    void restoreImage();

    // Paints one dab of the brush at a world point (no surface test). True if a pixel changed.
    bool paintAt(Vec2 world);
    // The paint surfaces now: enabled MeshColliders of the paint layer on active objects.
    std::vector<const MeshCollider*> surfaces() const;
    const PixelImage& pixels() const { return image_; }
    const PixelImage& startImage() const { return start_; }
    Vec2 quadSize() const;

    void onCreate() override;
    void onUpdate() override;
    void addDrawCommands(DrawList& list, const Camera& camera, const Screen& screen) const override;

    static void describe(ClassInfo<MaskCanvas>& c);

private:
    void build();
    bool decodeStartPicture(int w, int h);
    bool overSurface(Vec2 world) const;
    bool dab(float cx, float cy, float radius);
    bool dabAt(Vec2 world);

    PixelImage image_;
    PixelImage start_;
    bool built_ = false;
    bool stroking_ = false;   // painted last frame: the next dab joins it with a line
    Vec2 last_;
};

} // namespace pc
