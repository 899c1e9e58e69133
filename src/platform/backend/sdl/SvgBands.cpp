#include "platform/backend/sdl/SvgBands.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <utility>
#include <vector>

// nanosvg, as SDL2_image builds it for its own SVG loader: the same parser and rasteriser, so a
// picture made in bands matches one SDL2_image made whole. Its functions stay in this file.
#define NSVG_EXPORT static
#define NANOSVG_IMPLEMENTATION
#include <nanosvg/nanosvg.h>
#define NANOSVGRAST_IMPLEMENTATION
#include <nanosvg/nanosvgrast.h>

#include "platform/backend/sdl/ArtRasteriser.h"

namespace pc {

SvgBands::SvgBands(const std::string& svg, int w, int h, uint32_t format) : w_(w), h_(h) {
    double box[4];
    if (w <= 0 || h <= 0 || !svgViewBox(svg, box)) return;
    std::string text = svgWithViewport(svg, w, h, box[0], box[1], box[2], box[3]);
    std::vector<char> parsed(text.begin(), text.end());   // nanosvg cuts its input up as it parses
    parsed.push_back('\0');
    image_ = nsvgParse(parsed.data(), "px", 96.0f);   // SDL2_image's units and density
    if (!image_ || image_->width <= 0 || image_->height <= 0) return;
    rasterizer_ = nsvgCreateRasterizer();
    if (rasterizer_) surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
}

SvgBands::~SvgBands() {
    if (surface_) SDL_FreeSurface(surface_);
    if (rasterizer_) nsvgDeleteRasterizer(rasterizer_);
    if (image_) nsvgDelete(image_);
}

void SvgBands::drawRows(int rows) {
    if (done()) return;
    rows = std::clamp(rows, 1, h_ - row_);
    // The band's rows are the picture's rows shifted up to the top of the band.
    auto* into = static_cast<unsigned char*>(surface_->pixels) + size_t(row_) * size_t(surface_->pitch);
    const bool direct = surface_->format->format == RasterJob::kRgbaBytes;
    if (!direct) band_.resize(size_t(w_) * 4 * size_t(rows));
    unsigned char* dst = direct ? into : band_.data();
    const int pitch = direct ? surface_->pitch : w_ * 4;
    // Only the shapes that reach the band are drawn: each shape drawn costs its whole outline,
    // wherever its rows lie. Their list is relinked for the call and restored after it.
    NSVGshape* all = image_->shapes;
    NSVGshape* first = nullptr;
    NSVGshape** link = &first;
    std::vector<std::pair<NSVGshape*, NSVGshape*>> links;   // each shape's own next
    for (NSVGshape* shape = all; shape; shape = shape->next) links.emplace_back(shape, shape->next);
    const float top = float(row_), bottom = float(row_ + rows);
    for (auto [shape, next] : links) {
        // A stroke reaches past the outline by up to its width at a mitred corner; one pixel more for the edge's blend.
        const float reach = shape->strokeWidth * std::max(1.0f, shape->miterLimit) + 2.0f;
        if (shape->bounds[1] - reach > bottom || shape->bounds[3] + reach < top) continue;
        *link = shape;
        link = &shape->next;
    }
    *link = nullptr;
    image_->shapes = first;
    nsvgRasterize(rasterizer_, image_, 0, -top, 1.0f, dst, w_, rows, pitch);
    image_->shapes = all;
    for (auto [shape, next] : links) shape->next = next;
    if (!direct && SDL_ConvertPixels(w_, rows, RasterJob::kRgbaBytes, dst, pitch, surface_->format->format, into, surface_->pitch) != 0) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;   // failed()
        return;
    }
    row_ += rows;
}

SDL_Surface* SvgBands::take() {
    if (failed() || row_ < h_) return nullptr;
    return std::exchange(surface_, nullptr);
}

} // namespace pc
