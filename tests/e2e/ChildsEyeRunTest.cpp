#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/RunProgram.h"

namespace pc {
namespace {

using nlohmann::json;
using test::runProgram;
using test::ScratchDir;

// A PNG as 32-bit pixels, or nullptr.
SDL_Surface* load(const std::string& png) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return s;
}
Uint32 at(SDL_Surface* s, int x, int y) {
    Uint32 v = 0;
    std::memcpy(&v, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
    return v & 0x00FFFFFF;
}
int differing(SDL_Surface* a, SDL_Surface* b, const json& rect) {
    const int x0 = int(rect[0]), y0 = int(rect[1]), x1 = x0 + int(rect[2]), y1 = y0 + int(rect[3]);
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, a->h); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, a->w); ++x) n += at(a, x, y) != at(b, x, y);
    return n;
}
json rectOf(const json& report, const std::string& name) {
    for (auto& o : report["objects"])
        if (o["name"] == name) return o["rect"];
    return nullptr;
}

TEST(ChildsEyeRunTest, AWalkToTheBathReportsTheMusicStartedOnceAndTheButtonsClicking) {
    ScratchDir s("sounds");
    std::ofstream(s.path / "to-bath.txt") << "until PlayBtn\ntap PlayBtn\nuntil Button1\ntap Button1\nuntil ShowerBtn 10\nwait 1\n";
    auto r = runProgram("--headless --data-dir '" + s.str() + "/d' --script '" + s.str() + "/to-bath.txt' --report '" + s.str() + "/r.json'",
                        s.path);
    ASSERT_EQ(r.code, 0) << r.err;
    auto j = json::parse(test::readFile(s.path / "r.json"));
    EXPECT_EQ(j["scenes"], json::array({0, 14, 1, 14, 2}));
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
        auto shot = [&](const char* at, const char* file) {
            auto r = runProgram("--headless --scene " + std::to_string(c.scene) + " --data-dir '" + s.str() + "/d' --seconds 1 --screenshot-at " +
                                    at + " --screenshot '" + s.str() + "/" + file + "' --report '" + s.str() + "/r.json'",
                                s.path);
            EXPECT_EQ(r.code, 0) << r.err;
            return load(s.str() + "/" + file);
        };
        SDL_Surface* a = shot("0.5", "a.png");
        SDL_Surface* b = shot("0.75", "b.png");
        ASSERT_TRUE(a && b) << IMG_GetError();
        auto j = json::parse(test::readFile(s.path / "r.json"));
        ASSERT_FALSE(rectOf(j, c.moving).is_null());
        EXPECT_GT(differing(a, b, rectOf(j, c.moving)), 500);
        if (c.still) {
            EXPECT_EQ(differing(a, b, rectOf(j, c.still)), 0);
        }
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
    SDL_Surface* f = load(s.str() + "/f.png");
    ASSERT_NE(f, nullptr) << IMG_GetError();
    EXPECT_EQ(f->w, 1200);
    EXPECT_EQ(f->h, 500);
    for (int y : {10, 250, 490}) {
        EXPECT_EQ(at(f, 20, y), 0u) << "left bar";
        EXPECT_EQ(at(f, 1180, y), 0u) << "right bar";
        EXPECT_NE(at(f, 600, y), 0u) << "the view";
    }
    // The 750x500 view holds the six buttons at the proportions of any other size.
    auto j = json::parse(test::readFile(s.path / "r.json"));
    const json b2 = rectOf(j, "Button2");   // locked: it does not pulse
    ASSERT_FALSE(b2.is_null());
    EXPECT_NEAR(b2[2].get<double>(), 300.0 * 750 / 1920, 0.5);
    EXPECT_NEAR(b2[2].get<double>(), b2[3].get<double>(), 0.5);  // round buttons stay round
    SDL_FreeSurface(f);
}

} // namespace
} // namespace pc
