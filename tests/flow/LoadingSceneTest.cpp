#include <gtest/gtest.h>

#include <algorithm>

#include "flow/GameManager.h"
#include "flow/feedback/PoppingBubble.h"
#include "flow/feedback/PuppyReaction.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/time/FrameClock.h"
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
    g.seconds(3.1f);
    EXPECT_EQ(g.scene(), 1);
}

TEST(LoadingSceneTest, ShowsTheAdPictureOnlyWhenTheNetworkIsReachable) {
    test::GameRun g("reach");
    g.start(14);
    EXPECT_TRUE(g.object("loading").get<Image>().enabled());
    EXPECT_FALSE(g.object("loadingAd").get<Image>().enabled());
    g.engine->app().reachability().forceReach(NetworkReach::ViaLocalNetwork);
    g.start(14);
    EXPECT_FALSE(g.object("loading").get<Image>().enabled());
    EXPECT_TRUE(g.object("loadingAd").get<Image>().enabled());
}

int giggles(test::GameRun& g) {
    const auto& s = g.engine->audio().starts();
    int n = 0;
    for (const char* clip : {"audio/giggle-1.wav", "audio/giggle-2.wav"})
        if (auto it = s.find(clip); it != s.end()) n += it->second;
    return n;
}

// Screen rectangle (y down) of what a sprite shows.
Rect onScreen(test::GameRun& g, SceneObject& o) {
    const Rect b = o.get<SpriteRenderer>().worldBounds();
    const Camera& cam = must(g.engine->mainCamera());
    const Vec3 a = cam.worldToScreenPoint({b.x, b.y + b.h, 0}), c = cam.worldToScreenPoint({b.x + b.w, b.y, 0});
    return {std::min(a.x, c.x), std::min(a.y, c.y), std::abs(c.x - a.x), std::abs(c.y - a.y)};
}

bool overlap(Rect a, Rect b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }

// While the bar fills the loading screen's puppy answers taps (a giggle and a move) and its
// bubbles pop and come back; none of it stands under the medium rectangle, and the bar still
// takes its 4 s whatever the child does.
TEST(LoadingSceneTest, ThePuppyAndItsBubblesAnswerTapsWhileTheBarFillsInItsFourSeconds) {
    test::GameRun g("loading-play");
    g.start(0);
    g.seconds(1.0f);   // the menu starts the ads
    GameManager::Instance().sceneNumber = 5;
    g.start(14);
    const double began = g.engine->clock().time();
    g.seconds(0.5f);
    ASSERT_TRUE(g.engine->world().find("AdMediumRectangle"));
    const Rect ad = g.object("AdMediumRectangle").get<RectTransform>().screenRect();
    for (const char* name : {"LoadingPuppy", "Bubble1", "Bubble2", "Bubble3", "Bubble4"})
        EXPECT_FALSE(overlap(onScreen(g, g.object(name)), ad)) << name << " stands under the medium rectangle";

    ASSERT_EQ(g.play().tap("LoadingPuppy"), "");
    EXPECT_EQ(giggles(g), 1);
    EXPECT_TRUE(g.object("LoadingPuppy").get<PuppyReaction>().reacting());
    PoppingBubble& bubble = g.object("Bubble2").get<PoppingBubble>();
    ASSERT_EQ(g.play().tap("Bubble2"), "");
    EXPECT_EQ(g.object("PopSound").get<AudioSource>().playCount(), 1);
    EXPECT_EQ(giggles(g), 1) << "a bubble takes the tap, not the puppy under it";
    g.seconds(0.3f);
    EXPECT_EQ(g.object("Bubble2").transform().localScale().x, 0.0f) << "popped";
    for (int f = 0; f < 180 && bubble.popped(); ++f) g.play().frame();
    EXPECT_FALSE(bubble.popped());
    EXPECT_GT(g.object("Bubble2").transform().localScale().x, 0.0f) << "back again";
    while (g.scene() == 14) {
        ASSERT_EQ(g.play().tap("Bubble1"), "");
        if (g.scene() == 14) ASSERT_EQ(g.play().tap("LoadingPuppy"), "");
    }
    EXPECT_EQ(g.scene(), 5);
    EXPECT_NEAR(g.engine->clock().time() - began, 4.0, 2.5 / 60) << "the bar takes its 4 s whatever the child does";
    EXPECT_EQ(GameManager::Instance().currentaddnumber, 1) << "the ad cadence counts this screen once";
}

} // namespace
} // namespace pc
