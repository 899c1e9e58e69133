#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/backend/sdl/ArtRasteriser.h"
#include "platform/backend/sdl/RasterWorker.h"
#include "platform/backend/sdl/TextureCache.h"
#include "platform/data/Assets.h"
#include "platform/render/DrawList.h"

namespace pc {
namespace {

// A software renderer and the cache over it, with two fixture pictures.
class TextureCacheTest : public ::testing::Test {
protected:
    TextureCacheTest() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        cache = std::make_unique<TextureCache>(renderer, raster);
    }
    ~TextureCacheTest() override {
        cache.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // One frame drawing `pictures` at the given sizes.
    void frame(std::vector<std::pair<const AssetInfo*, PixelSize>> pictures, bool exact = false, bool hold = false) {
        DrawList list;
        for (auto& [a, size] : pictures) {
            DrawCommand c;
            c.image = a;
            c.dest = {0, 0, float(size.w), float(size.h)};
            list.add(c);
        }
        cache->prepare(list, exact, hold);
        for (auto& [a, size] : pictures) cache->image(a, size, &drawnAt);
        cache->endFrame();
    }

    AssetInfo red{"red", PUPPY_TEST_FIXTURES "/render/art/red.svg", 128, 128, 0};
    AssetInfo green{"green", PUPPY_TEST_FIXTURES "/render/art/green.svg", 128, 128, 0};
    ArtRasteriser raster;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<TextureCache> cache;
    PixelSize drawnAt;
};

TEST_F(TextureCacheTest, APictureWhoseSizeKeepsChangingIsScaledUntilItSettles) {
    frame({{&red, {100, 100}}});
    EXPECT_EQ(drawnAt, (PixelSize{100, 100}));
    // Growing a little each frame (a scale tween): drawn from the texture it has.
    for (int i = 1; i <= 5; ++i) {
        frame({{&red, {100 + i, 100 + i}}});
        EXPECT_EQ(drawnAt, (PixelSize{100, 100})) << i;
    }
    EXPECT_EQ(cache->textureCount(), 1);
    // The size holds: after a few frames it gets a texture of its own grid size.
    const PixelSize settled = gridSize({110, 110});
    int frames = 0;
    while (!(drawnAt == settled) && frames < 3 * TextureCache::kSettleFrames) frame({{&red, {110, 110}}}), ++frames;
    EXPECT_EQ(drawnAt, settled);
    EXPECT_GE(frames, TextureCache::kSettleFrames);
    EXPECT_EQ(cache->textureCount(), 2);
    // Enlarging more than twice is not waited for.
    frame({{&red, {300, 300}}});
    EXPECT_EQ(drawnAt, growthSize({300, 300}));
    // A screenshot is exact at once.
    frame({{&red, {123, 77}}}, true);
    EXPECT_EQ(drawnAt, (PixelSize{123, 77}));
}

// Resting at a size where nothing of it shows (a bowl shrunk to a dot before it pops in), a
// picture is drawn from the texture it has; with nothing held it still gets one.
TEST_F(TextureCacheTest, APictureRestingAtAFewPixelsIsDrawnFromTheTextureItHas) {
    frame({{&red, {100, 100}}});
    for (int i = 0; i < 3 * TextureCache::kSettleFrames; ++i) frame({{&red, {3, 2}}});
    EXPECT_EQ(drawnAt, (PixelSize{100, 100}));
    for (int i = 0; i < 3 * TextureCache::kSettleFrames; ++i) frame({{&red, {4, 2}}});
    EXPECT_EQ(drawnAt, (PixelSize{4, 2})) << "four pixels wide: a line that shows";
    frame({{&green, {2, 2}}});
    EXPECT_EQ(drawnAt, (PixelSize{2, 2}));
}

// With a worker a new size is made away from the frame (the browser's worker: at the next
// frame, on the main loop), the nearest texture drawn until then; a picture without any
// texture, and a screenshot, still get theirs at once.
TEST_F(TextureCacheTest, WithAWorkerANewSizeIsDrawnFromTheNearestUntilItIsMade) {
    auto worker = makeMainLoopRasterWorker(raster);
    cache = std::make_unique<TextureCache>(renderer, raster, worker.get());
    frame({{&red, {100, 100}}});
    EXPECT_EQ(drawnAt, (PixelSize{100, 100})) << "nothing to draw in its place: made at once";
    frame({{&red, {300, 300}}});
    EXPECT_EQ(drawnAt, (PixelSize{100, 100})) << "the nearest, while the worker makes the growth size of 300x300";
    frame({{&red, {300, 300}}});
    EXPECT_EQ(drawnAt, growthSize({300, 300}));
    EXPECT_EQ(cache->textureCount(), 2);
    frame({{&red, {123, 77}}}, true);
    EXPECT_EQ(drawnAt, (PixelSize{123, 77})) << "a screenshot waits for its sizes";
    // Asked again and again while it is being made, a size is made once.
    const int made = raster.rasterisedCount();
    frame({{&green, {50, 50}}});
    for (int i = 0; i < 3; ++i) frame({{&green, {120, 120}}});
    EXPECT_EQ(drawnAt, growthSize({120, 120}));
    EXPECT_EQ(raster.rasterisedCount(), made + 2);
}

// The browser's game holds a frame that lacks any size of a picture: the worker makes it first,
// a step a frame here, and the frame counts it missing until then (nothing of it to draw); a
// picture that cannot be made is not waited for again, and a screenshot still waits for its own.
TEST_F(TextureCacheTest, AHeldFrameCountsAPictureMissingUntilTheWorkerMadeItButNeverABrokenOne) {
    auto worker = makeMainLoopRasterWorker(raster, 1e-9);
    cache = std::make_unique<TextureCache>(renderer, raster, worker.get());
    DrawList forecast;
    DrawCommand c;
    c.image = &green;
    c.dest = {0, 0, 500, 500};
    forecast.add(c);
    cache->foresee(5, forecast);   // queued before the frame's picture: made after it
    drawnAt = {};
    int frames = 0;
    for (bool first = true; first || cache->missing() > 0; first = false) {
        frame({{&red, {400, 300}}}, false, true);
        ++frames;
        ASSERT_LT(frames, 100);
        if (cache->missing() > 0) EXPECT_EQ(drawnAt, (PixelSize{})) << "nothing of it to draw yet";
    }
    EXPECT_GT(frames, 2) << "read, parsed and banded over several frames";
    EXPECT_EQ(drawnAt, (PixelSize{400, 300}));
    EXPECT_EQ(cache->waitedFor(), 0) << "no frame made it at once";
    EXPECT_EQ(raster.rasterisedCount(), 1) << "made ahead of the forecast queued before it";

    AssetInfo broken{"broken", PUPPY_TEST_FIXTURES "/render/art/no-such.svg", 128, 128, 0};
    for (int i = 0; i < 3; ++i) {
        frame({{&broken, {50, 50}}}, false, true);
        EXPECT_EQ(cache->missing(), 0) << "it could not be made (its file is not there): drawn without it";
    }
    EXPECT_EQ(raster.rasterisedCount(), 1);
    frame({{&red, {123, 77}}}, true, true);
    EXPECT_EQ(drawnAt, (PixelSize{123, 77})) << "a screenshot waits for its sizes";
}

TEST(RasterWorkerTest, AThreadWorkerReturnsEveryJobInOrderAFailedOneWithoutAPicture) {
    ArtRasteriser raster;
    auto worker = makeThreadRasterWorker(raster);
    std::vector<RasterJob> jobs;
    for (int k = 1; k <= 4; ++k) jobs.push_back({PUPPY_TEST_FIXTURES "/render/art/red.svg", 10 * k, 10 * k, RasterJob::kRgbaBytes, nullptr, &raster});
    jobs.push_back({PUPPY_TEST_FIXTURES "/render/art/no-such.svg", 10, 10, RasterJob::kRgbaBytes, nullptr, nullptr});
    worker->submit(jobs);
    std::vector<RasterJob> done;
    // A bound on the wait, not a measure: the jobs take milliseconds.
    for (int i = 0; i < 3000 && done.size() < jobs.size(); ++i) {
        worker->collect(done);
        SDL_Delay(5);
    }
    ASSERT_EQ(done.size(), jobs.size());
    for (int k = 0; k < 4; ++k) {
        ASSERT_NE(done[size_t(k)].result, nullptr) << k;
        EXPECT_EQ(done[size_t(k)].result->w, 10 * (k + 1));
        EXPECT_EQ(done[size_t(k)].owner, &raster);
        SDL_FreeSurface(done[size_t(k)].result);
    }
    EXPECT_EQ(done[4].result, nullptr);
    // Jobs still queued when the worker goes are dropped without a leak.
    worker->submit(jobs);
    worker.reset();
}

// Finished pictures wait for collect(); the thread starts no job that would take them past its
// bound, so however late a frame collects, what waits stays within it (a picture larger than
// the bound comes alone).
TEST(RasterWorkerTest, AThreadWorkerKeepsWhatWaitsForCollectWithinItsBound) {
    ArtRasteriser raster;
    const size_t picture = 50 * 50 * 4;
    auto worker = makeThreadRasterWorker(raster, 2 * picture);
    std::vector<RasterJob> jobs;
    for (int k = 0; k < 8; ++k) jobs.push_back({PUPPY_TEST_FIXTURES "/render/art/red.svg", 50, 50, RasterJob::kRgbaBytes, nullptr, nullptr});
    jobs.push_back({PUPPY_TEST_FIXTURES "/render/art/red.svg", 80, 80, RasterJob::kRgbaBytes, nullptr, nullptr});
    worker->submit(jobs);
    size_t collected = 0;
    // A bound on the wait, not a measure: each pause is a slow frame, long enough for the
    // thread to make every job it may.
    for (int i = 0; i < 3000 && collected < jobs.size(); ++i) {
        SDL_Delay(20);
        std::vector<RasterJob> done;
        worker->collect(done);
        size_t bytes = 0;
        for (auto& j : done) {
            ASSERT_NE(j.result, nullptr);
            bytes += size_t(j.result->w) * size_t(j.result->h) * 4;
            SDL_FreeSurface(j.result);
        }
        EXPECT_TRUE(bytes <= 2 * picture || done.size() == 1) << done.size() << " pictures, " << bytes << " bytes at once";
        collected += done.size();
    }
    EXPECT_EQ(collected, jobs.size());
}

TEST_F(TextureCacheTest, TexturesNoLoadedSceneShowsAreFreedOnceIdle) {
    frame({{&red, {64, 64}}, {&red, {300, 300}}, {&green, {64, 64}}}, true);
    EXPECT_EQ(cache->textureCount(), 3);
    // Only the green picture is drawn from now on; the red one stays in a loaded scene.
    for (uint64_t i = 0; i <= TextureCache::kIdleFrames; ++i) frame({{&green, {64, 64}}});
    std::vector<const AssetInfo*> shown{&red, &green};
    std::sort(shown.begin(), shown.end());
    cache->sweep(shown);
    EXPECT_EQ(cache->textureCount(), 2) << "the red picture keeps one size";
    // Its scene is unloaded: nothing of it is kept.
    cache->sweep({&green});
    EXPECT_EQ(cache->textureCount(), 1);
    // What is still drawn is never freed, scene or not.
    cache->sweep({});
    EXPECT_EQ(cache->textureCount(), 1);
}

// A forecast of the next scene is made ahead (with the browser's worker, or without one a
// few pictures each frame), kept while nobody draws it, and then drawn at once at its sizes;
// the two newest forecasts are kept (the scene that shows and the one it leads to).
TEST_F(TextureCacheTest, AForecastIsMadeAheadKeptUntilDrawnAndThenWaitsForNothing) {
    auto worker = makeMainLoopRasterWorker(raster);
    for (RasterWorker* w : {static_cast<RasterWorker*>(nullptr), worker.get()}) {
        SCOPED_TRACE(w ? "with a worker" : "without a worker");
        cache = std::make_unique<TextureCache>(renderer, raster, w);
        DrawList forecast;
        for (auto [a, size] : {std::pair{&red, PixelSize{90, 90}}, {&red, {200, 200}}, {&green, {1100, 1000}}, {&green, {40, 40}}}) {
            DrawCommand c;
            c.image = a;
            c.dest = {0, 0, float(size.w), float(size.h)};
            forecast.add(c);
        }
        cache->foresee(5, forecast);
        EXPECT_EQ(cache->madeAhead(), 4);
        // The loading screen's frames draw nothing of it.
        for (int i = 0; i < 8; ++i) frame({});
        EXPECT_EQ(cache->textureCount(), 4) << "the forecast is made while other frames are drawn";
        for (uint64_t i = 0; i <= TextureCache::kIdleFrames; ++i) frame({});
        cache->sweep({});
        EXPECT_EQ(cache->textureCount(), 4) << "kept, idle and in no loaded scene, until the next forecast";
        frame({{&red, {200, 200}}, {&green, {1100, 1000}}});
        EXPECT_EQ(cache->waitedFor(), 0);
        EXPECT_EQ(drawnAt, (PixelSize{1100, 1000}));
        cache->foresee(14, DrawList{});
        cache->foresee(5, forecast);   // foreseen again: newest once more, nothing made twice
        EXPECT_EQ(cache->madeAhead(), 4);
        cache->foresee(14, DrawList{});
        for (uint64_t i = 0; i <= TextureCache::kIdleFrames; ++i) frame({});
        cache->sweep({});
        EXPECT_EQ(cache->textureCount(), 4) << "one of the two newest forecasts";
        cache->foresee(6, DrawList{});
        for (uint64_t i = 0; i <= TextureCache::kIdleFrames; ++i) frame({});
        cache->sweep({});
        EXPECT_EQ(cache->textureCount(), 0) << "an older forecast is not kept";
    }
}

// Without a worker a newer forecast replaces what an older one had still to make; foreseen
// again, those pictures are made after all.
TEST_F(TextureCacheTest, AForecastReplacedBeforeItWasMadeIsMadeWhenForeseenAgain) {
    DrawList first, second;
    DrawCommand c;
    c.image = &red;
    c.dest = {0, 0, 90, 90};
    first.add(c);
    c.image = &green;
    second.add(c);
    cache->foresee(5, first);
    cache->foresee(6, second);   // before any frame: the red one was never made
    cache->foresee(5, first);
    for (int i = 0; i < 4; ++i) frame({});
    frame({{&red, {90, 90}}});
    EXPECT_EQ(cache->waitedFor(), 0);
    EXPECT_EQ(drawnAt, (PixelSize{90, 90}));
}

TEST_F(TextureCacheTest, RunTimePicturesAreUploadedWhenTheyChangeAndForgottenWhenNotDrawn) {
    PixelImage img;
    img.width = 2, img.height = 1;
    img.rgba = {255, 0, 0, 255, 0, 0, 255, 255};
    img.version = 1;
    SDL_Texture* t = cache->pixels(img);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(cache->pixels(img), t);
    cache->endFrame();
    EXPECT_EQ(cache->textureCount(), 1);
    DrawList none;
    cache->prepare(none, false);
    cache->endFrame();
    EXPECT_EQ(cache->textureCount(), 0);
    img.width = 3;   // pixels too few for the size: nothing is made
    EXPECT_EQ(cache->pixels(img), nullptr);
}

// The grid is fixed: every size has one grid size, within 3 % on each side, that is its own grid
// size, and larger sizes never get a smaller one; small sizes are all on it.
TEST(GridSize, EverySideHasOneNearGridSideThatIsAFixedPoint) {
    int previous = 0, cells = 0;
    for (int v = 1; v <= 5000; ++v) {
        const PixelSize g = gridSize({v, 17});
        ASSERT_EQ(g.h, 17);
        if (v < 32) ASSERT_EQ(g.w, v);
        ASSERT_LE(std::abs(g.w - v), 0.03 * v + 0.5) << v;   // and the rounding to whole pixels
        ASSERT_EQ(gridSize(g), g) << v;
        ASSERT_GE(g.w, previous) << v;
        cells += v >= 1000 && v < 2000 && g.w != previous;
        previous = g.w;
    }
    EXPECT_EQ(cells, 12) << "twelve grid sides to a doubling";
}

TEST(RasterSize, APictureDrawnHugeOrNonFiniteIsRasterisedAtABoundedSize) {
    const float inf = std::numeric_limits<float>::infinity();
    for (Rect dest : {Rect{0, 0, 36000, 36000}, Rect{0, 0, 300, 1e9f}, Rect{0, 0, inf, 10}, Rect{0, 0, std::nanf(""), 10}}) {
        DrawCommand c;
        c.dest = dest;
        const PixelSize s = rasterSize(c);
        EXPECT_TRUE(s.w >= 1 && s.w <= 4096 && s.h >= 1 && s.h <= 4096) << dest.w << "x" << dest.h << " -> " << s.w << "x" << s.h;
    }
    DrawCommand half;
    half.dest = {0, 0, 100, 40};
    half.source = {0, 0, 0.5f, 1};
    EXPECT_EQ(rasterSize(half), (PixelSize{200, 40})) << "ordinary sizes are kept";
}

} // namespace
} // namespace pc
