#pragma once
// An SVG picture rasterised a band of rows at a time from a single parse: nanosvg fills a
// picture scanline by scanline, so a band comes out as those rows of the whole picture do.
// The browser's main loop, which has no thread to rasterise on, spreads a large picture over
// several frames this way (RasterWorker.h).
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;
struct NSVGimage;
struct NSVGrasterizer;

namespace pc {

class SvgBands {
public:
    // The picture whose text is `svg`, its view box stretched to w x h pixels, in an SDL pixel
    // format of 32 bits (each band converted as it is drawn). failed() when the text does not
    // parse or there is no room for the picture.
    SvgBands(const std::string& svg, int w, int h, uint32_t format);
    ~SvgBands();
    SvgBands(const SvgBands&) = delete;
    SvgBands& operator=(const SvgBands&) = delete;

    bool failed() const { return !surface_; }
    bool done() const { return failed() || row_ >= h_; }
    int width() const { return w_; }
    int rowsDone() const { return row_; }
    // Draws the next `rows` rows (fewer at the bottom, at least one).
    void drawRows(int rows);
    // The finished picture, straight alpha, in the format asked for; the caller frees it. Null
    // while unfinished or when it failed.
    SDL_Surface* take();

private:
    int w_, h_, row_ = 0;
    NSVGimage* image_ = nullptr;
    NSVGrasterizer* rasterizer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    std::vector<unsigned char> band_;   // a band in nanosvg's bytes R, G, B, A, when the format is another
};

} // namespace pc
