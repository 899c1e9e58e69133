/*
 * Checks what a child hears and sees by running the program headless and reading its JSON report
 * and screenshots. The report gives scenes, sound counts and the rectangle of each named object,
 * and those rectangles tell the pixel comparisons where to look. Covered are the music and clicks
 * on the way to the bath, the pulse of buttons that may be pressed, and the black bars around a
 * view that is not 3:2.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/Pixels.h"
#include "support/RunProgram.h"

namespace pc {
namespace {

using nlohmann::json;
using test::runProgram;
using test::ScratchDir;

int differing(SDL_Surface* a, SDL_Surface* b, const json& rect) {
    return test::differingPixels(a, b, int(rect[0]), int(rect[1]), int(rect[2]), int(rect[3]));
}
bool black(SDL_Surface* s, int x, int y) { return test::isBlack(test::pixel(s, x, y)); }
// The first object of that name wins. An absent one gives null, which callers have to rule out
// before they index the rectangle.
json rectOf(const json& report, const std::string& name) {
    for (auto& o : report["objects"])
        if (o["name"] == name) return o["rect"];
    return nullptr;
}

TEST(ChildsEyeRunTest, AWalkToTheBathReportsTheMusicStartedOnceAndTheButtonsClicking) {
    ScratchDir s("sounds");
    // The stream is a temporary that closes at the end of this statement, so the script is fully
    // on disk before the program starts.
    std::ofstream(s.path / "to-bath.txt") << "until PlayBtn\ntap PlayBtn\nuntil Button1\ntap Button1\nuntil ShowerBtn 10\nwait 1\n";
    auto [r, j] = test::runReported(s, "--script '" + s.str() + "/to-bath.txt'");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(j["scenes"], json::array({0, 14, 1, 14, 2}));
    // A count of 1 over five scene entries means that no scene change started the music again.
    EXPECT_EQ(j["sounds"]["audio/music-loop.wav"], 1) << j["sounds"].dump();
    EXPECT_GE(j["sounds"]["audio/click.wav"].get<int>(), 2) << j["sounds"].dump();  // play and bath buttons
}

// Two frames a quarter second apart: what a child may press next moves, a locked button is still.
TEST(ChildsEyeRunTest, ThePlayButtonAndTheUnlockedSelectionButtonPulseALockedOneStandsStill) {
    struct Case {
        int scene;
        const char* moving;
        const char* still;
    };
    for (const Case c : {Case{0, "PlayBtn", nullptr}, Case{1, "Button1", "Button2"}}) {
        SCOPED_TRACE(c.moving);
        ScratchDir s("pulse");
        // Both shots come from separate runs that differ just in the capture time. EXPECT is used
        // inside because ASSERT cannot stand in a function that returns a value.
        auto shot = [&](const char* at, const char* file) {
            auto r = runProgram("--headless --scene " + std::to_string(c.scene) + " --data-dir '" + s.str() + "/d' --seconds 1 --screenshot-at " +
                                    at + " --screenshot '" + s.str() + "/" + file + "' --report '" + s.str() + "/r.json'",
                                s.path);
            EXPECT_EQ(r.code, 0) << r.err;
            return test::loadPng(s.str() + "/" + file);
        };
        SDL_Surface* a = shot("0.5", "a.png");
        SDL_Surface* b = shot("0.75", "b.png");
        ASSERT_TRUE(a && b) << IMG_GetError();
        auto j = json::parse(test::readFile(s.path / "r.json"));
        ASSERT_FALSE(rectOf(j, c.moving).is_null());
        EXPECT_GT(differing(a, b, rectOf(j, c.moving)), 500);
        if (c.still) {
            // Not one pixel may change, while the moving button needs more than 500 to count as
            // pulsing.
            EXPECT_EQ(differing(a, b, rectOf(j, c.still)), 0);
        }
        // The loaded surfaces belong to the test and are freed on each pass of the loop.
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
    }
}

// Headless at a size that is not 3:2 draws the view undistorted between black bars, and the
// scripts see the view's size.
TEST(ChildsEyeRunTest, AHeadlessFrameThatIsNotThreeByTwoIsLetterboxed) {
    ScratchDir s("letterbox");
    auto r = runProgram("--headless --scene 1 --size 1200x500 --frames 3 --data-dir '" + s.str() + "/d' --screenshot '" + s.str() +
                            "/f.png' --report '" + s.str() + "/r.json'",
                        s.path);
    ASSERT_EQ(r.code, 0) << r.err;
    SDL_Surface* f = test::loadPng(s.str() + "/f.png");
    ASSERT_NE(f, nullptr) << IMG_GetError();
    EXPECT_EQ(f->w, 1200);
    EXPECT_EQ(f->h, 500);
    // At 500 px high a 3:2 view is 750 px wide, which leaves (1200 - 750) / 2 = 225 px of bar on
    // each side. So x = 20 and x = 1180 fall in the bars and x = 600 in the middle of the view.
    for (int y : {10, 250, 490}) {
        EXPECT_TRUE(black(f, 20, y)) << "left bar";
        EXPECT_TRUE(black(f, 1180, y)) << "right bar";
        EXPECT_FALSE(black(f, 600, y)) << "the view";
    }
    // The 750x500 view holds the six buttons at the proportions of any other size.
    auto j = json::parse(test::readFile(s.path / "r.json"));
    const json b2 = rectOf(j, "Button2");   // locked: it does not pulse
    ASSERT_FALSE(b2.is_null());
    // A button 300 wide in the 1920 reference becomes 300 * 750 / 1920 = 117.2 px; scaling by the
    // full 1200 px frame would give 187.5.
    EXPECT_NEAR(b2[2].get<double>(), 300.0 * 750 / 1920, 0.5);
    EXPECT_NEAR(b2[2].get<double>(), b2[3].get<double>(), 0.5);  // round buttons stay round
    SDL_FreeSurface(f);
}

} // namespace
} // namespace pc
