/*
 * Checks that findFontFile turns a family name and a bold flag into a font file on disk, and that
 * TextCache picks the same bold file and draws a label with it.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>

#include "platform/backend/sdl/FontLookup.h"
#include "platform/backend/sdl/TextCache.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

// fonts-dejavu-core is installed with the game (scripts/install-deps, the package's Depends).
TEST(FontLookupTest, FontconfigFindsTheDejaVuFontAndAScalableStandInForAnUnknownFamily) {
    const std::string bold = findFontFile("DejaVu Sans", true);
    EXPECT_EQ(fs::path(bold).filename(), "DejaVuSans-Bold.ttf") << bold;
    EXPECT_EQ(fs::path(findFontFile("DejaVu Sans", false)).filename(), "DejaVuSans.ttf");
    // Which font stands in depends on the machine, so only an existing file is asked for.
    const std::string standIn = findFontFile("No Such Family Anywhere", true);
    ASSERT_FALSE(standIn.empty());
    EXPECT_TRUE(fs::is_regular_file(standIn)) << standIn;
}

TEST(FontLookupTest, TextLabelsAreDrawnWithTheFontFontconfigFound) {
    // The software renderer draws into this surface, so no window is needed and the surface is
    // freed last.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 256, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        // The inner block ends the cache before the renderer it was built on is destroyed.
        TextCache text(renderer);
        EXPECT_EQ(text.fontFile(), findFontFile("DejaVu Sans", true));
        int w = 0, h = 0;
        EXPECT_NE(text.text("Puppy", 32, 0, 0, w, h), nullptr);
        EXPECT_GT(w, 32);
        EXPECT_GT(h, 16);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

} // namespace
} // namespace pc
