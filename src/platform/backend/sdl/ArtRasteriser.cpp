#include "platform/backend/sdl/ArtRasteriser.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <exception>
#include <mutex>
#include <new>
#include <sstream>
#include <system_error>
#include <thread>

#include "platform/backend/sdl/RasterDiskCache.h"
#include "platform/core/Threads.h"
#include "platform/core/Log.h"
#include "platform/core/MemoryRoom.h"

namespace pc {
namespace {

// SDL names the packed 32-bit value from its high byte down, so on a little-endian machine
// ABGR8888 lies in memory as the bytes R, G, B, A.
static_assert(RasterJob::kRgbaBytes == SDL_PIXELFORMAT_ABGR8888);

// Strips of about this many pixels: nanosvg walks every row of the target for every shape,
// so rows rasterise independently and strips share the work evenly enough.
constexpr long kStripPixels = 320 * 1024;
// Each strip parses the whole SVG text again, so more strips also mean more repeated work.
constexpr int kMaxStrips = 8;

bool isSvg(const std::string& file) {
    return file.size() > 4 && (file.compare(file.size() - 4, 4, ".svg") == 0 || file.compare(file.size() - 4, 4, ".SVG") == 0);
}

bool readText(const std::string& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Returns a new surface of exactly w by h that the caller must free, or null if a step fails. The
// conversion comes before the stretch because SDL_SoftStretchLinear needs both surfaces in the
// same format.
SDL_Surface* decodeScaled(const std::string& file, int w, int h, uint32_t format) {
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, format, 0);
    SDL_FreeSurface(raw);
    if (!rgba || (rgba->w == w && rgba->h == h)) return rgba;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    if (out && SDL_SoftStretchLinear(rgba, nullptr, out, nullptr) != 0) SDL_FreeSurface(out), out = nullptr;
    SDL_FreeSurface(rgba);
    return out;
}

// SDL_image's SVG rasteriser does not check all of its allocations, so running out of memory
// inside it crashes: it only starts when a generous share of what it may take is free.
bool roomToRasterise(size_t svgBytes, int width, int rows) {
    return memoryRoomFor(svgBytes * 16 + size_t(width) * size_t(rows) * 8 + (4u << 20));
}

// The processors this process may run on (taskset, a container's cpuset), not the machine's.
size_t usableProcessors() {
    if (!kThreadsAvailable) return 1;
#if defined(CPU_COUNT) && !defined(PUPPY_NO_THREADS)
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return size_t(std::max(1, CPU_COUNT(&set)));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

// Runs f(i) for i in [0, n) on up to `limit` threads (0: one a usable processor, at most 8).
template <class F>
void parallelFor(size_t n, size_t limit, F&& f) {
    const size_t threads = std::min<size_t>({n, limit ? limit : usableProcessors(), 8});
    if (!kThreadsAvailable || threads <= 1) {
        for (size_t i = 0; i < n; ++i) f(i);
        return;
    }
    std::atomic<size_t> next{0};
    // What one thread throws (out of memory) ends the loop and is thrown again on the caller's.
    std::exception_ptr failure;
    std::mutex failureMutex;
    auto work = [&] {
        try {
            for (size_t i; (i = next++) < n;) f(i);
        } catch (...) {
            std::lock_guard lock(failureMutex);
            if (!failure) failure = std::current_exception();
            next = n;
        }
    };
    std::vector<std::thread> pool;
    try {
        pool.reserve(threads);   // growing the vector under running threads could throw past their join
        for (size_t t = 0; t < threads; ++t) pool.emplace_back(work);
    } catch (const std::exception&) {
        // No room for another thread (a memory limit): the ones that started share the work.
    }
    if (pool.empty()) work();
    for (auto& t : pool) t.join();
    if (failure) std::rethrow_exception(failure);
}

// The root element's opening tag: svg[open, close) is "<svg ... " without its '>'.
bool rootTag(const std::string& svg, size_t& open, size_t& close) {
    open = svg.find("<svg");
    close = open == std::string::npos ? open : svg.find('>', open);
    return close != std::string::npos;
}

// Where ` name="..."` (or with single quotes) sits in a tag: [begin, end) from the space before
// the name to after the closing quote, and the value's bounds.
bool findAttribute(const std::string& tag, const char* name, size_t& begin, size_t& end, size_t& valueBegin, size_t& valueEnd) {
    const size_t n = std::strlen(name);
    for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
        // The space test keeps "width" from matching inside "stroke-width", and ensures that begin
        // = at - 1 is a real position. For <svg width="40" the name is at 5, giving [4, 15) for
        // the attribute and [12, 14) for the value.
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
        size_t p = at + n;
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (p >= tag.size() || tag[p] != '=') continue;
        ++p;
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
        const size_t q = tag.find(tag[p], p + 1);
        if (q == std::string::npos) return false;
        begin = at - 1, end = q + 1, valueBegin = p + 1, valueEnd = q;
        return true;
    }
    return false;
}

bool attribute(const std::string& tag, const char* name, std::string& value) {
    size_t b, e, vb, ve;
    if (!findAttribute(tag, name, b, e, vb, ve)) return false;
    value = tag.substr(vb, ve - vb);
    return true;
}

// Loops until no match is left, so a repeated attribute goes too. The space before the name is
// erased with it, and the one before the next attribute stays.
void removeAttribute(std::string& tag, const char* name) {
    size_t b, e, vb, ve;
    while (findAttribute(tag, name, b, e, vb, ve)) tag.erase(b, e - b);
}

// One piece of work: rows [row0, row1) of a job's picture.
struct Task {
    size_t job;
    int row0, row1;
};

} // namespace

// Returns a copy of the SVG whose root is outW by outH pixels and shows only the given rectangle
// in user units, or an empty string without a root tag. The old attributes are removed first so
// none appears twice, and "none" lets the rectangle fill the output without bars.
std::string svgWithViewport(const std::string& svg, int outW, int outH, double vx, double vy, double vw, double vh) {
    size_t open = 0, close = 0;
    if (!rootTag(svg, open, close)) return {};
    std::string tag = svg.substr(open, close - open);
    for (const char* name : {"width", "height", "viewBox", "preserveAspectRatio"}) removeAttribute(tag, name);
    // In a "<svg ... />" root the slash is the last character of the tag, so it is taken off here
    // and put back after the new attributes.
    const bool selfClosing = !tag.empty() && tag.back() == '/';
    if (selfClosing) tag.pop_back();
    char attrs[200];
    std::snprintf(attrs, sizeof attrs, " width=\"%d\" height=\"%d\" viewBox=\"%.6f %.6f %.6f %.6f\" preserveAspectRatio=\"none\"%s", outW,
                  outH, vx, vy, vw, vh, selfClosing ? "/" : "");
    return svg.substr(0, open) + tag + attrs + svg.substr(close);
}

// Gives x, y, width and height in user units. Without a viewBox the box starts at 0, 0 and takes
// the root's width and height, where atof stops at a unit: "48px" gives 48. An empty or negative
// size counts as failure.
bool svgViewBox(const std::string& svg, double box[4]) {
    size_t open = 0, close = 0;
    if (!rootTag(svg, open, close)) return false;
    const std::string tag = svg.substr(open, close - open);
    std::string v;
    if (attribute(tag, "viewBox", v)) {
        const char* p = v.c_str();
        for (int i = 0; i < 4; ++i) {
            while (*p == ' ' || *p == ',' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
            char* end = nullptr;
            box[i] = std::strtod(p, &end);
            // No number was found here, so a viewBox with only three values is refused.
            if (end == p) return false;
            p = end;
        }
        return box[2] > 0 && box[3] > 0;
    }
    std::string w, h;
    if (!attribute(tag, "width", w) || !attribute(tag, "height", h)) return false;
    box[0] = box[1] = 0;
    box[2] = std::atof(w.c_str());
    box[3] = std::atof(h.c_str());
    return box[2] > 0 && box[3] > 0;
}

ArtRasteriser::ArtRasteriser(const std::string& cacheFolder, const std::string& contentRoot)
    : disk_(cacheFolder.empty() ? nullptr : std::make_unique<RasterDiskCache>(cacheFolder, RasterDiskCache::kDefaultMaxBytes, contentRoot)) {}

void logArtCounts(const ArtRasteriser* r) {
    const int made = r ? r->rasterisedCount() : 0, read = r ? r->fromDiskCount() : 0;
    Log::debug("art: " + std::to_string(made) + " pictures rasterised, " + std::to_string(read) + " from the disk cache");
}

ArtRasteriser::~ArtRasteriser() = default;

std::pair<int, int> ArtRasteriser::cachedSizeNear(const std::string& file, int w, int h, uint32_t format, double tolerance) {
    return disk_ ? disk_->nearSize(file, w, h, format, tolerance) : std::pair<int, int>{0, 0};
}

SDL_Surface* ArtRasteriser::rasterise(const std::string& file, int width, int height, uint32_t format) {
    std::vector<RasterJob> jobs{{file, width, height, format, nullptr}};
    run(jobs);
    return jobs[0].result;
}

void ArtRasteriser::run(std::vector<RasterJob>& jobs, size_t threads) {
    try {
        runJobs(jobs, threads);
    } catch (const std::exception& e) {
        // Out of memory, say: what was made is kept, the rest stays unmade (drawn without art).
        Log::error(std::string("cannot rasterise art: ") + e.what());
    }
}

void ArtRasteriser::runJobs(std::vector<RasterJob>& jobs, size_t threads) {
    for (auto& j : jobs) j.result = nullptr;
    if (disk_) {
        parallelFor(jobs.size(), threads, [&](size_t i) {
            RasterJob& j = jobs[i];
            if (j.width > 0 && j.height > 0) j.result = disk_->load(j.file, j.width, j.height, j.format);
        });
        for (auto& j : jobs) fromDisk_ += j.result ? 1 : 0;
    }

    struct Source {
        std::string svg;
        double box[4] = {0, 0, 0, 0};
        bool made = false;
        std::atomic<bool> failed{false};
    };
    std::vector<Source> sources(jobs.size());
    std::vector<Task> tasks;
    for (size_t i = 0; i < jobs.size(); ++i) {
        RasterJob& j = jobs[i];
        if (j.result || j.width <= 0 || j.height <= 0) continue;
        Source& s = sources[i];
        s.made = true;
        if (!isSvg(j.file)) {
            tasks.push_back({i, 0, j.height});
            continue;
        }
        if (!readText(j.file, s.svg) || !svgViewBox(s.svg, s.box)) {
            Log::error("cannot read the SVG picture " + j.file);
            s.failed = true;
            continue;
        }
        j.result = SDL_CreateRGBSurfaceWithFormat(0, j.width, j.height, 32, j.format);
        if (!j.result) {
            s.failed = true;
            continue;
        }
        const long pixels = long(j.width) * j.height;
        const int strips = int(std::clamp<long>(pixels / kStripPixels, 1, std::min(kMaxStrips, j.height)));
        for (int k = 0; k < strips; ++k) tasks.push_back({i, j.height * k / strips, j.height * (k + 1) / strips});
    }

    parallelFor(tasks.size(), threads, [&](size_t n) {
        const Task& t = tasks[n];
        RasterJob& j = jobs[t.job];
        Source& s = sources[t.job];
        if (s.svg.empty()) {
            j.result = decodeScaled(j.file, j.width, j.height, j.format);
            if (!j.result) s.failed = true;
            return;
        }
        const int rows = t.row1 - t.row0;
        const double rowUnits = s.box[3] / j.height;
        const std::string text = svgWithViewport(s.svg, j.width, rows, s.box[0], s.box[1] + t.row0 * rowUnits, s.box[2], rows * rowUnits);
        if (!roomToRasterise(text.size(), j.width, rows)) {
            s.failed = true;
            return;
        }
        SDL_RWops* rw = SDL_RWFromConstMem(text.data(), int(text.size()));
        SDL_Surface* part = rw ? IMG_LoadSizedSVG_RW(rw, j.width, rows) : nullptr;
        if (rw) SDL_RWclose(rw);
        auto* dst = static_cast<unsigned char*>(j.result->pixels) + size_t(t.row0) * size_t(j.result->pitch);
        if (!part || part->w != j.width || part->h != rows ||
            SDL_ConvertPixels(j.width, rows, part->format->format, part->pixels, part->pitch, j.format, dst, j.result->pitch) != 0)
            s.failed = true;
        if (part) SDL_FreeSurface(part);
    });

    std::vector<size_t> made;
    for (size_t i = 0; i < jobs.size(); ++i) {
        RasterJob& j = jobs[i];
        if (!sources[i].made) continue;
        if (sources[i].failed) {
            Log::error("cannot rasterise " + j.file + " at " + std::to_string(j.width) + "x" + std::to_string(j.height));
            if (j.result) SDL_FreeSurface(j.result);
            j.result = nullptr;
            continue;
        }
        ++rasterised_;
        made.push_back(i);
        // Which sizes had to be made, not read: a second run with the same cache makes none.
        if (Log::debugEnabled()) Log::debug("art: rasterised " + j.file + " at " + std::to_string(j.width) + "x" + std::to_string(j.height));
    }
    // Packing the pixels for the disk is the slow part of keeping them: on the same threads.
    if (disk_) parallelFor(made.size(), threads, [&](size_t k) { disk_->store(jobs[made[k]].file, jobs[made[k]].result); });
}

} // namespace pc
