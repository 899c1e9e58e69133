#pragma once
// Replays a frame's draw list on an SDL renderer: clears the target (the letterbox bars stay
// black), fills the view with the camera's background (both left out where an opaque picture
// covers the whole view: only the bars are filled then), then copies each command's texture
// (art at its drawn size, run-time pictures, text labels; plain rectangles are filled, a turned one
// is a stretched white pixel)
// with its colour, flips and rotation. Copies of a texture at its own size are placed on whole
// pixels so they stay sharp.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/ArtForecast.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace pc {

class ArtRasteriser;
class RasterWorker;
class DrawList;
class TextureCache;
class TextCache;
struct AssetInfo;
struct MeshGeometry;
struct Color32;

// One SDL call as the drawer made it (the benchmarks replay these directly): a copy, without a
// texture a filled rectangle, or with `geometry` >= 0 a mesh's triangles, kept in the
// recording's geometry list.
struct SdlCall {
    SDL_Texture* texture = nullptr;
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    float dstX = 0, dstY = 0, dstW = 0, dstH = 0;
    double angle = 0;
    float centerX = 0, centerY = 0;
    int flip = 0;   // SDL_RendererFlip bits
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool blend = true;   // false: an opaque picture drawn opaque is copied, not blended
    int geometry = -1;
};

struct SdlGeometry {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

struct ViewRect {
    int x = 0, y = 0, w = 1, h = 1;
};

// The frame's backdrop: the letterbox bars black and the view in the background colour; with
// `covered` (an opaque picture will cover the whole view) only the bars. Leaves the view as the
// renderer's viewport.
void drawBackdrop(SDL_Renderer* renderer, ViewRect view, const Color32& background, bool covered);

class SdlDrawer {
public:
    // `worker` (RasterWorker.h), when given, makes sizes nobody foresaw away from the frame.
    SdlDrawer(SDL_Renderer* renderer, ArtRasteriser& rasteriser, RasterWorker* worker = nullptr);
    ~SdlDrawer();
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;

    // Draws the list into `view` (pixels of the render target). With `exact` every picture is
    // rasterised at its drawn size before drawing (screenshots).
    void draw(const DrawList& list, ViewRect view, bool exact);
    // Makes the pictures of a forecast (ArtForecast.h) ahead of the scene that draws them.
    void foresee(int scene, const DrawList& forecast, const ArtAlternates& alternates, const DrawList& resting);
    // After the frame is shown: lets the caches forget what was not drawn.
    void endFrame();
    // Frees textures that no loaded scene shows (sorted list of pictures).
    void sweep(const std::vector<const AssetInfo*>& sceneImages);

    TextureCache& textures() { return *textures_; }
    // Whether the last frame drawn left its backdrop out (drawBackdrop's `covered`).
    bool coveredView() const { return covered_; }
    // While set, every copy made is appended to `calls`, and with `geometry` every mesh drawn
    // too (its triangles appended to `geometry`).
    void record(std::vector<SdlCall>* calls, std::vector<SdlGeometry>* geometry = nullptr) {
        record_ = calls;
        recordGeometry_ = geometry;
    }

private:
    void copy(SDL_Texture* t, const SdlCall& call);
    // A plain rectangle in the call's colour, blended only when it is not opaque.
    void fill(const SdlCall& call);
    // A skinned mesh: the picture over its triangles, tinted.
    void drawMesh(SDL_Texture* t, const MeshGeometry& m, Color32 color);
    SDL_Texture* whitePixel();

    SDL_Renderer* renderer_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextCache> text_;
    SDL_Texture* white_ = nullptr;
    std::vector<SdlCall>* record_ = nullptr;
    std::vector<SdlGeometry>* recordGeometry_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<SdlCall> calls_;   // the frame's calls, made after the backdrop (geometry: the mesh's index)
    bool covered_ = false;
};

} // namespace pc
