#include <gtest/gtest.h>

#include "ads/AdCalls.h"
#include "flow/GameManager.h"
#include "platform/ads/AdNetworks.h"
#include "support/GameRun.h"

namespace pc {
namespace {

// The real menu starts the ads; then each loading screen of the process is passed in turn.
TEST(AdTriggerPointsTest, AnInterstitialOnTheSecondFourthAndSixthLoadingScreenOnly) {
    test::GameRun g("ad-triggers");
    g.start(0);
    g.seconds(1.0f);  // every first load is back
    ASSERT_NE(AdCalls::instance, nullptr);
    const AdLedger& ledger = g.engine->ads().ledger();
    std::vector<uint64_t> shown;
    for (int pass = 1; pass <= 6; ++pass) {
        GameManager::Instance().sceneNumber = 1;
        g.start(14);
        ASSERT_TRUE(g.play().until("Button1", 10).empty()) << "pass " << pass;  // an ad never keeps the screen from ending
        shown.push_back(ledger.mainInterstitialsShown + ledger.altInterstitialsShown);
    }
    EXPECT_EQ(shown, (std::vector<uint64_t>{0, 1, 1, 2, 2, 3}));
    EXPECT_EQ(ledger.bigBannersShown, 6u) << "the medium rectangle shows on every loading screen once it has loaded";
    EXPECT_EQ(ledger.bigBannersHidden, 6u);
}

TEST(AdTriggerPointsTest, TheMediumRectangleStandsDuringTheLoadingScreenAndGoesWithIt) {
    test::GameRun g("ad-mrec");
    g.start(0);
    g.seconds(1.0f);
    GameManager::Instance().sceneNumber = 1;
    g.start(14);
    g.seconds(1.0f);
    EXPECT_TRUE(g.engine->world().find("AdMediumRectangle"));
    ASSERT_TRUE(g.play().until("Button1", 10).empty());
    g.seconds(0.1f);
    EXPECT_FALSE(g.engine->world().find("AdMediumRectangle"));
    EXPECT_TRUE(g.engine->world().find("AdBanner1")) << "the standard banner stays through every scene";
}

TEST(AdTriggerPointsTest, ReturningToTheMenuDoesNotStartTheAdsAgain) {
    test::GameRun g("ad-menu-again");
    g.start(0);
    g.seconds(1.0f);
    AdCalls* first = AdCalls::instance;
    g.start(0);  // the menu again: its copy of the service goes, nothing is initialised again
    g.seconds(1.0f);
    EXPECT_EQ(AdCalls::instance, first);
    EXPECT_EQ(g.engine->ads().ledger().bannerLoads, 1u);
}

} // namespace
} // namespace pc
