/*
 * Runs the program twice with all six activities open and judges each run by its exit code and
 * JSON report. One run follows a script of presses, the other lets the built-in player choose its
 * moves from scene 1. Both must enter the game scenes 10 to 13 in order, with scene 14 before and
 * after each.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "support/RunProgram.h"

namespace pc {
namespace {

using nlohmann::json;
using test::ScratchDir;

// Every activity open: the mini games button leads through the four games in turn.
const char* const kEverythingOpen = R"({"Button1":1,"Button2":1,"Button3":1,"Button4":1,"Button5":1,"Button6":1})";

// 0, 14, 1 leads in, then 14, game, 14, 1 repeats per game: 3 + 4 * 4 = 19 entries.
const json kMiniGameRoad = json::array({0, 14, 1, 14, 10, 14, 1, 14, 11, 14, 1, 14, 12, 14, 1, 14, 13, 14, 1});

TEST(MiniGamesRunTest, FourPressesOfTheMiniGamesButtonPlayEachGameToItsNextButton) {
    ScratchDir s("minigames");
    auto [r, j] = test::runReported(s, test::fixtureScript("minigames.txt"), kEverythingOpen);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(j["scenes"], kMiniGameRoad);
    EXPECT_EQ(j["settings"]["Button4"], 1);
    EXPECT_TRUE(j["missing"].empty()) << j["missing"].dump();
    EXPECT_EQ(j["log"]["error"], 0) << r.err;
    EXPECT_EQ(j["result"], "done");
}

TEST(MiniGamesRunTest, TheBuiltInPlayerPlaysAllFourMiniGames) {
    ScratchDir s("minigames-autoplay");
    auto [r, j] = test::runReported(s, "--autoplay --scene 1", kEverythingOpen);
    ASSERT_EQ(r.code, 0) << r.err;
    // Starting at scene 1 drops the leading 0, 14, and the list ends on the 14 after game 13.
    EXPECT_EQ(j["scenes"], json::array({1, 14, 10, 14, 1, 14, 11, 14, 1, 14, 12, 14, 1, 14, 13, 14}));
    EXPECT_EQ(j["result"], "done");
    EXPECT_TRUE(j["missing"].empty()) << j["missing"].dump();
}

} // namespace
} // namespace pc
