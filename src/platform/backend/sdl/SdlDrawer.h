#pragma once
// Replays a frame's draw list on an SDL renderer: clears the target (the letterbox bars stay
// black), fills the view with the camera's background (both left out where an opaque picture
// covers the whole view: only the bars are filled then), then copies each command's texture
// (art at its drawn size, run-time pictures, text labels; plain rectangles are filled, a turned one
// is a stretched white pixel)
// with its colour, flips and rotation. Copies of a texture at its own size are placed on whole
// pixels so they stay sharp. Where the target keeps its pixels from frame to frame (a window drawn
// by SDL's software renderer), it can draw only the parts that changed (FrameDiff.h).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend/sdl/SdlCall.h"
#include "platform/render/ArtForecast.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace pc {

class ArtRasteriser;
class FrameDiff;
struct PixelBox;
class RasterWorker;
class DrawList;
class TextureCache;
class TextCache;
struct AssetInfo;
struct MeshGeometry;
struct Color32;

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
    // rasterised at its drawn size before drawing (screenshots). With `hold` a frame with a
    // picture of which no texture is held yet draws nothing and answers false (the worker makes
    // those pictures first; TextureCache::prepare).
    bool draw(const DrawList& list, ViewRect view, bool exact, bool hold = false);
    // Makes the pictures of a forecast (ArtForecast.h) ahead of the scene that draws them.
    void foresee(int scene, const DrawList& forecast, const ArtAlternates& alternates, const DrawList& resting);
    // After the frame is shown: lets the caches forget what was not drawn.
    void endFrame();
    // Frees textures that no loaded scene shows (sorted list of pictures).
    void sweep(const std::vector<const AssetInfo*>& sceneImages);

    // With `on`, draws only the regions where this frame's calls differ from the last frame's and
    // leaves the rest of the target as the last frame left it; off (the default), whole frames.
    void keepUnchangedPixels(bool on);
    // The next frame is drawn whole: the target lost or changed its pixels (a resize, an expose).
    void redrawAll();
    // Pixels of the view the last frame drew: all of it, the regions that changed, or none.
    long long drawnPixels() const { return drawnPixels_; }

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
    void drawMesh(const SdlCall& call);
    void drawCall(const SdlCall& call);
    // The frame's calls clipped to each region, over the background where nothing covers the view.
    void drawRegions(ViewRect view, const Color32& background);
    SDL_Texture* whitePixel();

    SDL_Renderer* renderer_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextCache> text_;
    SDL_Texture* white_ = nullptr;
    std::vector<SdlCall>* record_ = nullptr;
    std::vector<SdlGeometry>* recordGeometry_ = nullptr;
    std::vector<SdlCall> calls_;   // the frame's calls, made after the backdrop (geometry: an index of meshes_)
    std::vector<SdlGeometry> meshes_;   // the frame's meshes' triangles
    bool covered_ = false;
    std::unique_ptr<FrameDiff> diff_;   // with keepUnchangedPixels
    std::vector<PixelBox> regions_;
    long long drawnPixels_ = 0;
};

} // namespace pc
