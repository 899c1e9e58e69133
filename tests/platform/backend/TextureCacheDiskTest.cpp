#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <vector>

#include "platform/backend/sdl/ArtRasteriser.h"
#include "platform/backend/sdl/TextureCache.h"
#include "platform/data/Assets.h"
#include "platform/render/DrawList.h"
#include "support/RunProgram.h"

namespace pc {
namespace {

// A later run of the program over the same art cache on disk: its own rasteriser and textures.
struct ArtRun {
    explicit ArtRun(const std::string& folder) : raster(folder) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        cache = std::make_unique<TextureCache>(renderer, raster);
    }
    ~ArtRun() {
        cache.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // One frame drawing `asset` at `size`; the size of the texture it was drawn from.
    PixelSize frame(const AssetInfo& asset, PixelSize size, bool exact = false) {
        DrawList list;
        DrawCommand c;
        c.image = &asset;
        c.dest = {0, 0, float(size.w), float(size.h)};
        list.add(c);
        cache->prepare(list, exact);
        PixelSize drawn;
        cache->image(&asset, size, &drawn);
        cache->endFrame();
        return drawn;
    }
    ArtRasteriser raster;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<TextureCache> cache;
};

const AssetInfo kRed{"red", PUPPY_TEST_FIXTURES "/render/art/red.svg", 128, 128, 0};
const AssetInfo kGreen{"green", PUPPY_TEST_FIXTURES "/render/art/green.svg", 128, 128, 0};

// A first run left red at 100x100 on disk. A later run asked for a size within 3 % of that reads
// it and draws it scaled instead of rasterising a size the first run never made (animations
// rest at sizes that differ by a pixel from run to run); a size further off, another picture,
// and a screenshot's exact frame are rasterised as they are asked.
TEST(TextureCacheDiskTest, ASizeTheDiskHoldsWithinThreePercentIsReadInsteadOfMade) {
    test::ScratchDir dir("art-near");
    {
        ArtRun first(dir.str());
        ASSERT_EQ(first.frame(kRed, {100, 100}), (PixelSize{100, 100}));
        ASSERT_EQ(first.raster.rasterisedCount(), 1);
    }
    const struct {
        const char* name;
        const AssetInfo& asset;
        PixelSize asked;
        bool exact;
        PixelSize drawn;
        int rasterised;
    } cases[] = {
        {"two pixels larger", kRed, {102, 102}, false, {100, 100}, 0},
        {"within 3 % each way", kRed, {98, 103}, false, {100, 100}, 0},
        {"4 % narrower", kRed, {96, 100}, false, {96, 100}, 1},
        {"10 % larger", kRed, {110, 110}, false, {110, 110}, 1},
        {"another picture", kGreen, {100, 100}, false, {100, 100}, 1},
        {"a screenshot", kRed, {102, 102}, true, {102, 102}, 1},
    };
    for (const auto& c : cases) {
        ArtRun later(dir.str());
        EXPECT_EQ(later.frame(c.asset, c.asked, c.exact), c.drawn) << c.name;
        EXPECT_EQ(later.raster.rasterisedCount(), c.rasterised) << c.name;
    }
}

// A size asked for while a smaller one is held (a picture growing far: enlarged more than
// twice) is read from a near size on disk too, and a size this run made itself is known from
// then on without listing the folder again.
TEST(TextureCacheDiskTest, ALaterSizeOfAPictureAlreadyDrawnIsReadFromANearOneOnDiskOrFromThisRunsOwn) {
    test::ScratchDir dir("art-near-grow");
    { ArtRun(dir.str()).frame(kRed, {100, 100}); }
    ArtRun later(dir.str());
    EXPECT_EQ(later.frame(kRed, {40, 40}), (PixelSize{40, 40}));
    EXPECT_EQ(later.frame(kRed, {101, 99}), (PixelSize{100, 100}));
    EXPECT_EQ(later.raster.rasterisedCount(), 1);
    later.cache->clear();   // textures gone, as after a sweep
    EXPECT_EQ(later.frame(kRed, {41, 41}), (PixelSize{40, 40})) << "made by this run, on disk since";
    EXPECT_EQ(later.raster.rasterisedCount(), 1);
    EXPECT_EQ(later.raster.fromDiskCount(), 2);
}

// A picture no loaded scene shows goes at the next sweep when the disk cache holds its size:
// should its scene come back it is read, not rasterised. Drawn in the frame being swept, held
// by a forecast, or without a copy on disk, it waits until idle as before.
TEST(TextureCacheDiskTest, APictureOfASceneThatHasGoneIsLetGoAtOnceWhenTheDiskHoldsIt) {
    test::ScratchDir dir("art-gone");
    ArtRun run(dir.str());
    run.frame(kRed, {100, 100});
    run.frame(kGreen, {60, 60});
    run.cache->sweep({});
    EXPECT_EQ(run.cache->textureCount(), 1) << "red, of no loaded scene, is let go; green, drawn this frame, stays";
    EXPECT_EQ(run.frame(kRed, {100, 100}), (PixelSize{100, 100}));
    EXPECT_EQ(run.raster.rasterisedCount(), 2) << "its scene came back: read from the disk";
    EXPECT_EQ(run.raster.fromDiskCount(), 1);

    DrawList forecast;
    DrawCommand c;
    c.image = &kRed;
    c.dest = {0, 0, 100, 100};
    forecast.add(c);
    run.cache->foresee(3, forecast);
    run.frame(kGreen, {60, 60});
    run.cache->sweep({});
    EXPECT_EQ(run.cache->textureCount(), 2) << "a forecast's size stays";

    ArtRun plain("");
    plain.frame(kRed, {100, 100});
    plain.frame(kGreen, {60, 60});
    plain.cache->sweep({});
    EXPECT_EQ(plain.cache->textureCount(), 2) << "no copy on disk: kept until idle";
}

// An animation rests at sizes a few per cent apart from game to game (a pulsing button, a bar's
// fill): a later game resting more than 3 % away from where the first one rested, but on the
// same grid size, reads the first game's texture and rasterises nothing.
TEST(TextureCacheDiskTest, ASettledSizeAFewPerCentFromTheFirstRunsIsReadFromItsGridSize) {
    // The smallest and the largest side of the grid size of 110.
    int lo = 110, hi = 110;
    while (gridSize({lo - 1, lo - 1}) == gridSize({110, 110})) --lo;
    while (gridSize({hi + 1, hi + 1}) == gridSize({110, 110})) ++hi;
    const PixelSize first{lo, lo}, second{hi, hi};
    ASSERT_GT(double(second.w) / first.w, 1 + TextureCache::kNearTolerance) << "too near: the disk tolerance alone would find it";
    test::ScratchDir dir("art-grid");
    // Drawn at 100x100, then resting at `rest` until it has a texture of its own.
    auto game = [&](PixelSize rest) {
        ArtRun run(dir.str());
        run.frame(kRed, {100, 100});
        for (int i = 0; i < 3 * TextureCache::kSettleFrames && run.frame(kRed, rest) == PixelSize{100, 100}; ++i) {}
        EXPECT_EQ(run.frame(kRed, rest), gridSize(rest));
        return run.raster.rasterisedCount();
    };
    EXPECT_EQ(game(first), 2);
    EXPECT_EQ(game(second), 0);
}

// A picture growing fast (a foam blob, a soap layer) gets a texture each time it passes twice
// its last one; a later game whose frames fall elsewhere on the way (other steps of growth)
// passes those points a frame sooner or later, and still finds every size it needs on disk.
TEST(TextureCacheDiskTest, APictureGrowingFastNeedsTheSameSizesWhateverItsSteps) {
    test::ScratchDir dir("art-growing");
    auto game = [&](int step) {
        ArtRun run(dir.str());
        for (int side = 40; side <= 700; side += step) run.frame(kRed, {side, side * 2 / 3});
        return run.raster.rasterisedCount();
    };
    EXPECT_GE(game(3), 4) << "40 px, then about every doubling";
    EXPECT_EQ(game(7), 0);
    EXPECT_EQ(game(11), 0);
}

// A picture growing fast from where it first rested, which differs from game to game (a foam
// blob after the first stroke of soap): every game passes the same chain of doublings, so a
// later game starting elsewhere makes only the size it starts at.
// A first game growing faster than a later one (a frame's growth took it past a doubling) made
// the sizes it skipped too, for the disk; a picture whose proportions change as it grows (scaled
// in width and height apart) finds the same steps.
TEST(TextureCacheDiskTest, APictureGrowingFastFromAnotherStartOrAtAnotherPaceWalksTheSameSizes) {
    test::ScratchDir dir("art-growing-starts"), dir2("art-growing-pace"), dir3("art-growing-shape");
    auto game = [&](const test::ScratchDir& cache, int start, int step, double tall = 2.0 / 3) {
        ArtRun run(cache.str());
        for (int side = start; side <= 700; side += step) run.frame(kRed, {side, int(side * tall)});
        return run.raster.rasterisedCount();
    };
    EXPECT_GE(game(dir3, 40, 9, 0.98), 4);
    EXPECT_EQ(game(dir3, 40, 9, 0.93), 1) << "its start";
    EXPECT_GE(game(dir, 40, 9), 4) << "40 px, then about every doubling";
    EXPECT_EQ(game(dir, 56, 9), 1) << "its start";
    EXPECT_EQ(game(dir, 47, 9), 1) << "its start";
    EXPECT_GE(game(dir2, 30, 65), 4) << "30 px, 95 px: past 64";
    EXPECT_EQ(game(dir2, 30, 9), 0) << "stopping at 64 px";
}

// Sizes a picture may rest at (a bar's lengths) are made ahead for the disk only: no texture is
// kept of them, and a frame resting near one reads it rather than making its own.
TEST(TextureCacheDiskTest, ASizeForeseenAsARestIsMadeForTheDiskOnlyAndReadWhenRestedAt) {
    test::ScratchDir dir("art-rests");
    ArtRun run(dir.str());
    DrawList rests;
    DrawCommand c;
    c.image = &kRed;
    c.dest = {0, 0, 90, 60};
    rests.add(c);
    run.cache->foresee(3, DrawList{}, {}, rests);
    run.frame(kRed, {100, 100});
    EXPECT_EQ(run.raster.rasterisedCount(), 2);
    EXPECT_EQ(run.cache->textureCount(), 1) << "the rest size is on disk only";
    for (int i = 0; i < 3 * TextureCache::kSettleFrames; ++i) run.frame(kRed, {91, 61});
    EXPECT_EQ(run.frame(kRed, {91, 61}), (PixelSize{90, 60}));
    EXPECT_EQ(run.raster.rasterisedCount(), 2);
    EXPECT_EQ(run.raster.fromDiskCount(), 1);
}

// A script picks one of its pictures (the nail polish's colour) at random: whatever size the
// chosen one is made at, the others are made at too, for the disk and not as textures, so a
// later game that picks another finds it there.
TEST(TextureCacheDiskTest, AnotherChoiceInALaterGameIsOnDiskAtTheSizesTheFirstChoiceWasDrawnAt) {
    test::ScratchDir dir("art-choices");
    const ArtAlternates colours{{&kRed, &kGreen}};
    struct Made {
        int rasterised, textures;
    };
    auto game = [&](const AssetInfo& chosen) {
        ArtRun run(dir.str());
        run.cache->foresee(3, DrawList{}, colours);
        run.frame(chosen, {60, 90});   // nothing held: made at once
        for (int i = 0; i < 3 * TextureCache::kSettleFrames; ++i) run.frame(chosen, {90, 135});   // rests: its grid size
        EXPECT_EQ(run.frame(chosen, {90, 135}), gridSize({90, 135}));
        return Made{run.raster.rasterisedCount(), run.cache->textureCount()};
    };
    const Made first = game(kRed);
    EXPECT_EQ(first.rasterised, 4) << "both sizes of red, and of green";
    EXPECT_EQ(first.textures, 2) << "green only on disk";
    EXPECT_EQ(game(kGreen).rasterised, 0);
}

} // namespace
} // namespace pc
