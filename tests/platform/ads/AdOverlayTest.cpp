/*
 * Runs the ad overlay in a test engine above a small game and checks which of the two gets time
 * and presses. The fixture builds the scene, then a driver that presses things by name or position
 * and steps the engine through a callback. Counters on the game side show what reached it, and a
 * log sink keeps what the engine wrote. Full-screen ads must pause the game and report back once;
 * banners take only the presses on their own strip. The placement test at the end needs no engine.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "driver/Driver.h"
#include "platform/ads/AdNetworks.h"
#include "platform/render/Screen.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "support/TestEngine.h"

namespace pc {
namespace {

// Counts the callbacks the game gets while an ad may be over it.
class GameProbe : public Behaviour {
public:
    int updates = 0, presses = 0, releases = 0;
    void onUpdate() override { ++updates; }
    void onPress() override { ++presses; }
    void onRelease() override { ++releases; }
    static void describe(ClassInfo<GameProbe>&) {}
};

// A game with a camera, a pressable object in the middle and a full-width button at the
// bottom of the screen (under where a bottom banner stands).
class AdOverlayTest : public ::testing::Test {
protected:
    AdOverlayTest() {
        t.registry.add<GameProbe>("GameProbe");
        SceneObject& cam = t.spawn("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setLocalPosition({0, 0, -10});
        cam.add<Camera>();
        SceneObject& thing = t.spawn("Thing");
        thing.add<BoxCollider2D>().size = {2, 2};
        probe = &thing.add<GameProbe>();
        SceneObject& canvas = t.spawn("Canvas");
        canvas.add<Canvas>();
        SceneObject& low = t.spawn("LowBtn", &canvas);
        // Spans y -640 to -560. The placement test puts a bottom banner at -640 to -540, so such a
        // strip hides the whole button.
        low.transform().setLocalPosition({0, -600, 0});
        low.add<RectTransform>().size = {1920, 80};
        low.add<Image>();
        low.add<Button>().listeners.push_back([this] { ++lowClicks; });
        t.awaken();
        // Each call of this callback advances the game by one frame.
        driver = std::make_unique<Driver>(*t.engine, [this] {
            t.frames(1);
            return true;
        });
        Log::setSink(&AdOverlayTest::collect, this);
    }
    // The sink holds a raw pointer to this fixture, so it must be cleared before the fixture goes.
    ~AdOverlayTest() override { Log::setSink(nullptr, nullptr); }

    AdOverlay& overlay() { return t.engine->ads().overlay(); }
    void autoClose(bool on) { t.engine->ads().configure({AdFill::Fill, on}); }

    // Declared before the driver, so it is destroyed after it: the driver holds the engine and its
    // callback uses t.
    test::TestEngine t;
    GameProbe* probe = nullptr;
    int lowClicks = 0;
    std::unique_ptr<Driver> driver;
    std::vector<std::string> lines;

private:
    // The sink takes a plain function and a pointer, hence static. Each line is copied into a
    // string, as the view need not outlive the call.
    static void collect(void* self, LogLevel, std::string_view l) { static_cast<AdOverlayTest*>(self)->lines.emplace_back(l); }
};

TEST_F(AdOverlayTest, UnderAFullScreenAdTheGameStandsStillTakesNoInputAndResumesWhereItWas) {
    int closed = 0;
    bool watched = false;
    // Closing is counted rather than flagged, so a second report of the same ad would fail the
    // test.
    ASSERT_TRUE(overlay().openFullScreen("test", [&](bool w) { ++closed, watched = w; }));
    t.frames(1);
    ASSERT_TRUE(t.engine->paused());
    const int updates = probe->updates;
    const double scaled = t.engine->clock().time(), unscaled = t.engine->clock().unscaledTime();
    // An empty result says only that the driver had no complaint; whether the game felt the tap is
    // read from the counters below.
    EXPECT_TRUE(driver->tap("Thing").empty());
    EXPECT_TRUE(driver->tap("LowBtn").empty());
    t.seconds(1.0f);
    EXPECT_EQ(probe->updates, updates);
    EXPECT_EQ(probe->presses, 0);
    EXPECT_EQ(lowClicks, 0);
    EXPECT_EQ(t.engine->clock().time(), scaled);
    EXPECT_GT(t.engine->clock().unscaledTime(), unscaled + 1.0);
    t.seconds(2.0f);  // headless: it closes by itself once played
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(watched);
    EXPECT_FALSE(t.engine->paused());
    t.frames(2);
    EXPECT_GT(probe->updates, updates);
    EXPECT_GT(t.engine->clock().time(), scaled);
    EXPECT_TRUE(driver->tap("LowBtn").empty());
    EXPECT_EQ(lowClicks, 1) << "the game takes presses again";
}

TEST_F(AdOverlayTest, TheCloseButtonAppearsAfterASecondAndATapClosesTheAd) {
    struct Case {
        float tapAt;
        bool watched;
    };
    autoClose(false);
    for (Case c : {Case{1.5f, false}, Case{6.0f, true}}) {
        int closed = 0;
        // Starts as the opposite of the expected answer, so a callback that leaves it untouched
        // fails in both cases.
        bool watched = !c.watched;
        ASSERT_TRUE(overlay().openFullScreen("test", [&](bool w) { ++closed, watched = w; }));
        t.seconds(0.9f);
        EXPECT_FALSE(t.world().find("AdClose"));
        // Brings the total to tapAt: 0.6 s more for the early tap, 5.1 s more for the late one.
        t.seconds(c.tapAt - 0.9f);
        EXPECT_TRUE(t.engine->paused()) << "without auto-close it waits for the child";
        ASSERT_TRUE(driver->tap("AdClose").empty());
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(watched, c.watched) << c.tapAt;
        // The same engine serves the next case, so this ad has to be gone before another opens.
        t.frames(1);
        EXPECT_FALSE(t.world().find("AdInterstitial"));
        EXPECT_FALSE(t.engine->paused());
    }
}

// On a phone the close button's picture is a few millimetres across: its touch target is at
// least 12 mm wherever the view is drawn, the picture stays in it, and a tap on either closes.
TEST_F(AdOverlayTest, TheCloseButtonsTouchTargetIsAFingerWideOnEveryDisplay) {
    struct Case { const char* display; int w, h; float pixelsPerMm; };
    autoClose(false);
    for (const Case& c : {Case{"desktop", 1920, 1280, 3.78f}, Case{"small window", 960, 640, 3.78f}, Case{"phone", 1560, 1040, 16.9f},
                          Case{"tablet", 2048, 1365, 10.4f}, Case{"tiny view, dense", 480, 320, 18.0f}}) {
        SCOPED_TRACE(c.display);
        t.engine->screen().setSize(c.w, c.h);
        t.engine->screen().setPixelsPerMm(c.pixelsPerMm);
        int closed = 0;
        ASSERT_TRUE(overlay().openFullScreen("test", [&](bool) { ++closed; }));
        t.seconds(1.1f);
        // Here x and y are a corner of the rectangle, whereas the placement test's rectangles give
        // the centre.
        const Rect reach = t.world().find("AdClose")->get<RectTransform>().screenRect();
        const Rect face = t.world().find("AdCloseFace")->get<RectTransform>().screenRect();
        // The smaller side counts, in millimetres: on the phone 12 mm is 202.8 pixels, on the
        // desktop 45.4. The 0.05 mm is slack for rounding.
        EXPECT_GE(std::min(reach.w, reach.h) / c.pixelsPerMm, 12.0f - 0.05f);
        EXPECT_TRUE(reach.contains({face.x, face.y}) && reach.contains({face.x + face.w, face.y + face.h})) << "the picture lies in it";
        EXPECT_LE(reach.x + reach.w, float(c.w) + 0.5f) << "inside the view";
        EXPECT_GE(reach.y, -0.5f);
        // A finger 11 mm from the view's corner, on the target but off the picture.
        const Vec2 finger{float(c.w) - 11 * c.pixelsPerMm, 11 * c.pixelsPerMm};
        // Aims at a point, not a name, so the target's real extent is tried. On the phone that is
        // (1374.1, 185.9), 11 * 16.9 pixels in from both edges.
        ASSERT_TRUE(driver->pressAt(finger).empty());
        ASSERT_TRUE(driver->release().empty());
        EXPECT_EQ(closed, 1);
        t.frames(1);
        EXPECT_FALSE(t.world().find("AdInterstitial"));
    }
}

TEST_F(AdOverlayTest, APressOnABannerIsLoggedAndGoesNowhere) {
    const int id = overlay().addView(AdSize::SmartBanner, AdPosition::Bottom, "test");
    overlay().setVisible(id, true);
    t.frames(1);
    ASSERT_TRUE(t.world().find("AdBanner1"));
    ASSERT_TRUE(driver->tap("LowBtn").empty());  // under the strip
    EXPECT_EQ(lowClicks, 0);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ad pressed: AdBanner1 (nothing to open)"), lines.end());
    ASSERT_TRUE(driver->tap("Thing").empty());  // clear of the strip, the game has it
    EXPECT_EQ(probe->presses, 1);
    overlay().remove(id);
    t.frames(1);
    // The same tap now counts, which shows that the banner had stopped the first one and not a
    // dead button.
    ASSERT_TRUE(driver->tap("LowBtn").empty());
    EXPECT_EQ(lowClicks, 1);
}

TEST_F(AdOverlayTest, WhatTheGameHeldIsLetGoWhenAnAdOpens) {
    ASSERT_TRUE(driver->press("Thing").empty());
    ASSERT_EQ(probe->presses, 1);
    overlay().openFullScreen("test", {});
    t.frames(1);
    EXPECT_EQ(probe->releases, 1);
    // The finger lifts while the ad is up, after the game was already told of a release.
    ASSERT_TRUE(driver->release().empty());
    // Long enough for the ad to close by itself, so a late release would show up.
    t.seconds(3.1f);
    EXPECT_EQ(probe->releases, 1) << "one release, not a second one after the ad";
}

TEST(AdPlacementTest, ViewsStandAtTheirAnchors) {
    struct Case {
        AdSize size;
        AdPosition at;
        Rect expected;  // centre x, centre y, width, height, in reference pixels
    };
    // The reference area runs from -960 to 960 and -640 to 640. A 600 by 500 view at the bottom
    // left is therefore centred at -960 + 300 = -660 and -640 + 250 = -390. Banners span the full
    // width, so TopLeft still gives x 0.
    const Case cases[] = {
        {AdSize::MediumRectangle, AdPosition::BottomLeft, {-660, -390, 600, 500}},
        {AdSize::MediumRectangle, AdPosition::Center, {0, 0, 600, 500}},
        {AdSize::MediumRectangle, AdPosition::TopRight, {660, 390, 600, 500}},
        {AdSize::Banner, AdPosition::Bottom, {0, -590, 1920, 100}},
        {AdSize::SmartBanner, AdPosition::Top, {0, 590, 1920, 100}},
        {AdSize::Banner, AdPosition::TopLeft, {0, 590, 1920, 100}},
    };
    for (const Case& c : cases) {
        const Rect r = AdOverlay::place(c.size, c.at);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.w, c.expected.w);
        EXPECT_EQ(r.h, c.expected.h);
    }
}

} // namespace
} // namespace pc
