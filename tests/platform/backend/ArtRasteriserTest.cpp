#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/backend/sdl/ArtRasteriser.h"
#include "platform/backend/sdl/RasterDiskCache.h"
#include "platform/backend/sdl/RasterWorker.h"
#include "support/RunProgram.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

struct Difference {
    int pixels = 0;    // pixels with any channel off by more than `tolerance`
    int largest = 0;   // the largest channel difference
};

Difference compare(SDL_Surface* a, SDL_Surface* b, int tolerance) {
    Difference d;
    for (int y = 0; y < a->h; ++y) {
        const auto* pa = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const auto* pb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w; ++x) {
            int worst = 0;
            for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(pa[x * 4 + c]) - int(pb[x * 4 + c])));
            d.largest = std::max(d.largest, worst);
            d.pixels += worst > tolerance;
        }
    }
    return d;
}

// A content picture (its path in the content folder) at a size.
struct ArtAtSize {
    const char* art;
    int w, h;
    uint32_t format = RasterJob::kRgbaBytes;
};

// SDL2_image's own rasterisation of the whole picture at w x h (it keeps the aspect ratio).
SDL_Surface* wholeBySdlImage(const std::string& file, int w, int h) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return s;
}

TEST(ArtRasteriserTest, APictureRasterisedInStripsOnThreadsMatchesItRasterisedWhole) {
    // Large pictures are cut into row strips; a misplaced strip would shift whole bands.
    const ArtAtSize cases[] = {{"art/menu/background.svg", 1920, 1280}, {"art/selection/background.svg", 2880, 960}, {"art/menu/play-button.svg", 300, 300}};
    ArtRasteriser raster;
    for (auto& c : cases) {
        const std::string file = std::string(PUPPY_SOURCE_CONTENT) + "/" + c.art;
        SDL_Surface* strips = raster.rasterise(file, c.w, c.h);
        SDL_Surface* whole = wholeBySdlImage(file, c.w, c.h);
        ASSERT_TRUE(strips && whole) << c.art;
        ASSERT_EQ(strips->w, c.w) << c.art;
        ASSERT_EQ(strips->h, c.h) << c.art;
        ASSERT_EQ(whole->w, c.w) << c.art;
        // Edges may round differently where a strip begins; nothing else may differ.
        const Difference d = compare(strips, whole, 40);
        EXPECT_LT(d.pixels, c.w * c.h / 1000) << c.art << ": largest difference " << d.largest;
        EXPECT_LE(d.largest, 64) << c.art;
        SDL_FreeSurface(strips);
        SDL_FreeSurface(whole);
    }
}

// The browser's worker spends a budget of time each frame: with almost none, each call does
// one step (the picture read and parsed, then one band of rows), so a full-screen picture takes
// many frames, no call does more than a band, and the bands make the picture made whole (of
// any shape: the loading screen's at a size not its own).
TEST(ArtRasteriserTest, TheMainLoopWorkerMakesALargePictureInBandsOverManyCallsAsItIsMadeWhole) {
    const ArtAtSize cases[] = {{"art/menu/background.svg", 1920, 1280}, {"art/loading/background.svg", 1201, 799},
                               {"art/menu/play-button.svg", 300, 300}, {"art/menu/title-banner.svg", 1100, 300, SDL_PIXELFORMAT_ARGB8888}};
    ArtRasteriser raster;
    auto worker = makeMainLoopRasterWorker(raster, 1e-9);
    for (auto& c : cases) {
        const std::string file = std::string(PUPPY_SOURCE_CONTENT) + "/" + c.art;
        worker->submit({{file, c.w, c.h, c.format, nullptr, &raster}});
        std::vector<RasterJob> done;
        const int rows = int(kMainLoopBandPixels / c.w), bands = (c.h + rows - 1) / rows;
        int calls = 0;
        while (done.empty() && calls < 10 * bands) {
            worker->collect(done);
            ++calls;
            EXPECT_LE(worker->largestPiece(), kMainLoopBandPixels) << c.art << " at call " << calls;
        }
        EXPECT_EQ(calls, 1 + bands) << c.art << ": read and parsed, then one band a call";
        ASSERT_EQ(done.size(), 1u) << c.art;
        SDL_Surface* banded = done[0].result;
        SDL_Surface* whole = raster.rasterise(file, c.w, c.h, c.format);
        ASSERT_TRUE(banded && whole) << c.art;
        ASSERT_EQ(banded->w, c.w) << c.art;
        ASSERT_EQ(banded->h, c.h) << c.art;
        ASSERT_EQ(banded->format->format, c.format) << c.art;
        const Difference d = compare(banded, whole, 40);
        EXPECT_LT(d.pixels, c.w * c.h / 1000) << c.art << ": largest difference " << d.largest;
        SDL_FreeSurface(banded);
        SDL_FreeSurface(whole);
    }
    EXPECT_EQ(raster.rasterisedCount(), 8);
    // Without a budget each call finishes a picture; a broken one comes back without a picture.
    auto unbudgeted = makeMainLoopRasterWorker(raster);
    unbudgeted->submit({{std::string(PUPPY_SOURCE_CONTENT) + "/art/menu/background.svg", 960, 640, RasterJob::kRgbaBytes, nullptr, nullptr},
                        {PUPPY_TEST_FIXTURES "/render/art/no-such.svg", 10, 10, RasterJob::kRgbaBytes, nullptr, nullptr}});
    std::vector<RasterJob> done;
    unbudgeted->collect(done);
    ASSERT_EQ(done.size(), 1u);
    ASSERT_NE(done[0].result, nullptr);
    EXPECT_EQ(done[0].result->h, 640);
    SDL_FreeSurface(done[0].result);
    unbudgeted->collect(done);
    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(done[1].result, nullptr);
}

TEST(ArtRasteriserTest, APictureFillsExactlyTheSizeAskedForEvenOfAnotherShape) {
    ArtRasteriser raster;
    SDL_Surface* s = raster.rasterise(PUPPY_TEST_FIXTURES "/render/art/two-tone.svg", 100, 300);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 100);
    EXPECT_EQ(s->h, 300);
    // Stretched, the left half is still cyan and the right half orange (bytes R, G, B, A).
    const auto* row = static_cast<const Uint8*>(s->pixels) + 150 * s->pitch;
    EXPECT_EQ(row[10 * 4 + 0], 0);
    EXPECT_EQ(row[10 * 4 + 1], 255);
    EXPECT_EQ(row[90 * 4 + 0], 255);
    EXPECT_EQ(row[90 * 4 + 1], 128);
    SDL_FreeSurface(s);
}

TEST(ArtRasteriserTest, TheDiskCacheServesAPictureUntilItsSourceChanges) {
    test::ScratchDir dir("art-cache");
    const std::string art = dir.str() + "/square.svg";
    auto writeSquare = [&](const char* colour) {
        std::ofstream(art) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\"><rect width=\"64\" "
                              "height=\"64\" fill=\""
                           << colour << "\"/></svg>";
    };
    writeSquare("#FF0000");
    const std::string cache = dir.str() + "/cache";
    {
        ArtRasteriser first(cache);
        SDL_FreeSurface(first.rasterise(art, 32, 32));
        EXPECT_EQ(first.rasterisedCount(), 1);
    }
    ArtRasteriser second(cache);
    SDL_Surface* s = second.rasterise(art, 32, 32);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(second.rasterisedCount(), 0) << "read back from the cache";
    EXPECT_EQ(static_cast<const Uint8*>(s->pixels)[0], 255);
    SDL_FreeSurface(s);
    // Another size is another picture.
    SDL_FreeSurface(second.rasterise(art, 16, 16));
    EXPECT_EQ(second.rasterisedCount(), 1);

    // The source changes (a later time stamp): the cached picture is not used.
    writeSquare("#0000FF");
    fs::last_write_time(art, fs::last_write_time(art) + std::chrono::seconds(5));
    s = second.rasterise(art, 32, 32);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(second.rasterisedCount(), 2);
    EXPECT_EQ(static_cast<const Uint8*>(s->pixels)[0], 0);
    EXPECT_EQ(static_cast<const Uint8*>(s->pixels)[2], 255);
    SDL_FreeSurface(s);

    // A damaged entry is a miss, not a picture.
    for (auto& e : fs::directory_iterator(cache)) fs::resize_file(e.path(), 40);
    ArtRasteriser third(cache);
    s = third.rasterise(art, 32, 32);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(third.rasterisedCount(), 1);
    SDL_FreeSurface(s);
}

TEST(ArtRasteriserTest, TheViewportRewriteKeepsTheRestOfTheRoot) {
    const std::string svg = "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\" viewBox=\"0 0 200 100\" "
                            "fill=\"none\"><rect width=\"10\" height=\"10\"/></svg>";
    double box[4];
    ASSERT_TRUE(svgViewBox(svg, box));
    EXPECT_EQ(box[2], 200);
    EXPECT_EQ(box[3], 100);
    const std::string out = svgWithViewport(svg, 50, 20, 0, 40, 200, 20);
    EXPECT_NE(out.find("fill=\"none\""), std::string::npos) << out;
    EXPECT_NE(out.find("width=\"50\" height=\"20\" viewBox=\"0.000000 40.000000 200.000000 20.000000\" preserveAspectRatio=\"none\""),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("width=\"200\""), std::string::npos) << out;
    EXPECT_NE(out.find("<rect width=\"10\" height=\"10\"/>"), std::string::npos) << "only the root is rewritten: " << out;
    // No view box: the root's own width and height are its coordinates.
    ASSERT_TRUE(svgViewBox("<svg width=\"64\" height=\"32\">", box));
    EXPECT_EQ(box[2], 64);
    EXPECT_EQ(box[3], 32);
    EXPECT_FALSE(svgViewBox("<html></html>", box));
}

} // namespace
} // namespace pc
