/*
 * Runs the real program without a window, has it save a frame as a PNG and checks the picture's
 * pixels. One test samples a fixture scene at chosen points, each showing one drawing rule; the
 * other compares frames taken at different game times. Every run writes into a scratch folder of
 * its test, and its exit code is checked before the picture is used.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <string>

#include "support/Pixels.h"
#include "support/RunProgram.h"

namespace pc {
namespace {

using test::differingPixels;
using test::near;
using test::pixel;
using test::Rgb;

// The fixture scene (tests/fixtures/render) at 1920x1280: 128 pixels a world unit, the view's
// centre at (960, 640), a blue camera background.
TEST(HeadlessScreenshotTest, TheFixtureSceneIsDrawnWhereAndAsItSays) {
    test::ScratchDir s("shot");
    const std::string png = s.str() + "/frame.png";
    auto r = test::runProgram("--headless --content '" PUPPY_TEST_FIXTURES "/render' --data-dir '" + s.str() +
                                  "/d' --frames 3 --screenshot '" + png + "'",
                              s.path);
    ASSERT_EQ(r.code, 0) << r.err;
    SDL_Surface* shot = test::loadPng(png);
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    // The size comes first, and ends the test if wrong, because the points below are positions in
    // a 1920x1280 picture.
    ASSERT_EQ(shot->w, 1920);
    ASSERT_EQ(shot->h, 1280);

    const Rgb blue{0, 0, 255}, red{255, 0, 0}, green{0, 255, 0}, yellow{255, 255, 0}, magenta{255, 0, 255},
        darkGreen{0, 128, 0}, grey{128, 128, 128}, black{0, 0, 0}, cyan{0, 255, 255}, orange{255, 128, 0},
        purple{128, 0, 128};
    // Many rules are checked by a pair of points, one on the shape and one just past it. The sized
    // sprite, for example, is dark green at x 1650 and background at 1680, so its right edge must
    // fall between them.
    const struct {
        const char* what;
        int x, y;
        Rgb want;
    } cases[] = {
        {"background", 40, 40, blue},
        {"red sprite, uncovered part", 290, 640, red},
        {"higher sorting order on top, though earlier in the file", 352, 640, green},
        {"beyond both sprites", 470, 640, blue},
        {"colour tint", 960, 256, yellow},
        {"pivot at the bottom-left corner", 1280, 960, magenta},
        {"left of the corner-pivot sprite", 1200, 960, blue},
        {"sized draw mode, left end", 1290, 256, darkGreen},
        {"sized draw mode, right end", 1650, 256, darkGreen},
        {"past the sized width", 1680, 256, blue},
        {"negative scale mirrors about the pivot", 640, 1024, red},
        {"where the unmirrored sprite would be", 740, 1024, blue},
        {"screen canvas over a sprite of order 100", 1600, 640, grey},
        {"the sprite beside the canvas image", 1650, 640, black},
        {"filled image: the cut shows the picture's left colour", 780, 1040, cyan},
        {"filled image: cut, not scaled", 850, 1040, cyan},
        {"filled image: beyond the fill", 900, 1040, blue},
        {"non-interactable button tint", 320, 240, grey},
        {"higher canvas order on top, though earlier in the file", 1600, 240, purple},
        {"lower canvas beside it", 1640, 240, orange},
    };
    for (auto& c : cases) {
        const Rgb got = pixel(shot, c.x, c.y);
        EXPECT_TRUE(near(got, c.want)) << c.what << " at (" << c.x << ", " << c.y << "): got " << got.r << "," << got.g << "," << got.b;
    }

    // The label "HH" in red inside its box (660..1260 x 340..540), nothing red around it.
    int inside = 0, around = 0;
    // Every second pixel each way is enough: the box alone gives 300 x 100 = 30000 samples, of
    // which more than 500 must be red. The margin of 40 to 60 pixels around it catches text that
    // spills out.
    for (int y = 300; y < 580; y += 2)
        for (int x = 600; x < 1320; x += 2) {
            const bool red_ = near(pixel(shot, x, y), red);
            const bool inBox = x >= 660 && x < 1260 && y >= 340 && y < 540;
            (inBox ? inside : around) += red_;
        }
    EXPECT_GT(inside, 500);
    EXPECT_EQ(around, 0);
    SDL_FreeSurface(shot);
}

// The loading screen fills its bar over four seconds of game time, so frames at different
// times differ and the same time gives the same picture.
TEST(HeadlessScreenshotTest, ScreenshotAtTakesTheFrameAtThatGameTime) {
    test::ScratchDir s("shotat");
    // Each run gets a data folder and a picture named after it, so no run finds what another
    // saved. A lambda that returns a value cannot use ASSERT, so a failed run is reported here and
    // its missing picture stops the test below.
    auto shot = [&](const std::string& name, const std::string& args) {
        const std::string png = s.str() + "/" + name + ".png";
        auto r = test::runProgram("--headless --offline --scene 14 --data-dir '" + s.str() + "/" + name + "' --screenshot '" + png +
                                      "' " + args,
                                  s.path);
        EXPECT_EQ(r.code, 0) << name << ": " << r.err;
        return png;
    };
    // The first run goes on to 3 seconds but must save the frame at 1. It has to equal the last
    // frame of a 1-second run and differ from that of a 3-second run, when the bar is still
    // filling.
    SDL_Surface* atOne = test::loadPng(shot("at-one", "--seconds 3 --screenshot-at 1"));
    SDL_Surface* lastOfOne = test::loadPng(shot("last-of-one", "--seconds 1"));
    SDL_Surface* lastOfThree = test::loadPng(shot("last-of-three", "--seconds 3"));
    ASSERT_TRUE(atOne && lastOfOne && lastOfThree);
    // Not one pixel may differ, so the drawing must depend on game time alone and not on how fast
    // the run went.
    EXPECT_EQ(differingPixels(atOne, lastOfOne), 0);
    EXPECT_GT(differingPixels(atOne, lastOfThree), 1000);
    for (SDL_Surface* x : {atOne, lastOfOne, lastOfThree}) SDL_FreeSurface(x);
    // --screenshot-at without --screenshot is a usage error.
    EXPECT_EQ(test::runProgram("--headless --frames 1 --screenshot-at 1 --data-dir '" + s.str() + "/bad'", s.path).code, 2);
}

} // namespace
} // namespace pc
