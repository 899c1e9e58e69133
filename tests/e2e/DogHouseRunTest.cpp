#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "support/Pixels.h"
#include "support/RunProgram.h"

namespace pc {
namespace {

using nlohmann::json;
using test::ScratchDir;

// With the bath, spa, feeding and dog house buttons open, the house road: button 4, the
// cleaning, the repair and the decoration, back on the selection screen with button 5 open.
TEST(DogHouseRunTest, AScriptPlaysTheCleaningRepairAndDecorationToTheNextUnlock) {
    ScratchDir s("doghouse");
    auto [r, j] = test::runReported(s, test::fixtureScript("doghouse.txt"), R"({"Button1": 1, "Button2": 1, "Button3": 1, "Button4": 1})");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(j["scenes"], json::array({0, 14, 1, 14, 6, 14, 8, 14, 7, 14, 1}));
    EXPECT_TRUE(j["missing"].empty()) << j["missing"].dump();
    EXPECT_EQ(j["log"]["error"], 0) << r.err;
    EXPECT_EQ(j["result"], "done");
    // Six cheers in each house scene: two pieces of dirt, the shower, the soap, two next
    // buttons; two old nails, the board, two hammered nails, the painting.
    ASSERT_GE(j["cheers"].size(), 12u);
    // Only the decoration at the end of the chain stores a key.
    EXPECT_EQ(j["settings"]["Button5"], 1);
    EXPECT_FALSE(j["settings"].contains("Button6"));
}

// A view pixel of a world point (the default 1920x1280 view: 128 pixels a unit, y up).
std::pair<int, int> viewPixel(float x, float y) { return {int(960 + x * 128), int(640 - y * 128)}; }

// When the repair's paint bar is full the coat covers the whole wall, its lower right and left
// included, the door opening stays clear and the broken planks no longer lie on the path.
TEST(DogHouseRunTest, TheFullPaintBarLeavesTheWholeWallCoatedAndTheDoorClear) {
    ScratchDir s("repair-coat");
    const std::string start = s.str() + "/start.png", end = s.str() + "/end.png";
    auto bare = test::runProgram("--headless --scene 8 --frames 2 --data-dir '" + s.str() + "/d1' --screenshot '" + start + "'", s.path);
    ASSERT_EQ(bare.code, 0) << bare.err;
    auto painted = test::runReported(s, "--scene 8 " + test::fixtureScript("repair-painted.txt") + " --screenshot '" + end + "'");
    ASSERT_EQ(painted.run.code, 0) << painted.run.err;
    struct Spot { const char* what; float x, y; bool painted; };
    for (const Spot& p : {Spot{"wall, lower right", 2.05f, -1.15f, true}, Spot{"wall, lower left", -1.15f, -1.15f, true},
                          Spot{"wall, right of the door", 1.8f, -0.3f, true}, Spot{"wall, left of the door", -0.8f, -0.3f, true},
                          Spot{"door opening", 0.45f, -0.8f, false}, Spot{"door opening, top", 0.45f, 0.0f, false}}) {
        const auto [x, y] = viewPixel(p.x, p.y);
        EXPECT_EQ(!test::near(test::pixelAt(start, x, y), test::pixelAt(end, x, y)), p.painted) << p.what;
    }
    // The planks fell onto the path; at the end the path shows there as it did at the start.
    for (float x : {0.0f, 1.2f}) {
        const auto [px, py] = viewPixel(x, -4.5f);
        EXPECT_TRUE(test::near(test::pixelAt(start, px, py), test::pixelAt(end, px, py))) << "a plank is left on the path at x " << x;
    }
}

} // namespace
} // namespace pc
