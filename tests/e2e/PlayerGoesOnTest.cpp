#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "autoplay/Autoplayer.h"
#include "platform/input/Input.h"
#include "support/GameRun.h"
#include "support/RunProgram.h"

namespace pc {
namespace {

using nlohmann::json;

// The built-in player goes on wherever a child would: after its own tap did not register, with
// a pop-up or the parents' corner open on the main menu, from a start past the first activity.
struct GoOn {
    const char* name;
    const char* options;
    const char* stored;   // the settings file the run starts from ("" for none)
    const char* script;
    json scenes;          // the run's scenes, in order
};
void PrintTo(const GoOn& g, std::ostream* os) { *os << g.name; }

class PlayerGoesOnTest : public ::testing::TestWithParam<GoOn> {};

TEST_P(PlayerGoesOnTest, TheRunEndsDone) {
    const GoOn& c = GetParam();
    test::ScratchDir s(std::string("goes-on-") + c.name);
    auto [run, report] = test::runScriptText(s, c.script, c.options, c.stored);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(report["result"], "done") << report["message"];
    EXPECT_EQ(report["scenes"], c.scenes);
}

// On the main menu the player closes what is open with its own close button (never the
// exit's yes, never start again's yes), then plays.
const char* kUnlocked = R"({"Button1": 1, "Button2": 1, "Button3": 1})";
const char* kStartAgainAnswered = "until PlayBtn\npress ParentsButton\nwait 3.5\nrelease\ntap StartAgain\nuntil StartAgainNo\nautoplay\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerGoesOnTest,
    ::testing::Values(
        // Its first choice tap lands while a finger is already down and does nothing; the puppy
        // still waits for that food, and the player serves it.
        GoOn{"FeedingAfterALostChoiceTap", "--scene 5", "", "press FoodBtn2\nautoplay 30\nrelease\nautoplay\n", json::array({5, 14, 1})},
        GoOn{"MenuWithTheExitPopUp", "", "", "until PlayBtn\nback\nautoplay\n", json::array({0, 14})},
        GoOn{"MenuWithThePrivacyPage", "", "", "until PlayBtn\ntap PrivacyBtn\nuntil PrivacyClose\nautoplay\n", json::array({0, 14})},
        GoOn{"MenuWithTheParentsCorner", "", "",
             "until PlayBtn\npress ParentsButton\nwait 3.5\nrelease\nuntil ParentsClose\nautoplay\n", json::array({0, 14})},
        GoOn{"MenuWithTheStartAgainQuestion", "", kUnlocked, kStartAgainAnswered, json::array({0, 14})}),
    [](const ::testing::TestParamInfo<GoOn>& i) { return std::string(i.param.name); });

TEST(PlayerGoesOnTest, AnsweringTheStartAgainQuestionTheChildKeepsItsProgress) {
    test::ScratchDir s("goes-on-keeps");
    auto [run, report] = test::runScriptText(s, kStartAgainAnswered, "", kUnlocked);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(report["settings"]["Button3"], 1) << report["settings"];
}

// Started past the first activity on a fresh folder, the player goes back for what it skipped:
// the activity that opens the next button, until the whole game is done.
TEST(PlayerGoesOnTest, AGameStartedInTheSpaIsFinishedWhole) {
    test::ScratchDir s("goes-on-spa");
    auto [run, report] = test::runReported(s, "--autoplay --scene 3");
    ASSERT_EQ(run.code, 0) << run.err << report["message"];
    EXPECT_EQ(report["result"], "done");
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(report["settings"]["Button" + std::to_string(i)], 1) << i;
}

// A player that cannot make progress says where it stopped: a scene it spent its time in, not
// the loading screen that every change of scene passes through (and where most of the time
// goes). Here a child takes the dress-up home after each first move the player makes there, so
// the player goes round the selection, the loading screen and the dress-up for ever.
TEST(PlayerGoesOnTest, AStuckPlayerNamesASceneItWasStuckInNotTheLoadingScreen) {
    test::GameRun g("goes-on-stuck");
    for (int i = 1; i <= 5; ++i) g.settings().setInt("Button" + std::to_string(i), 1);
    g.settings().setInt("ParentsHome", 1);
    g.start(1);
    Autoplayer player(*g.engine, g.play(), false);
    int movedIn = g.scene();   // the scene the next move starts in
    player.afterMove = [&] {
        if (movedIn == 9 && g.scene() == 9) ASSERT_EQ(g.play().tap("HomeBtn"), "");
        movedIn = g.scene();
    };
    std::string message;
    ASSERT_EQ(player.playGame(message), Autoplayer::Outcome::Stuck) << testing::PrintToString(g.engine->scenes().history());
    const bool selection = message.rfind("stuck in scene 1 \"Selection\": waiting for ", 0) == 0;
    const bool dressUp = message.rfind("stuck in scene 9 \"Dress Up\": waiting for ", 0) == 0;
    EXPECT_TRUE(selection || dressUp) << message;
    EXPECT_NE(message.find(selection ? "going round scenes 9, 14 too" : "going round scenes 1, 14 too"), std::string::npos) << message;
}

} // namespace
} // namespace pc
