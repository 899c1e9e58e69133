#include <gtest/gtest.h>

#include <algorithm>

#include <SDL2/SDL.h>

#include <nlohmann/json.hpp>

#include "support/Pixels.h"
#include "support/RunProgram.h"

namespace pc {
namespace {

using nlohmann::json;

using test::near;
using test::pixelAt;

struct AdsCase {
    const char* mode;
    int mainShown;
    int bannerLoads;
    bool noneLoadedLine;   // "No Interstital was Loaded" in the log
};
// Printed in words in the test list.
void PrintTo(const AdsCase& c, std::ostream* os) { *os << "--ads " << c.mode; }

class AdsRunTest : public ::testing::TestWithParam<AdsCase> {};

// Menu, selection, bath start, headless: the ads never keep a scripted run waiting.
TEST_P(AdsRunTest, FromTheMenuToTheBathWithTheAdsAsConfigured) {
    const AdsCase& c = GetParam();
    // A folder per mode keeps the stored data and reports of the cases apart.
    test::ScratchDir s(std::string("ads-") + c.mode);
    auto r = test::runProgram(std::string("--headless --ads ") + c.mode + " --data-dir '" + s.str() + "/d' --script '" PUPPY_TEST_FIXTURES
                                  "/scripts/menu-to-bath.txt' --report '" + s.str() + "/r.json' --screenshot '" + s.str() +
                                  "/loading.png' --screenshot-at 5",
                              s.path);
    // Stops here on failure, since the report read next may not have been written.
    ASSERT_EQ(r.code, 0) << r.err;
    auto j = json::parse(test::readFile(s.path / "r.json"));
    EXPECT_EQ(j["scenes"], json::array({0, 14, 1, 14, 2}));
    const json& ads = j["ads"];
    std::vector<std::string> keys;
    // nlohmann::json walks an object's keys in sorted order, so the expected list is alphabetical,
    // and a new counter in the report has to be added to it.
    for (auto& [k, v] : ads.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"bannerLoads", "bigBannerLoads", "bigBannersHidden", "bigBannersShown", "consent", "interstitialsShown"}));
    EXPECT_EQ(ads["interstitialsShown"], (json{{"main", c.mainShown}, {"second", 0}}));
    EXPECT_EQ(ads["bannerLoads"], c.bannerLoads);
    EXPECT_EQ(ads["consent"], true);
    EXPECT_EQ(r.err.find("No Interstital was Loaded") != std::string::npos, c.noneLoadedLine) << r.err;

    // At 5 s the second loading screen is up: the medium rectangle stands at the bottom left.
    const std::string shot = s.str() + "/loading.png";
    // Both sample points must match, one for each of two colours of the rectangle, so a background
    // that happens to share one colour is not enough.
    const bool mrec = near(pixelAt(shot, 5, 1000), {46, 51, 64}) && near(pixelAt(shot, 30, 900), {245, 240, 224});
    EXPECT_EQ(mrec, c.bannerLoads > 0) << c.mode;
}

// An ad that fails to fill and an offline service show equally little; the log line is what tells
// them apart.
INSTANTIATE_TEST_SUITE_P(Modes, AdsRunTest,
                         ::testing::Values(AdsCase{"fill", 1, 1, false}, AdsCase{"nofill", 0, 0, false}, AdsCase{"offline", 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.mode); });

TEST(AdsOptionTest, AnUnknownAdsModeIsAUsageError) {
    test::ScratchDir s("ads-bad");
    auto r = test::runProgram("--headless --frames 1 --ads sometimes --data-dir '" + s.str() + "/d'", s.path);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("usage:"), std::string::npos) << r.err;
}

// A child who loses the ball jump again and again sees one full-screen ad: the one on the
// second loading screen, before the game; the restarts through the loading screen do not count.
TEST(AdsCadenceTest, RestartsOfTheSameMiniGameBringNoInterstitial) {
    test::ScratchDir s("ads-restarts");
    const auto r = test::runReported(s, "--ads fill " + test::fixtureScript("ball-jump-idle.txt"),
                                     R"({"Button1": 1, "Button2": 1, "Button3": 1, "Button4": 1, "Button5": 1, "Button6": 1})");
    ASSERT_EQ(r.run.code, 0) << r.run.err;
    const json& scenes = r.report["scenes"];
    const auto restarts = std::count(scenes.begin(), scenes.end(), json(10)) - 1;
    EXPECT_GE(restarts, 2) << scenes.dump() << ": the ball never fell";
    EXPECT_EQ(r.report["ads"]["interstitialsShown"], (json{{"main", 1}, {"second", 0}}));
}

} // namespace
} // namespace pc
