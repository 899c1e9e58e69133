#pragma once
// Textures of the frame's pictures, by picture and pixel size. Art is rasterised at the size
// it is drawn, so the renderer copies it 1:1. A picture whose drawn size keeps changing (a
// scale tween, a particle) is drawn scaled from its nearest texture, and gets a texture of its
// own grid size (gridSize) once that size has held for a few frames, or at once (growthSize) when
// the nearest would be enlarged more than twice; with a worker (RasterWorker.h) that texture is made away from the
// frame while the nearest is drawn. A forecast of the next scene (foresee) has its sizes made
// ahead, on the worker. A size the disk cache holds within 3 % is read rather than made (outside
// screenshots). Textures no loaded scene shows, and extra sizes of a picture, are freed
// once they have gone unused for a while, except the sizes of the two newest forecasts; those
// of no loaded scene whose size the disk cache holds are freed at the next sweep.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/render/ArtForecast.h"
#include "platform/render/DrawList.h"
#include "platform/render/SizeGrid.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace pc {

struct AssetInfo;
struct DrawCommand;
struct PixelImage;
class DrawList;
class ArtRasteriser;
class RasterWorker;
struct RasterJob;

// The full picture's size in pixels for a command that may show only part of it (a cut fill).
PixelSize rasterSize(const DrawCommand& c);
// The size made for a picture growing fast (drawn more than twice its nearest texture): its
// longer side a power of two (nearest), the other in proportion. Such a picture is made each
// time it passes twice its last texture, from wherever it first rested, which differs from game
// to game; on a grid of one step a doubling every game's chain of doublings is the same one.
PixelSize growthSize(PixelSize s);

class TextureCache {
public:
    static constexpr int kSettleFrames = 8;
    static constexpr uint64_t kIdleFrames = 120;
    // Outside `exact` frames a picture is drawn from a size the disk cache holds this near
    // (a fraction of each side) rather than made anew: scaled by 3 % at most.
    static constexpr double kNearTolerance = 0.03;

    // Without a worker every texture is made in the frame that needs it.
    TextureCache(SDL_Renderer* renderer, ArtRasteriser& rasteriser, RasterWorker* worker = nullptr);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Before a frame is drawn: uploads what the worker finished, then rasterises, all at once,
    // what the frame's pictures need: a picture without any texture now, another size through
    // the worker. With `exact` every picture gets a texture of exactly its drawn size now
    // (screenshots: the frame waits, so the same seed and script give the same pixels).
    // With `hold` (and a worker) a picture without any texture is not made now but first by
    // the worker, and missing() counts it: the caller holds the frame until none is missing.
    void prepare(const DrawList& list, bool exact, bool hold = false);
    // Pictures the last prepare() with `hold` found without any texture (one that could not be
    // made is not waited for again).
    int missing() const { return missing_; }
    // The pictures and sizes scene `scene` will draw once it loads (ArtForecast.h): what is not
    // held yet is made on the worker (without one, a few in each frame's prepare()). The sizes of
    // the two newest forecasts (of two different scenes) are kept by sweep(), drawn or not: the
    // scene that shows (a pressed size may wait for its press) and the one it leads to.
    // Whenever one of a forecast's `alternates` is made at a size, the others are made at that
    // size too, for the disk cache only (not kept as textures), so a later game that chooses
    // another finds it there; the sizes a picture may rest at (`resting`) are made for the disk
    // only as well: a frame resting at one reads it while the nearest texture is drawn.
    void foresee(int scene, const DrawList& forecast, const ArtAlternates& alternates = {}, const DrawList& resting = {});
    // The texture to draw a picture with at `size` (nullptr when it has none); it may be of
    // another size (`actual`), the renderer then scales it. `opaque`: every pixel has full alpha.
    SDL_Texture* image(const AssetInfo* asset, PixelSize size, PixelSize* actual = nullptr, bool* opaque = nullptr);
    // A run-time picture, uploaded again whenever its version changes.
    SDL_Texture* pixels(const PixelImage& picture);
    // After the frame: forgets run-time pictures that were not drawn.
    void endFrame();
    // Frees textures unused for kIdleFrames whose picture is not in `sceneImages` (sorted),
    // and unused extra sizes of every picture; a picture not in `sceneImages` and not drawn
    // this frame at once when the disk cache holds that size. Forecast sizes stay.
    void sweep(const std::vector<const AssetInfo*>& sceneImages);
    void clear();

    int textureCount() const;
    // Pictures a frame drawn without `exact` had to wait for (no texture of any size of them
    // was held yet), and pictures made ahead for a forecast.
    int waitedFor() const { return waitedFor_; }
    int madeAhead() const { return madeAhead_; }
    uint64_t textureBytes() const;
    // What the last prepare() spent making art on this thread (rasterising and uploading), and
    // the pixels of its largest piece rasterised in one go (pictures made at once, all
    // together; else the worker's largest band or picture).
    double artMs() const { return artMs_; }
    long largestPiece() const { return largestPiece_; }
    uint64_t frame() const { return frame_; }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        PixelSize size;
        uint64_t lastUsed = 0;
        bool opaque = false;
    };
    struct Streak {
        uint64_t first = 0, last = 0;
    };
    struct PixelEntry {
        SDL_Texture* texture = nullptr;
        PixelSize size;
        uint64_t version = 0, lastUsed = 0;
    };
    struct KeyHash {
        size_t operator()(const std::pair<const AssetInfo*, uint64_t>& k) const {
            return std::hash<const void*>()(k.first) ^ (k.second * 0x9E3779B97F4A7C15ull);
        }
    };
    Entry* find(const AssetInfo* asset, PixelSize size);
    // Uploads rasterised jobs (each job's owner is its picture) and frees their surfaces.
    void adopt(std::vector<RasterJob>& made);
    Entry* nearest(const AssetInfo* asset, PixelSize size);
    // Puts the pictures of `list` that have no texture at all first in the worker's queue.
    void hurryMissing(const DrawList& list);
    PixelSize clampSize(PixelSize s) const;
    // `size`, or a size the disk cache holds within kNearTolerance (or `tolerance`) of it.
    PixelSize heldNear(const AssetInfo* asset, PixelSize size, double tolerance = 0);
    // Whether the disk cache holds exactly this size of the picture.
    bool heldOnDisk(const AssetInfo* asset, PixelSize size);
    // The size to make for a picture drawn at `size` that has a texture of another size: one the
    // disk cache holds near it, else its grid size, or its growth size when it grew fast
    // (`chain` then true).
    PixelSize sizeToMake(const AssetInfo* asset, PixelSize size, bool settled, bool* chain = nullptr);
    // Queues `asset` at `size` to be made for the disk cache only, unless it is there already
    // (or held, or on its way): a later game may need it, this one does not.
    void makeForDisk(const AssetInfo* asset, PixelSize size, std::vector<RasterJob>& later);
    // For the disk: the pictures that stand in for `asset` (a forecast's alternates) at `size`.
    void makeAlternates(const AssetInfo* asset, PixelSize size, std::vector<RasterJob>& later);
    // For the disk: the sizes of the chain of doublings a picture growing fast skipped on its
    // way from `from` to `made` (a frame's growth took it past them); a later game growing from
    // a little elsewhere stops at one of them.
    void makeSkipped(const AssetInfo* asset, PixelSize made, PixelSize from, std::vector<RasterJob>& later);

    SDL_Renderer* renderer_;
    ArtRasteriser& rasteriser_;
    RasterWorker* worker_;
    int maxW_ = 0, maxH_ = 0;
    uint32_t format_ = 0;   // the renderer's own texture format: uploads are plain copies
    uint64_t frame_ = 0;
    int waitedFor_ = 0, madeAhead_ = 0, missing_ = 0;
    std::unordered_set<const AssetInfo*> failed_;   // pictures that could not be made or uploaded
    double artMs_ = 0;
    long largestPiece_ = 0;
    std::unordered_map<const AssetInfo*, std::vector<Entry>> images_;
    std::unordered_map<std::pair<const AssetInfo*, uint64_t>, Streak, KeyHash> streaks_;
    std::unordered_map<const PixelImage*, PixelEntry> pixels_;
    std::unordered_set<std::pair<const AssetInfo*, uint64_t>, KeyHash> pending_;   // with the worker
    struct Forecast {
        int scene = -1;
        std::unordered_set<std::pair<const AssetInfo*, uint64_t>, KeyHash> sizes;
        ArtAlternates alternates;
        std::unordered_map<const AssetInfo*, size_t> choiceOf;   // the alternates a picture is one of
    };
    std::vector<Forecast> forecasts_;   // the two newest, oldest first
    std::vector<RasterJob> ahead_;   // without a worker: the forecast's pictures still to make
    std::unordered_set<std::pair<const AssetInfo*, uint64_t>, KeyHash> warming_;   // made for the disk only
};

} // namespace pc
