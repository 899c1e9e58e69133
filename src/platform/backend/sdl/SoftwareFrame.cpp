/*
 * Draws a DrawList through an SdlDrawer into a surface in memory, which savePng() then writes out.
 * The constructor builds surface, renderer and drawer in that order, each needing the one before;
 * if one of the first two fails, ok() is false and draw() does nothing.
 */
#include "platform/backend/sdl/SoftwareFrame.h"

#include <SDL2/SDL.h>

#include "platform/backend/sdl/ArtRasteriser.h"
#include "platform/backend/sdl/PngWriter.h"
#include "platform/backend/sdl/SdlDrawer.h"
#include "platform/core/Log.h"

namespace pc {

SoftwareFrame::SoftwareFrame(int width, int height, const std::string& artCacheFolder, const std::string& contentRoot)
    : width_(width), height_(height), rasteriser_(std::make_unique<ArtRasteriser>(artCacheFolder, contentRoot)) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Log::error(std::string("cannot make a software renderer: ") + SDL_GetError());
        return;
    }
    drawer_ = std::make_unique<SdlDrawer>(renderer_, *rasteriser_);
}

SoftwareFrame::~SoftwareFrame() {
    // The drawer goes first because it works on the renderer, and the renderer goes before the
    // surface it draws into.
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareFrame::draw(const DrawList& list, bool exact) { draw(list, ViewRect{0, 0, width_, height_}, exact); }

void SoftwareFrame::draw(const DrawList& list, const ViewRect& view, bool exact) {
    if (!renderer_) return;
    drawer_->draw(list, view, exact);
    // SDL may queue draw calls; presenting carries them out, so the surface holds the whole frame
    // when draw() returns.
    SDL_RenderPresent(renderer_);
    drawer_->endFrame();
}

bool SoftwareFrame::savePng(const std::string& file, std::string& error) const {
    return writePngFast(surface_, file, error);
}

} // namespace pc
