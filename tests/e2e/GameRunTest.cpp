#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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
    auto r = runProgram("--headless --data-dir '" + s.str() + "/d' --script '" PUPPY_TEST_FIXTURES "/scripts/grooming.txt' --report '" +
                            s.str() + "/r.json'",
                        s.path);
    ASSERT_EQ(r.code, 0) << r.err;
    auto j = json::parse(test::readFile(s.path / "r.json"));
    EXPECT_EQ(j["scenes"], kGroomingRoad);
    EXPECT_EQ(j["settings"]["Button2"], 1);
    EXPECT_EQ(j["settings"]["Button3"], 1);
    EXPECT_TRUE(j["missing"].empty()) << j["missing"].dump();
    EXPECT_EQ(j["log"]["error"], 0) << r.err;
    EXPECT_EQ(j["result"], "done");
    // Four cheers in the bath, two in the spa, four in the nail care: the ten variants in order.
    EXPECT_EQ(j["cheers"], json::array({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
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

class ChoiceRoadTest : public ::testing::TestWithParam<ChoiceRoad> {};

TEST_P(ChoiceRoadTest, AScriptOfTapsAndDragsPlaysItToItsUnlock) {
    const ChoiceRoad& c = GetParam();
    ScratchDir s(std::string("choice-") + c.script);
    std::filesystem::create_directories(s.path / "d");
    json stored = json::object();
    for (int i = 1; i <= c.storedBefore; ++i) stored["Button" + std::to_string(i)] = 1;
    std::ofstream(s.path / "d" / "settings.json") << stored.dump();
    auto r = runProgram(std::string("--headless ") + c.start + " --data-dir '" + s.str() + "/d' --script '" PUPPY_TEST_FIXTURES "/scripts/" +
                            c.script + ".txt' --report '" + s.str() + "/r.json'",
                        s.path);
    ASSERT_EQ(r.code, 0) << r.err;
    auto j = json::parse(test::readFile(s.path / "r.json"));
    EXPECT_EQ(j["scenes"], c.scenes);
    EXPECT_EQ(j["settings"][c.unlock], 1);
    EXPECT_TRUE(j["missing"].empty()) << j["missing"].dump();
    EXPECT_EQ(j["log"]["error"], 0) << r.err;
    EXPECT_EQ(j["cheers"].size(), size_t(c.cheers));
}

INSTANTIATE_TEST_SUITE_P(Activities, ChoiceRoadTest,
                         ::testing::Values(ChoiceRoad{"feeding", 3, "", "Button4", json::array({0, 14, 1, 14, 5, 14, 1}), 0},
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
        auto r = runProgram("--headless --seed 7 --data-dir '" + s.str() + "/d' --script '" PUPPY_TEST_FIXTURES
                            "/scripts/grooming.txt' --report '" + s.str() + "/r.json'",
                            s.path);
        EXPECT_EQ(r.code, 0) << r.err;
        return json::parse(test::readFile(s.path / "r.json"));
    };
    EXPECT_EQ(run("seed-a"), run("seed-b"));
}

TEST(GameRunTest, TheBuiltInPlayerPlaysFromAFreshDataFolder) {
    ScratchDir s("autoplay");
    auto r = runProgram("--headless --autoplay --data-dir '" + s.str() + "/d' --report '" + s.str() + "/r.json'", s.path);
    auto j = json::parse(test::readFile(s.path / "r.json"));
    const auto& scenes = j["scenes"];
    ASSERT_GE(scenes.size(), kGroomingRoad.size()) << r.err;
    EXPECT_EQ(json(std::vector<json>(scenes.begin(), scenes.begin() + long(kGroomingRoad.size()))), kGroomingRoad);
    EXPECT_EQ(j["settings"]["Button2"], 1);
    EXPECT_EQ(j["settings"]["Button3"], 1);
    EXPECT_TRUE(j["missing"].empty()) << j["missing"].dump();
    // Until every activity is built the player ends stuck on the first stand-in scene; that
    // one line is the only error it may log.
    if (j["result"] == "stuck") {
        EXPECT_EQ(r.code, 4);
        EXPECT_EQ(j["log"]["error"], 1) << r.err;
        EXPECT_NE(j["message"].get<std::string>().find("stuck in scene"), std::string::npos);
    } else {
        EXPECT_EQ(j["result"], "done");
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(j["log"]["error"], 0) << r.err;
    }
}

} // namespace
} // namespace pc
