/*
 * Stores generated surfaces through a RasterDiskCache in a scratch folder, then checks what loads
 * back, what a damaged entry gives and which entries go once the byte cap is passed. An entry is
 * found again by its art path, width, height and pixel format, so the tests vary the height to get
 * separate entries. A load gives a surface the caller frees, or null on a miss. Several caches may
 * share one folder, and the trimming test relies on that.
 */
#include "platform/backend/sdl/RasterDiskCache.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "support/RunProgram.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t kFormat = SDL_PIXELFORMAT_ABGR8888;

// Art-like pixels: flat colour with a clear band and a gradient row, so packing has work to do.
SDL_Surface* picture(int w, int h, int seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kFormat);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            const bool clear = y < h / 4;
            // With h = 200, rows 0 to 49 are clear and row 100 holds the gradient, which wraps
            // after 256 pixels.
            p[0] = Uint8(seed), p[1] = Uint8(y == h / 2 ? x : 100), p[2] = 50, p[3] = clear ? 0 : 255;
        }
    return s;
}

// Compares row by row over the visible width only, since the two pitches may differ and padding
// bytes mean nothing. Both surfaces must have the same size and four bytes a pixel.
bool samePixels(SDL_Surface* a, SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch, static_cast<Uint8*>(b->pixels) + y * b->pitch, size_t(a->w) * 4)) return false;
    return true;
}

struct Cached {
    // `dir` must stay declared first: members are initialised in order, and the two paths below
    // are built from it.
    test::ScratchDir dir{"raster-cache"};
    std::string art = dir.str() + "/art.svg", cache = dir.str() + "/cache";
    Cached() { std::ofstream(art) << "<svg width=\"4\" height=\"4\"/>"; }
    std::vector<fs::path> entries() const {
        std::vector<fs::path> out;
        // Throws if the cache folder does not exist, so call this only after something was stored.
        for (auto& e : fs::directory_iterator(cache)) out.push_back(e.path());
        return out;
    }
};

TEST(RasterDiskCacheTest, AnEntryIsPackedSmallAndReadsBackTheSamePixels) {
    Cached c;
    RasterDiskCache disk(c.cache);
    SDL_Surface* in = picture(300, 200, 7);
    disk.store(c.art, in);
    const auto files = c.entries();
    ASSERT_EQ(files.size(), 1u);
    // The pixels take 300 * 200 * 4 = 240000 bytes, so the entry must stay under 24000.
    EXPECT_LT(fs::file_size(files[0]), 300u * 200 * 4 / 10) << "flat art packs to a small part of its pixels";
    SDL_Surface* out = disk.load(c.art, 300, 200, kFormat);
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(samePixels(in, out));
    EXPECT_EQ(disk.load(c.art, 300, 201, kFormat), nullptr) << "another size is another entry";
    SDL_FreeSurface(in);
    SDL_FreeSurface(out);
}

TEST(RasterDiskCacheTest, ADamagedOrCutEntryIsAMissNeverAPicture) {
    Cached c;
    RasterDiskCache disk(c.cache);
    SDL_Surface* in = picture(64, 64, 1);
    disk.store(c.art, in);
    SDL_FreeSurface(in);
    const fs::path entry = c.entries().at(0);
    const std::string whole = test::readFile(entry);
    struct Case { const char* what; std::string bytes; };
    std::string flipped = whole;
    // XOR with a non-zero value is sure to change the byte while the length stays the same, so a
    // check of the size alone would not notice.
    flipped[whole.size() - 20] = char(flipped[whole.size() - 20] ^ 0x5a);
    const Case cases[] = {{"cut in the header", whole.substr(0, 20)}, {"cut in the pixels", whole.substr(0, whole.size() - 10)},
                          {"a byte of the packed pixels changed", flipped}, {"empty", ""}};
    for (const Case& k : cases) {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // load reads them.
        std::ofstream(entry, std::ios::binary | std::ios::trunc) << k.bytes;
        SDL_Surface* s = disk.load(c.art, 64, 64, kFormat);
        EXPECT_EQ(s, nullptr) << k.what;
        if (s) SDL_FreeSurface(s);
    }
    // Putting the whole entry back shows that the misses above came from the damage and not from
    // the way the file is rewritten.
    std::ofstream(entry, std::ios::binary | std::ios::trunc) << whole;
    SDL_Surface* s = disk.load(c.art, 64, 64, kFormat);
    EXPECT_NE(s, nullptr) << "the entry as written reads back";
    if (s) SDL_FreeSurface(s);
}

TEST(RasterDiskCacheTest, PastTheCapOtherContentFoldersGoFirstThenTheLeastRecentlyUsed) {
    Cached c;
    SDL_Surface* s = picture(128, 128, 3);
    // Entries of two content folders: ours written first (older), the other's after.
    RasterDiskCache ours(c.cache, 1 << 30, "/content/ours"), other(c.cache, 1 << 30, "/content/other");
    // Heights 129 to 132, each stored for both content folders, make the eight entries counted
    // below.
    for (int k = 1; k <= 4; ++k) {
        SDL_Surface* p = SDL_CreateRGBSurfaceWithFormat(0, 128, 128 + k, 32, kFormat);
        SDL_BlitSurface(s, nullptr, p, nullptr);
        ours.store(c.art, p);
        other.store(c.art, p);
        SDL_FreeSurface(p);
    }
    uint64_t total = 0;
    for (auto& e : c.entries()) total += fs::file_size(e);
    ASSERT_EQ(c.entries().size(), 8u);
    // A cap a little under all eight: trimming to four fifths of it removes the other folder's first.
    RasterDiskCache capped(c.cache, total - 1, "/content/ours");
    // Height 140 is not used above, so this store adds a ninth entry and takes the folder past the
    // cap. Our entries are the older ones: going by age alone would remove them first, which is
    // what the counts below rule out.
    SDL_Surface* p = SDL_CreateRGBSurfaceWithFormat(0, 128, 140, 32, kFormat);
    capped.store(c.art, p);
    SDL_FreeSurface(p);
    int oursLeft = 0;
    for (int k = 1; k <= 4; ++k)
        if (SDL_Surface* o = capped.load(c.art, 128, 128 + k, kFormat)) ++oursLeft, SDL_FreeSurface(o);
    EXPECT_EQ(oursLeft, 4) << "this content folder's entries stay while another's can go";
    int otherLeft = 0;
    // Read through `other`, because the same art and size under `capped` would find our entries
    // instead.
    for (int k = 1; k <= 4; ++k)
        if (SDL_Surface* o = other.load(c.art, 128, 128 + k, kFormat)) ++otherLeft, SDL_FreeSurface(o);
    EXPECT_LT(otherLeft, 4);
    SDL_FreeSurface(s);
}

} // namespace
} // namespace pc
