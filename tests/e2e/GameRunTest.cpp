#include <gtest/gtest.h>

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
