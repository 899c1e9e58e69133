/*
 * Runs the loading scene, number 14, which fills a bar in four seconds of scaled time and then
 * loads the scene whose number was put in GameManager. That number has to be set before the
 * loading scene starts.
 */
#include <gtest/gtest.h>

#include "flow/GameManager.h"
#include "platform/ui/Image.h"
#include "support/GameRun.h"

namespace pc {
namespace {

TEST(LoadingSceneTest, FillsInFourSecondsCountingAtHalfWayThenLoadsTheTarget) {
    test::GameRun g("loading");
    GameManager::Instance().sceneNumber = 5;
    g.start(14);
    Image& bar = g.object("fillBar").get<Image>();
    EXPECT_LT(bar.fillAmount, 0.01f);  // the authored value is overwritten with 0
    g.seconds(1.0f);
    EXPECT_NEAR(bar.fillAmount, 0.25f, 0.01f);
    EXPECT_EQ(GameManager::Instance().currentaddnumber, 0);
    // The steps add up to 2.05 seconds here, just past half way, then to 3.95, still loading, and
    // to 4.05, when the target scene is in.
    g.seconds(1.05f);
    EXPECT_EQ(GameManager::Instance().currentaddnumber, 1);
    EXPECT_EQ(g.scene(), 14);
    g.seconds(1.9f);
    EXPECT_EQ(g.scene(), 14);
    g.seconds(0.1f);
    EXPECT_EQ(g.scene(), 5);
}

TEST(LoadingSceneTest, StandsStillWhileTheTimeScaleIsZero) {
    test::GameRun g("frozen");
    GameManager::Instance().sceneNumber = 1;
    g.start(14);
    g.seconds(1.0f);
    Image& bar = g.object("fillBar").get<Image>();
    const float at = bar.fillAmount;
    g.engine->clock().setTimeScale(0);
    g.seconds(10);
    EXPECT_EQ(bar.fillAmount, at);
    EXPECT_EQ(g.scene(), 14);
    g.engine->clock().setTimeScale(1);
    // One second had run before the stop, so 3.1 more pass the four seconds. The ten frozen
    // seconds must not count.
    g.seconds(3.1f);
    EXPECT_EQ(g.scene(), 1);
}

TEST(LoadingSceneTest, ShowsTheAdPictureOnlyWhenTheNetworkIsReachable) {
    test::GameRun g("reach");
    g.start(14);
    EXPECT_TRUE(g.object("loading").get<Image>().enabled());
    EXPECT_FALSE(g.object("loadingAd").get<Image>().enabled());
    g.engine->app().reachability().forceReach(NetworkReach::ViaLocalNetwork);
    // The scene is started again after the network state changes, so the choice of picture is made
    // afresh.
    g.start(14);
    EXPECT_FALSE(g.object("loading").get<Image>().enabled());
    EXPECT_TRUE(g.object("loadingAd").get<Image>().enabled());
}

} // namespace
} // namespace pc
