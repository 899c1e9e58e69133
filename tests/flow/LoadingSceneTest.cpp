/*
 * Runs the loading scene, number 14, headless and checks the bar's timing, which picture shows,
 * and how its puppy and bubbles answer touches. Each test builds its own GameRun, sets
 * GameManager's sceneNumber where the scene is to move on, starts the scene and then steps time.
 * That number has to be set before the bar fills, because the full bar loads it. The helpers
 * between the tests count giggle sounds, turn sprite bounds into screen rectangles and reach the
 * loading screen by way of the menu.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "flow/GameManager.h"
#include "flow/feedback/PoppingBubble.h"
#include "flow/feedback/PuppyReaction.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ArtForecast.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Screen.h"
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
    // One second of four is 0.25; the 0.01 margin allows 0.04 s of frame rounding.
    EXPECT_NEAR(bar.fillAmount, 0.25f, 0.01f);
    EXPECT_EQ(GameManager::Instance().currentaddnumber, 0);
    // The steps bracket each event closely: 2.05 s is just past half way (0.5125), 3.95 s is still
    // short of full, and 4.05 s is past it.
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
    // Exact equality is meant: with a time scale of 0 not even a rounding step may be added in
    // these ten seconds.
    EXPECT_EQ(bar.fillAmount, at);
    EXPECT_EQ(g.scene(), 14);
    g.engine->clock().setTimeScale(1);
    // With the second before the freeze this makes 4.1 s of scaled time, so the scene changes only
    // if the earlier progress was kept.
    g.seconds(3.1f);
    EXPECT_EQ(g.scene(), 1);
}

TEST(LoadingSceneTest, ShowsTheAdPictureOnlyWhenTheNetworkIsReachable) {
    test::GameRun g("reach");
    g.start(14);
    EXPECT_TRUE(g.object("loading").get<SpriteRenderer>().enabled());
    EXPECT_FALSE(g.object("loadingAd").get<SpriteRenderer>().enabled());
    g.engine->app().reachability().forceReach(NetworkReach::ViaLocalNetwork);
    // The scene is started again after the reach changes, and the objects are looked up anew,
    // since references from the first start may not outlive it.
    g.start(14);
    EXPECT_FALSE(g.object("loading").get<SpriteRenderer>().enabled());
    EXPECT_TRUE(g.object("loadingAd").get<SpriteRenderer>().enabled());
}

int giggles(test::GameRun& g) {
    // The counts run from the start of the run, so a later check for the same total proves that no
    // further giggle began. Either clip counts, and one that never played adds nothing.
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
    // World y points up and screen y down, so the top left and bottom right corners are projected;
    // min and abs then give a positive size whichever way round they land.
    const Vec3 a = cam.worldToScreenPoint({b.x, b.y + b.h, 0}), c = cam.worldToScreenPoint({b.x + b.w, b.y, 0});
    return {std::min(a.x, c.x), std::min(a.y, c.y), std::abs(c.x - a.x), std::abs(c.y - a.y)};
}

// Strict comparisons: rectangles that merely share an edge do not overlap. Spans 0 to 10 and 10 to
// 20 fail at 10 < 10.
bool overlap(Rect a, Rect b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }

// The menu starts the ads, then the loading screen shows with its medium rectangle.
void toLoadingWithTheAd(test::GameRun& g, NetworkReach reach) {
    g.engine->app().reachability().forceReach(reach);
    g.start(0);
    g.seconds(1.0f);
    GameManager::Instance().sceneNumber = 5;
    g.start(14);
    // Half a second in, the bar is at about an eighth, which leaves some 3.5 s for a test to act
    // before the scene changes.
    g.seconds(0.5f);
}

bool within(const SceneObject& o, const SceneObject& root) {
    // The walk begins at the object itself, so an object counts as within itself.
    for (const SceneObject* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

// One puppy on the loading screen: the picture in the middle, in either form, is the one that
// answers. A press on the middle of what shows giggles and moves that very picture, and
// nothing of it or its bubbles stands under the medium rectangle.
TEST(LoadingSceneTest, ThePuppyInTheMiddleIsTheOneThatAnswersInBothForms) {
    struct Case {
        NetworkReach reach;
        const char* shown;
    };
    for (const Case c : {Case{NetworkReach::NotReachable, "loading"}, Case{NetworkReach::ViaLocalNetwork, "loadingAd"}}) {
        SCOPED_TRACE(c.shown);
        test::GameRun g(std::string("loading-one-puppy-") + c.shown);
        toLoadingWithTheAd(g, c.reach);
        // Everything below that compares with the advertisement needs this object, so the case
        // stops here if it is absent.
        ASSERT_TRUE(g.engine->world().find("AdMediumRectangle"));
        const Rect ad = g.object("AdMediumRectangle").get<RectTransform>().screenRect();

        int reactions = 0, puppyPictures = 0;
        for (auto& o : g.engine->world().objects()) {
            if (o->tryGet<PuppyReaction>()) ++reactions;
            const auto* r = o->tryGet<SpriteRenderer>();
            // An object without a renderer gets an empty path, which matches neither prefix; that
            // is why r can be used unchecked once puppyArt is true.
            const std::string& art = r ? r->sprite.path() : std::string();
            const bool puppyArt = art.starts_with("art/puppy/") || art.starts_with("art/loading/loading");
            // Both forms share the loading prefix, so the hidden one must be left out by its
            // disabled renderer.
            if (puppyArt && r->enabled() && o->activeInHierarchy()) ++puppyPictures;
        }
        EXPECT_EQ(reactions, 1) << "one puppy answers";
        EXPECT_EQ(puppyPictures, 1) << "one puppy shows";

        SceneObject& picture = g.object(c.shown);
        SceneObject& puppy = g.object("LoadingPuppy");
        ASSERT_TRUE(picture.get<SpriteRenderer>().enabled());
        ASSERT_TRUE(within(picture, puppy)) << "what shows is the puppy that answers";
        const Rect seen = onScreen(g, picture);
        const Vec2 middle = seen.center();
        const Screen& screen = g.engine->screen();
        EXPECT_NEAR(middle.x, screen.width() / 2.0f, screen.width() * 0.05f) << "the picture stands in the middle";
        EXPECT_FALSE(overlap(seen, ad)) << "the puppy stands under the medium rectangle";
        for (const char* name : {"Bubble1", "Bubble2", "Bubble3", "Bubble4"})
            EXPECT_FALSE(overlap(onScreen(g, g.object(name)), ad)) << name << " stands under the medium rectangle";

        // The resting pose has to be read before the press, as the reaction changes it.
        const Vec3 restAt = picture.transform().position(), restTurn = picture.transform().eulerAngles();
        ASSERT_EQ(g.play().pressAt(middle), "");
        ASSERT_EQ(g.play().release(), "");
        EXPECT_EQ(giggles(g), 1) << "a press on the middle picture giggles";
        bool moved = false;
        for (int f = 0; f < 60 && puppy.get<PuppyReaction>().reacting(); ++f) {
            ASSERT_EQ(g.play().frame(), true);
            const Vec3 at = picture.transform().position(), turn = picture.transform().eulerAngles();
            // A hop shows in y and a sway in the z turn, so either counts, and once seen it stays
            // recorded for the remaining frames.
            moved = moved || at.y != restAt.y || turn.z != restTurn.z;
        }
        EXPECT_TRUE(moved) << "the picture a child sees is the one that hops or sways";
        EXPECT_FALSE(puppy.get<PuppyReaction>().reacting());
        EXPECT_EQ(picture.transform().position().y, restAt.y) << "back at rest";
    }
}

// The puppy's two forms and its bubbles are made while the scene before the loading screen
// shows, at the size they are drawn.
TEST(LoadingSceneTest, ThePuppysPicturesAreInTheLoadingScreensForecastAtTheirDrawnSize) {
    test::GameRun g("loading-forecast");
    g.start(0);
    // Scene 0 stays the running scene; 14 is only announced, and the forecast taken below must
    // name it.
    g.engine->scenes().foresee(14);
    DrawList forecast;
    ASSERT_EQ(takeArtForecast(*g.engine, forecast), 14);
    const Screen& screen = g.engine->screen();
    // For example, a height of 1080 gives 108 pixels a unit, so a picture 500 / 128 = 3.906 units
    // wide is expected at about 422 pixels.
    const float perUnit = screen.height() / 10.0f;   // the loading screen's camera shows 10 units
    struct Case {
        const char* art;
        Vec2 units;
    };
    for (const Case c : {Case{"art/loading/loading.svg", {500 / 128.0f, 400 / 128.0f}}, Case{"art/loading/loading-ad.svg", {500 / 128.0f, 400 / 128.0f}}}) {
        const bool found = std::any_of(forecast.commands().begin(), forecast.commands().end(), [&](const DrawCommand& d) {
            // Commands without an image are skipped before the path is read, and width and height
            // must each be within one pixel.
            return d.image && d.image->path == c.art && std::abs(d.dest.w - c.units.x * perUnit) < 1 && std::abs(d.dest.h - c.units.y * perUnit) < 1;
        });
        EXPECT_TRUE(found) << c.art << " at its drawn size";
    }
    EXPECT_TRUE(std::any_of(forecast.commands().begin(), forecast.commands().end(),
                            [](const DrawCommand& d) { return d.image && d.image->path == "art/bath/bubble-particle.svg"; }));
}

// While the bar fills the loading screen's puppy answers taps (a giggle and a move) and its
// bubbles pop and come back, and the bar still takes its 4 s whatever the child does.
TEST(LoadingSceneTest, ThePuppyAndItsBubblesAnswerTapsWhileTheBarFillsInItsFourSeconds) {
    test::GameRun g("loading-play");
    g.start(0);
    g.seconds(1.0f);   // the menu starts the ads
    GameManager::Instance().sceneNumber = 5;
    g.start(14);
    // Taken right after the start, so the final check covers the half second and all the tapping
    // that follow.
    const double began = g.engine->clock().time();
    g.seconds(0.5f);

    ASSERT_EQ(g.play().tap("LoadingPuppy"), "");
    EXPECT_EQ(giggles(g), 1);
    EXPECT_TRUE(g.object("LoadingPuppy").get<PuppyReaction>().reacting());
    PoppingBubble& bubble = g.object("Bubble2").get<PoppingBubble>();
    ASSERT_EQ(g.play().tap("Bubble2"), "");
    EXPECT_EQ(g.object("PopSound").get<AudioSource>().playCount(), 1);
    EXPECT_EQ(giggles(g), 1) << "a bubble takes the tap, not the puppy";
    g.seconds(0.3f);
    EXPECT_EQ(g.object("Bubble2").transform().localScale().x, 0.0f) << "popped";
    // The frame limit keeps a bubble that never returns from hanging the test; the expectation
    // after the loop then fails instead.
    for (int f = 0; f < 180 && bubble.popped(); ++f) g.play().frame();
    EXPECT_FALSE(bubble.popped());
    EXPECT_GT(g.object("Bubble2").transform().localScale().x, 0.0f) << "back again";
    while (g.scene() == 14) {
        ASSERT_EQ(g.play().tap("Bubble1"), "");
        // The tap on the bubble can itself run the frame that changes the scene, after which the
        // puppy may no longer be there to tap.
        if (g.scene() == 14) ASSERT_EQ(g.play().tap("LoadingPuppy"), "");
    }
    EXPECT_EQ(g.scene(), 5);
    // The margin is about 0.042 s, two and a half frames at 60 a second, because the change is
    // noticed only after a whole tap has ended.
    EXPECT_NEAR(g.engine->clock().time() - began, 4.0, 2.5 / 60) << "the bar takes its 4 s whatever the child does";
    EXPECT_EQ(GameManager::Instance().currentaddnumber, 1) << "the ad cadence counts this screen once";
}

} // namespace
} // namespace pc
