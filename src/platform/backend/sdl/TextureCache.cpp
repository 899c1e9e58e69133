#include "platform/backend/sdl/TextureCache.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/backend/sdl/ArtRasteriser.h"
#include "platform/backend/sdl/RasterWorker.h"
#include "platform/backend/sdl/Stopwatch.h"
#include "platform/backend/sdl/TextureStamp.h"
#include "platform/core/Log.h"
#include "platform/data/Assets.h"
#include "platform/render/DrawList.h"

namespace pc {
namespace {

// Pixels a frame may spend on textures that are not strictly needed (a settled size).
constexpr long kOptionalPixelsPerFrame = 1 << 20;
// Nothing of a picture shows below this many pixels a side (a bowl about to pop in): resting
// there it is drawn from the texture it has.
constexpr int kTinySide = 4;

// How near a size of a fast-growing picture's chain (growthSize) the disk cache holds may be.
constexpr double kChainTolerance = 0.07;

// How near a size the disk cache holds must be: kNearTolerance of each side, or one pixel (a
// picture's proportions rounded to whole pixels differ by one from game to game).
double nearTolerance(PixelSize s) { return std::max(TextureCache::kNearTolerance, 1.0 / std::max(1, std::min(s.w, s.h))); }

// Width in the high half, height in the low: 2x3 becomes 0x0000000200000003. Going through
// uint32_t keeps a sign from spreading into the other half.
uint64_t packed(PixelSize s) { return (uint64_t(uint32_t(s.w)) << 32) | uint32_t(s.h); }

SDL_Texture* upload(SDL_Renderer* r, SDL_Surface* s) {
    SDL_Texture* t = SDL_CreateTexture(r, s->format->format, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, s->pixels, s->pitch);
    stampPixels(t);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// Whether every pixel has full alpha: such a picture is copied, not blended, when drawn opaque.
bool isOpaque(SDL_Surface* s) {
    const Uint32 amask = s->format->Amask;
    if (!amask) return true;
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch, which may be larger than the width in bytes. Reading whole
        // Uint32s relies on the four-byte format chosen in the constructor.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + size_t(y) * size_t(s->pitch));
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & amask) != amask) return false;
    }
    return true;
}

} // namespace

// Works out the size of the whole picture from the part drawn: half its width (source.w 0.5) shown
// 100 pixels wide asks for 200. A source side of 0 or less counts as 1.
PixelSize rasterSize(const DrawCommand& c) {
    const float sw = c.source.w > 0 ? c.source.w : 1, sh = c.source.h > 0 ? c.source.h : 1;
    // A picture scaled far up (or to a non-finite size) is rasterised at most this large and
    // stretched, so no transform can ask for gigabytes of pixels.
    static constexpr double kMaxSide = 4096;
    // Clamping before rounding keeps the result within an int; an infinite or NaN side becomes 1.
    auto side = [](double v) { return std::isfinite(v) ? int(std::lround(std::clamp(v, 1.0, kMaxSide))) : 1; };
    return {side(double(c.dest.w) / sw), side(double(c.dest.h) / sh)};
}

PixelSize growthSize(PixelSize s) {
    const int longer = std::max(1, std::max(s.w, s.h));
    const double k = std::exp2(std::round(std::log2(double(longer)))) / longer;
    auto side = [k](int v) { return std::max(1, int(std::lround(v * k))); };
    return {side(s.w), side(s.h)};
}

TextureCache::TextureCache(SDL_Renderer* renderer, ArtRasteriser& rasteriser, RasterWorker* worker)
    : renderer_(renderer), rasteriser_(rasteriser), worker_(worker) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) maxW_ = info.max_texture_width, maxH_ = info.max_texture_height;
    format_ = SDL_PIXELFORMAT_ARGB8888;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[i]) && SDL_BYTESPERPIXEL(info.texture_formats[i]) == 4) {
            format_ = info.texture_formats[i];
            break;
        }
#ifdef __EMSCRIPTEN__
    // WebGL takes the rasteriser's own byte order (R, G, B, A) as it is: no picture is converted
    // on its way to the GPU, and the pictures share one shader with the painted pixels.
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == RasterJob::kRgbaBytes) format_ = RasterJob::kRgbaBytes;
#endif
}

TextureCache::~TextureCache() { clear(); }

void TextureCache::clear() {
    for (auto& [a, entries] : images_)
        for (auto& e : entries) SDL_DestroyTexture(e.texture);
    for (auto& [p, e] : pixels_) SDL_DestroyTexture(e.texture);
    images_.clear();
    pixels_.clear();
    streaks_.clear();
    pending_.clear();
    forecasts_.clear();
    ahead_.clear();
    failed_.clear();
    warming_.clear();
}

PixelSize TextureCache::clampSize(PixelSize s) const {
    // A picture larger than the renderer allows keeps its shape at the largest size it takes.
    float k = 1;
    // One factor serves both sides: 4096x1000 under a limit of 2048 gets k = 0.5 and becomes
    // 2048x500. A limit of 0 means none is known.
    if (maxW_ > 0 && s.w > maxW_) k = std::min(k, float(maxW_) / float(s.w));
    if (maxH_ > 0 && s.h > maxH_) k = std::min(k, float(maxH_) / float(s.h));
    if (k < 1) s = {std::max(1, int(float(s.w) * k)), std::max(1, int(float(s.h) * k))};
    return s;
}

// The pointer leads into the asset's vector, so it holds until prepare() adds to that vector or
// sweep() rebuilds it.
TextureCache::Entry* TextureCache::find(const AssetInfo* asset, PixelSize size) {
    auto it = images_.find(asset);
    if (it == images_.end()) return nullptr;
    for (auto& e : it->second)
        if (e.size == size) return &e;
    return nullptr;
}

PixelSize TextureCache::heldNear(const AssetInfo* asset, PixelSize size, double tolerance) {
    const auto [w, h] = rasteriser_.cachedSizeNear(asset->file, size.w, size.h, format_, std::max(tolerance, nearTolerance(size)));
    return w > 0 ? PixelSize{w, h} : size;
}

bool TextureCache::heldOnDisk(const AssetInfo* asset, PixelSize size) {
    return rasteriser_.cachedSizeNear(asset->file, size.w, size.h, format_, 0) == std::pair<int, int>{size.w, size.h};
}

PixelSize TextureCache::sizeToMake(const AssetInfo* asset, PixelSize size, bool settled, bool* chain) {
    const auto [w, h] = rasteriser_.cachedSizeNear(asset->file, size.w, size.h, format_, nearTolerance(size));
    if (chain) *chain = w == 0 && !settled;
    if (w > 0) return {w, h};
    if (settled) return heldNear(asset, clampSize(gridSize(size)));
    // Its proportions may change as it grows (a layer scaled in width and height apart), so the
    // side in proportion differs from game to game by more than 3 %; the chain's steps are far
    // apart, so a nearer one is the same step.
    return heldNear(asset, clampSize(growthSize(size)), kChainTolerance);
}

void TextureCache::makeForDisk(const AssetInfo* asset, PixelSize size, std::vector<RasterJob>& later) {
    if (!rasteriser_.keepsOnDisk()) return;   // nothing would outlast this run
    const auto key = std::make_pair(asset, packed(size));
    if (find(asset, size) || pending_.count(key) || warming_.count(key)) return;
    if (rasteriser_.cachedSizeNear(asset->file, size.w, size.h, format_, nearTolerance(size)).first > 0) return;
    warming_.insert(key);
    RasterJob job{asset->file, size.w, size.h, format_, nullptr, asset};
    if (worker_) pending_.insert(key), later.push_back(std::move(job));
    else ahead_.insert(ahead_.begin(), std::move(job));   // after the forecast's own
}

void TextureCache::makeAlternates(const AssetInfo* asset, PixelSize size, std::vector<RasterJob>& later) {
    for (const Forecast& f : forecasts_) {
        const auto it = f.choiceOf.find(asset);
        if (it == f.choiceOf.end()) continue;
        for (const AssetInfo* other : f.alternates[it->second])
            if (other != asset) makeForDisk(other, size, later);
    }
}

void TextureCache::makeSkipped(const AssetInfo* asset, PixelSize made, PixelSize from, std::vector<RasterJob>& later) {
    const auto half = [](PixelSize s) { return PixelSize{std::max(1, int(std::lround(s.w / 2.0))), std::max(1, int(std::lround(s.h / 2.0)))}; };
    const double above = std::max(from.w, from.h) * (1 + kNearTolerance);
    for (PixelSize p = half(made); std::max(p.w, p.h) > above; p = half(p)) makeForDisk(asset, p, later);
}

TextureCache::Entry* TextureCache::nearest(const AssetInfo* asset, PixelSize size) {
    auto it = images_.find(asset);
    if (it == images_.end() || it->second.empty()) return nullptr;
    Entry* best = nullptr;
    float bestScore = 0;
    for (auto& e : it->second) {
        // Distance in scale steps; shrinking a texture looks better than enlarging one.
        const float r = std::log2(float(e.size.w * e.size.h) / float(size.w * size.h));
        // For a wanted 100x100, a 200x200 texture has r = 2 and scores 2, while a 50x50 one has r
        // = -2 and scores 4, so the larger is used.
        const float score = r >= 0 ? r : -2 * r;
        if (!best || score < bestScore) best = &e, bestScore = score;
    }
    return best;
}

void TextureCache::adopt(std::vector<RasterJob>& made) {
    for (RasterJob& j : made) {
        const auto* owner = static_cast<const AssetInfo*>(j.owner);
        const PixelSize size{j.width, j.height};
        pending_.erase({owner, packed(size)});
        SDL_Surface* s = j.result;
        j.result = nullptr;
        if (!s) {
            failed_.insert(owner);
            continue;
        }
        if (warming_.erase({owner, packed(size)}) || find(owner, size)) {
            SDL_FreeSurface(s);
            continue;
        }
        SDL_Texture* t = upload(renderer_, s);
        const bool opaque = t && isOpaque(s);
        SDL_FreeSurface(s);
        if (!t) {
            Log::error("cannot make a texture of " + owner->path + ": " + SDL_GetError());
            failed_.insert(owner);   // a held frame does not wait for it again
            continue;
        }
        images_[owner].push_back({t, size, frame_, opaque});
        streaks_.erase({owner, packed(size)});
    }
    made.clear();
}

void TextureCache::prepare(const DrawList& list, bool exact, bool hold) {
    ++frame_;
    hold = hold && worker_ && !exact;
    missing_ = 0;
    std::vector<RasterJob> jobs, later;   // made now; made by the worker
    const Stopwatch collecting;
    largestPiece_ = 0;
    if (hold) hurryMissing(list);   // before the worker's step, so that step is theirs
    if (worker_) {
        worker_->collect(jobs);
        largestPiece_ = worker_->largestPiece();
        adopt(jobs);
    }
    artMs_ = collecting.ms();
    long optional = kOptionalPixelsPerFrame;
    for (const DrawCommand& c : list.commands()) {
        if (!c.image || c.pixels || !c.text.empty()) continue;
        PixelSize size = clampSize(rasterSize(c));
        if (find(c.image, size)) continue;
        Streak& s = streaks_[{c.image, packed(size)}];
        if (s.last + 1 < frame_ || s.first == 0) s.first = frame_;
        s.last = frame_;
        bool wanted = exact, nothingHeld = false;
        if (!wanted) {
            const Entry* near = nearest(c.image, size);
            if (!near) {
                wanted = nothingHeld = true;
            } else {
                const bool settled = frame_ - s.first >= kSettleFrames && (size.w >= kTinySide || size.h >= kTinySide);
                const bool blurry = size.w > 2 * near->size.w || size.h > 2 * near->size.h;
                const long px = long(size.w) * size.h;
                wanted = (settled || blurry) && px <= optional;
                if (wanted) {
                    optional -= px;
                    bool chain = false;
                    size = sizeToMake(c.image, size, settled, &chain);
                    if (find(c.image, size)) continue;   // drawn from that one already
                    if (chain) makeSkipped(c.image, size, near->size, later);
                }
                // Drawn from the nearest texture until the worker has made this size.
                if (wanted && worker_) {
                    warming_.erase({c.image, packed(size)});   // wanted as a texture after all
                    if (pending_.insert({c.image, packed(size)}).second) {
                        later.push_back({c.image->file, size.w, size.h, format_, nullptr, c.image});
                        makeAlternates(c.image, size, later);
                    }
                    continue;
                }
            }
        }
        if (!wanted) continue;
        if (nothingHeld) size = heldNear(c.image, size);
        if (nothingHeld && hold) {
            missing_ += failed_.count(c.image) ? 0 : 1;   // one that cannot be made is drawn without
            continue;
        }
        const bool queued = std::any_of(jobs.begin(), jobs.end(), [&](const RasterJob& j) {
            return j.width == size.w && j.height == size.h && j.owner == c.image;
        });
        if (queued) continue;
        jobs.push_back({c.image->file, size.w, size.h, format_, nullptr, c.image});
        warming_.erase({c.image, packed(size)});
        if (!exact) makeAlternates(c.image, size, later);
        if (nothingHeld) {
            ++waitedFor_;
            Log::debug("art: a frame waited for " + c.image->path + " at " + std::to_string(size.w) + "x" + std::to_string(size.h));
        }
    }
    if (worker_) worker_->submit(std::move(later));
    // Without a worker the forecast's pictures are made here, within the frame's spare pixels
    // (one larger than that when the frame needs nothing else).
    while (!ahead_.empty()) {
        RasterJob& next = ahead_.back();
        const auto* owner = static_cast<const AssetInfo*>(next.owner);
        const PixelSize size{next.width, next.height};
        const long px = long(size.w) * size.h;
        if (px > optional && optional < kOptionalPixelsPerFrame) break;
        optional -= px;
        if (!find(owner, size)) jobs.push_back(std::move(next));
        else warming_.erase({owner, packed(size)});
        ahead_.pop_back();
    }
    if (jobs.empty()) return;
    const Stopwatch making;
    long pixels = 0;
    for (const RasterJob& j : jobs) pixels += long(j.width) * j.height;
    largestPiece_ = std::max(largestPiece_, pixels);
    rasteriser_.run(jobs);
    adopt(jobs);
    artMs_ += making.ms();
}

void TextureCache::hurryMissing(const DrawList& list) {
    std::vector<RasterJob> first;
    for (const DrawCommand& c : list.commands()) {
        if (!c.image || c.pixels || !c.text.empty() || nearest(c.image, {1, 1}) || failed_.count(c.image)) continue;
        const PixelSize size = heldNear(c.image, clampSize(rasterSize(c)));
        const bool queued = std::any_of(first.begin(), first.end(), [&](const RasterJob& j) {
            return j.owner == c.image && j.width == size.w && j.height == size.h;
        });
        if (queued) continue;
        pending_.insert({c.image, packed(size)});
        first.push_back({c.image->file, size.w, size.h, format_, nullptr, c.image});
    }
    if (!first.empty()) worker_->submitFirst(std::move(first));
}

void TextureCache::foresee(int scene, const DrawList& forecast, const ArtAlternates& alternates, const DrawList& resting) {
    std::erase_if(forecasts_, [scene](const Forecast& f) { return f.scene == scene; });
    if (forecasts_.size() >= 2) forecasts_.erase(forecasts_.begin());
    Forecast& added = forecasts_.emplace_back(Forecast{scene, {}, alternates, {}});
    for (size_t i = 0; i < alternates.size(); ++i)
        for (const AssetInfo* a : alternates[i]) added.choiceOf.emplace(a, i);
    auto& sizes = added.sizes;
    for (const RasterJob& j : ahead_) warming_.erase({static_cast<const AssetInfo*>(j.owner), packed({j.width, j.height})});
    ahead_.clear();
    std::vector<RasterJob> jobs;
    for (const DrawCommand& c : forecast.commands()) {
        if (!c.image || c.pixels || !c.text.empty()) continue;
        const PixelSize size = clampSize(rasterSize(c));
        const auto key = std::make_pair(c.image, packed(size));
        if (!sizes.insert(key).second || find(c.image, size) || pending_.count(key)) continue;
        jobs.push_back({c.image->file, size.w, size.h, format_, nullptr, c.image});
        if (worker_) pending_.insert(key);   // without one, ahead_ holds them until made or replaced
    }
    madeAhead_ += int(jobs.size());
    if (worker_) worker_->submit(std::move(jobs));
    else ahead_.assign(std::make_move_iterator(jobs.rbegin()), std::make_move_iterator(jobs.rend()));   // taken from the back
    // Where a picture may rest: for the disk only; a frame resting there reads that one.
    std::vector<RasterJob> rests;
    for (const DrawCommand& c : resting.commands())
        if (c.image && !c.pixels && c.text.empty()) makeForDisk(c.image, clampSize(rasterSize(c)), rests);
    if (worker_) worker_->submit(std::move(rests));
}

SDL_Texture* TextureCache::image(const AssetInfo* asset, PixelSize size, PixelSize* actual, bool* opaque) {
    // The same clamp as in prepare(), without which an oversized request would miss the texture
    // made for it.
    size = clampSize(size);
    Entry* e = find(asset, size);
    if (!e) e = nearest(asset, size);
    if (!e) return nullptr;
    // This stamp is what sweep() judges idleness by.
    e->lastUsed = frame_;
    if (actual) *actual = e->size;
    if (opaque) *opaque = e->opaque;
    return e->texture;
}

SDL_Texture* TextureCache::pixels(const PixelImage& p) {
    if (p.width <= 0 || p.height <= 0 || p.rgba.size() < size_t(p.width) * size_t(p.height) * 4) return nullptr;
    PixelEntry& e = pixels_[&p];
    const PixelSize size{p.width, p.height};
    if (e.texture && !(e.size == size)) SDL_DestroyTexture(e.texture), e.texture = nullptr;
    if (!e.texture) {
        e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, p.width, p.height);
        if (!e.texture) {
            pixels_.erase(&p);
            return nullptr;
        }
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
        e.size = size;
        e.version = p.version + 1;  // forces the first upload
    }
    if (e.version != p.version) {
        SDL_UpdateTexture(e.texture, nullptr, p.rgba.data(), p.width * 4);
        stampPixels(e.texture);
        e.version = p.version;
    }
    e.lastUsed = frame_;
    return e.texture;
}

void TextureCache::endFrame() {
    // A run-time picture not drawn this frame may be gone; its address could be reused.
    for (auto it = pixels_.begin(); it != pixels_.end();) {
        if (it->second.lastUsed < frame_) {
            SDL_DestroyTexture(it->second.texture);
            it = pixels_.erase(it);
        } else {
            ++it;
        }
    }
    // Drops streaks that prepare() would restart anyway: those last seen before the previous
    // frame.
    for (auto it = streaks_.begin(); it != streaks_.end();)
        it = it->second.last + 1 < frame_ ? streaks_.erase(it) : std::next(it);
}

void TextureCache::sweep(const std::vector<const AssetInfo*>& sceneImages) {
    for (auto it = images_.begin(); it != images_.end();) {
        auto& entries = it->second;
        const bool shown = std::binary_search(sceneImages.begin(), sceneImages.end(), it->first);
        const auto foreseen = [&](const Entry& e) {
            return std::any_of(forecasts_.begin(), forecasts_.end(), [&](const Forecast& f) { return f.sizes.count({it->first, packed(e.size)}) > 0; });
        };
        // A picture a loaded scene shows keeps one texture: the last drawn, the larger on a tie.
        const Entry* keeper = &*std::max_element(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            return a.lastUsed != b.lastUsed ? a.lastUsed < b.lastUsed : a.size.w * a.size.h < b.size.w * b.size.h;
        });
        std::vector<Entry> kept;
        for (auto& e : entries) {
            const bool idle = e.lastUsed + kIdleFrames < frame_;
            // A picture of no loaded scene, not drawn this frame, goes at once when the disk cache
            // holds its size: its scene is gone, and should it come back its forecast reads it
            // again. Without that copy it waits until idle, as any other.
            const bool gone = !shown && e.lastUsed < frame_ && heldOnDisk(it->first, e.size);
            if ((!idle && !gone) || (shown && &e == keeper) || foreseen(e)) kept.push_back(e);
            else SDL_DestroyTexture(e.texture);
        }
        entries = std::move(kept);
        it = entries.empty() ? images_.erase(it) : std::next(it);
    }
}

int TextureCache::textureCount() const {
    size_t n = pixels_.size();
    for (auto& [a, entries] : images_) n += entries.size();
    return int(n);
}

// An estimate at four bytes a pixel: a 512x512 texture counts as 1 MB.
uint64_t TextureCache::textureBytes() const {
    uint64_t n = 0;
    for (auto& [a, entries] : images_)
        for (auto& e : entries) n += uint64_t(e.size.w) * uint64_t(e.size.h) * 4;
    for (auto& [p, e] : pixels_) n += uint64_t(e.size.w) * uint64_t(e.size.h) * 4;
    return n;
}

} // namespace pc
