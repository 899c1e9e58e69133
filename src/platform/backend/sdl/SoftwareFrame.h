#pragma once
// Frames drawn with SDL's software renderer on a surface in memory: headless screenshots,
// tests and benchmarks. No display and no video driver are involved.
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_Renderer;

namespace pc {

class ArtRasteriser;
class DrawList;
class SdlDrawer;
struct ViewRect;
struct AssetInfo;

class SoftwareFrame {
public:
    // An empty cache folder means the art is rasterised every run; `contentRoot` is the
    // content folder the art comes from.
    SoftwareFrame(int width, int height, const std::string& artCacheFolder, const std::string& contentRoot = {});
    ~SoftwareFrame();
    SoftwareFrame(const SoftwareFrame&) = delete;
    SoftwareFrame& operator=(const SoftwareFrame&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    // Draws the list over the whole surface; `exact` rasterises every picture at its drawn size.
    void draw(const DrawList& list, bool exact = true);
    // Draws the list into `view` of the surface; the rest stays black (letterbox bars).
    void draw(const DrawList& list, const ViewRect& view, bool exact);
    bool savePng(const std::string& file, std::string& error) const;

    SDL_Surface* surface() const { return surface_; }
    SDL_Renderer* renderer() const { return renderer_; }
    SdlDrawer& drawer() { return *drawer_; }
    ArtRasteriser& rasteriser() { return *rasteriser_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<ArtRasteriser> rasteriser_;
    std::unique_ptr<SdlDrawer> drawer_;
};

} // namespace pc
