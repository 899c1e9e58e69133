#pragma once
// Turns art files into RGBA pictures at the pixel size they are drawn. An SVG goes through
// SDL2_image (nanosvg) with its root's view box rewritten so the picture fills exactly w x h;
// a large one is cut into row strips rasterised on several threads at once. Other formats are
// decoded and, when their size differs, scaled with linear filtering. Results go through the
// disk cache when there is one, so a picture is rasterised once per size and source version.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct SDL_Surface;

namespace pc {

class RasterDiskCache;
class SvgBands;

struct RasterJob {
    std::string file;                // absolute path
    int width = 0, height = 0;       // pixels wanted
    uint32_t format = kRgbaBytes;    // SDL pixel format of the result (32 bits a pixel)
    SDL_Surface* result = nullptr;   // straight alpha; the caller frees it
    const void* owner = nullptr;     // the caller's own, carried along

    static constexpr uint32_t kRgbaBytes = 0x16762004;   // SDL_PIXELFORMAT_ABGR8888: bytes R, G, B, A
};

class ArtRasteriser {
public:
    // An empty folder means no disk cache; `contentRoot` is the content folder drawn from (its
    // cache entries are trimmed last).
    explicit ArtRasteriser(const std::string& cacheFolder = {}, const std::string& contentRoot = {});
    ~ArtRasteriser();

    // Fills every job's result, sharing the work among threads; a failure is logged and
    // leaves the result null. Safe to call from several threads at once.
    // `threads` 0: one a processor this process may use, at most 8.
    void run(std::vector<RasterJob>& jobs, size_t threads = 0);
    SDL_Surface* rasterise(const std::string& file, int width, int height, uint32_t format = RasterJob::kRgbaBytes);

    // A picture made a band of rows at a time on the caller's thread (the browser's main loop,
    // RasterWorker.h). startBands() reads the disk cache, or makes a picture that is not an SVG
    // whole: true when the job is finished so (its result set, null when it failed); else
    // `bands` holds the picture to draw, and finishBands() sets the result once it is done.
    bool startBands(RasterJob& job, std::unique_ptr<SvgBands>& bands);
    void finishBands(RasterJob& job, SvgBands& bands);

    // A size of `file` the disk cache holds within `tolerance` (a fraction of each side) of
    // w x h, the nearest; {0, 0} when none (or no disk cache).
    std::pair<int, int> cachedSizeNear(const std::string& file, int w, int h, uint32_t format, double tolerance);

    // Whether what is made is kept on disk for later runs.
    bool keepsOnDisk() const { return disk_ != nullptr; }
    // Pictures made from their source, and read from the disk cache, since the start.
    int rasterisedCount() const { return rasterised_; }
    int fromDiskCount() const { return fromDisk_; }

private:
    void runJobs(std::vector<RasterJob>& jobs, size_t threads);
    std::unique_ptr<RasterDiskCache> disk_;
    std::atomic<int> rasterised_{0}, fromDisk_{0};
};

// "art: N pictures rasterised, M from the disk cache" at debug level (null: nothing drawn).
void logArtCounts(const ArtRasteriser* rasteriser);

// The SVG text with its root rewritten to show the view-box area (vx, vy, vw, vh) stretched
// to outW x outH pixels; "" when the text has no <svg> root.
std::string svgWithViewport(const std::string& svg, int outW, int outH, double vx, double vy, double vw, double vh);
// The root's view box, else 0 0 width height; false when neither is there.
bool svgViewBox(const std::string& svg, double box[4]);

} // namespace pc
