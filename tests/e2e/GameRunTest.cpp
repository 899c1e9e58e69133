#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunProgram.h"

namespace pc {
namespace {

using nlohmann::json;
using test::runProgram;
using test::ScratchDir;

// The road a child takes from a first launch: menu, bath, spa, nail care, back to selection.
const json kGroomingRoad = json::array({0, 14, 1, 14, 2, 14, 1, 14, 3, 14, 4, 14, 1});

TEST(GameRunTest, AScriptOfTapsDragsAndRubsPlaysTheBathSpaAndNailCare) {
    ScratchDir s("grooming");
    auto [r, j] = test::runReported(s, test::fixtureScript("grooming.txt"));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(j["scenes"], kGroomingRoad);
    EXPECT_EQ(j["settings"]["Button2"], 1);
    EXPECT_EQ(j["settings"]["Button3"], 1);
    EXPECT_TRUE(j["missing"].empty()) << j["missing"].dump();
    EXPECT_EQ(j["log"]["error"], 0) << r.err;
    EXPECT_EQ(j["result"], "done");
    // Four cheers in the bath, two in the spa, four in the nail care: the ten variants in order.
    EXPECT_EQ(j["cheers"], json::array({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// Taps alone finish the bath once a parent switched easy touch on; without it the same taps
// leave the tools where they stand and the script waits for a next button in vain.
TEST(GameRunTest, AScriptOfTapsAloneFinishesTheBathWithEasyTouchOn) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        ScratchDir s(on ? "easy-bath-on" : "easy-bath-off");
        auto [r, j] = test::runReported(s, test::fixtureScript("easy-bath.txt"), on ? R"({"ParentsEasyTouch": 1})" : "{}");
        if (!on) {
            EXPECT_EQ(r.code, 4) << r.err;
            EXPECT_EQ(j["settings"].value("Button2", 0), 0);
            continue;
        }
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(j["scenes"], json::array({0, 14, 1, 14, 2, 14, 1}));
        EXPECT_EQ(j["settings"]["Button2"], 1);
        EXPECT_EQ(j["log"]["error"], 0) << r.err;
        EXPECT_EQ(j["cheers"].size(), 4u);   // as many as the bath by drags gives
    }
}

// The choice activities, each played by a script from a data folder holding the unlocks that
// lead to it; each stores its own unlock and returns to the selection screen.
struct ChoiceRoad {
    const char* script;
    int storedBefore;      // Button1..N already stored
    const char* start;     // extra options
    const char* unlock;
    json scenes;
    int cheers;
};

void PrintTo(const ChoiceRoad& c, std::ostream* os) { *os << c.script; }

class ChoiceRoadTest : public ::testing::TestWithParam<ChoiceRoad> {};

TEST_P(ChoiceRoadTest, AScriptOfTapsAndDragsPlaysItToItsUnlock) {
    const ChoiceRoad& c = GetParam();
    ScratchDir s(std::string("choice-") + c.script);
    json stored = json::object();
    for (int i = 1; i <= c.storedBefore; ++i) stored["Button" + std::to_string(i)] = 1;
    auto [r, j] = test::runReported(s, std::string(c.start) + " " + test::fixtureScript(std::string(c.script) + ".txt"), stored.dump());
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(j["scenes"], c.scenes);
    EXPECT_EQ(j["settings"][c.unlock], 1);
    EXPECT_TRUE(j["missing"].empty()) << j["missing"].dump();
    EXPECT_EQ(j["log"]["error"], 0) << r.err;
    EXPECT_EQ(j["cheers"].size(), size_t(c.cheers));
}

INSTANTIATE_TEST_SUITE_P(Activities, ChoiceRoadTest,
                         ::testing::Values(ChoiceRoad{"feeding", 3, "", "Button4", json::array({0, 14, 1, 14, 5, 14, 1}), 1},
                                           ChoiceRoad{"dress-up", 5, "", "Button6", json::array({0, 14, 1, 14, 9, 14, 1}), 1},
                                           ChoiceRoad{"decoration", 0, "--scene 7", "Button5", json::array({7, 14, 1}), 1}),
                         [](const auto& info) {
                             std::string n = info.param.script;
                             n.erase(std::remove(n.begin(), n.end(), '-'), n.end());
                             return n;
                         });

TEST(GameRunTest, TheSameSeedAndScriptGiveTheSameRun) {
    auto run = [](const std::string& name) {
        ScratchDir s(name);
        auto [r, j] = test::runReported(s, "--seed 7 " + test::fixtureScript("grooming.txt"));
        EXPECT_EQ(r.code, 0) << r.err;
        // Frame times are the machine's; how many frames each scene ran is the game's.
        for (auto& [scene, f] : j["frameMs"].items()) f = f["frames"];
        return j;
    };
    EXPECT_EQ(run("seed-a"), run("seed-b"));
}

// The error lines of a run (stderr), but those the case expects.
std::vector<std::string> unexpectedErrors(const std::string& err, const std::vector<std::string>& expected) {
    std::vector<std::string> out;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("[error]", 0) != 0) continue;
        bool known = false;
        for (auto& e : expected) known = known || line.find(e) != std::string::npos;
        if (!known) out.push_back(line);
    }
    return out;
}

// From a fresh data folder the built-in player plays the whole game through the pointer and
// ends the run itself after the last mini game: every scene entered, every unlock stored, no
// object missing and no error line the run did not expect (with no fill, the ad networks'
// failed loads are expected).
TEST(GameRunTest, TheBuiltInPlayerPlaysTheWholeGameFromAFreshDataFolder) {
    struct Case { const char* ads; std::vector<std::string> expectedErrors; };
    for (const Case& c : {Case{"fill", {}}, Case{"nofill", {"failed to load"}}}) {
        SCOPED_TRACE(c.ads);
        ScratchDir s(std::string("autoplay-") + c.ads);
        auto [r, j] = test::runReported(s, std::string("--autoplay --ads ") + c.ads);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(j["result"], "done") << j["message"];
        std::set<int> entered;
        for (auto& n : j["scenes"]) entered.insert(n.get<int>());
        EXPECT_EQ(entered.size(), 15u) << j["scenes"].dump();
        EXPECT_EQ(j["scenes"].front(), 0);
        for (int i = 1; i <= 6; ++i) EXPECT_EQ(j["settings"]["Button" + std::to_string(i)], 1) << i;
        EXPECT_TRUE(j["missing"].empty()) << j["missing"].dump();
        EXPECT_EQ(unexpectedErrors(r.err, c.expectedErrors), std::vector<std::string>{});
    }
}

// With easy touch on, the built-in player plays the whole game by taps: every tool is used by
// a tap on it and a tap on its target, and its debug log of moves holds no drag. With it off,
// the same player drags its tools (its log says so), so the log tells the two apart.
TEST(GameRunTest, TheBuiltInPlayerPlaysTheWholeGameByTapsAloneWithEasyTouchOn) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        ScratchDir s(on ? "autoplay-easy-on" : "autoplay-easy-off");
        auto [r, j] = test::runReported(s, "--autoplay --log-level debug", on ? R"({"ParentsEasyTouch": 1})" : "{}");
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(j["result"], "done") << j["message"];
        for (int i = 1; i <= 6; ++i) EXPECT_EQ(j["settings"]["Button" + std::to_string(i)], 1) << i;
        const std::string log = r.out + r.err;
        EXPECT_NE(log.find("] player tap "), std::string::npos);
        EXPECT_EQ(log.find("] player drag ") == std::string::npos, on);
        EXPECT_EQ(log.find("\" by itself") != std::string::npos, on);   // the tools worked on their own
    }
}

// The game played twice in one process, the store cleared between: in the sanitizer build,
// LeakSanitizer finds nothing left behind at exit.
TEST(GameRunTest, TwoWholeGamesInOneProcessLeaveNoLeak) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "LeakSanitizer runs in the sanitizer build (scripts/test Sanitize)";
#endif
    ScratchDir s("soak");
    auto r = runProgram("--headless --autoplay --loops 2 --data-dir '" + s.str() + "/d'", s.path, "ASAN_OPTIONS=detect_leaks=1");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err.find("LeakSanitizer"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("autoplay loop 2 of 2 done"), std::string::npos) << r.err;
}

} // namespace
} // namespace pc
