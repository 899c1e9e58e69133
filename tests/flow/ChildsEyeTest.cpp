#include <gtest/gtest.h>

#include <string>

#include "autoplay/Autoplayer.h"
#include "flow/LockedButton.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "support/GameRun.h"

namespace pc {
namespace {

TEST(ChildsEyeTest, ALockedButtonWearsAPadlockAndATapShakesItSaysNotYetAndKeepsItLocked) {
    test::GameRun g("locked-tap");
    g.start(1);
    g.seconds(0.2f);
    SceneObject& locked = g.object("Button2");
    EXPECT_FALSE(g.object("Button1").child(0).activeSelf());  // the padlock badge
    EXPECT_TRUE(locked.child(0).activeSelf());
    const Vec3 home = locked.transform().localPosition();
    const auto stored = g.settings().values();
    auto& notYet = g.object("NotYet").get<AudioSource>();

    ASSERT_EQ(g.play().press("Button2"), "");
    g.seconds(0.05f);
    EXPECT_NE(locked.transform().localPosition().x, home.x);  // it shakes
    ASSERT_EQ(g.play().release(), "");
    g.seconds(1);
    EXPECT_EQ(notYet.playCount(), 1);
    EXPECT_EQ(locked.transform().localPosition(), home);  // and comes back to rest
    EXPECT_FALSE(locked.get<Button>().interactable);
    EXPECT_TRUE(locked.get<LockedButton>().locked());
    EXPECT_EQ(g.scene(), 1);
    EXPECT_EQ(g.engine->scenes().history(), std::vector<int>{1});
    EXPECT_EQ(g.settings().values(), stored);

    // An unlocked button says nothing of the kind, and its release leaves for the bath.
    ASSERT_EQ(g.play().press("Button1"), "");
    EXPECT_EQ(notYet.playCount(), 1);
    ASSERT_EQ(g.play().release(), "");
    EXPECT_EQ(g.scene(), 14);
}

// The music starts once with the menu and plays on through every load: menu, selection, the
// loading screens, the bath and the spa.
TEST(ChildsEyeTest, TheMusicStartsOnceAndPlaysAcrossEveryLoadToTheNailCare) {
    test::GameRun g("music-on");
    g.start(0);
    Autoplayer player(*g.engine, g.play(), false);
    std::vector<int> visited{g.scene()};
    std::string message;
    while (g.scene() != 4) {
        SCOPED_TRACE(g.scene());
        SceneObject* music = g.engine->world().find("BgSound").object;
        ASSERT_NE(music, nullptr);
        EXPECT_TRUE(music->get<AudioSource>().isPlaying());
        ASSERT_EQ(player.playScene(0, message), Autoplayer::Outcome::SceneChanged) << message;
        visited.push_back(g.scene());
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 14, 1, 14, 2, 14, 1, 14, 3, 14, 4}));
    EXPECT_TRUE(must(g.engine->world().find("BgSound")).get<AudioSource>().isPlaying());
    EXPECT_EQ(g.engine->audio().starts().at("audio/music-loop.wav"), 1);
    EXPECT_GE(g.engine->audio().starts().at("audio/click.wav"), 1);
}

// Back on the menu, its second music object goes at once: the first plays on, not started again.
TEST(ChildsEyeTest, ComingBackToTheMenuNeitherRestartsNorDoublesTheMusic) {
    test::GameRun g("music-back");
    g.start(0);
    ASSERT_EQ(g.play().tap("PlayBtn"), "");
    ASSERT_EQ(g.play().until("Button1", 10), "");
    ASSERT_EQ(g.play().back(), "");
    g.seconds(0.5f);
    ASSERT_EQ(g.scene(), 0);
    int musicObjects = 0;
    for (auto& o : g.engine->world().objects()) musicObjects += o->name() == "BgSound" && !o->destroying();
    EXPECT_EQ(musicObjects, 1);
    EXPECT_TRUE(must(g.engine->world().find("BgSound")).get<AudioSource>().isPlaying());
    EXPECT_EQ(g.engine->audio().starts().at("audio/music-loop.wav"), 1);
}

bool wholly(const Rect& r, const Screen& s) { return r.x >= 0 && r.y >= 0 && r.x + r.w <= float(s.width()) && r.y + r.h <= float(s.height()); }

// The meadow pans under a swipe, the six buttons never leave the view, and the built-in player
// still finds its way into the bath afterwards.
TEST(ChildsEyeTest, PanningTheSelectionScreenKeepsEveryButtonInViewAndThePlayerStillReachesTheBath) {
    test::GameRun g("swipe");
    g.start(1);
    Camera& cam = must(g.engine->mainCamera());
    const float startX = cam.transform().position().x;
    auto allInView = [&] {
        for (int i = 1; i <= 6; ++i) {
            const Rect r = g.object("Button" + std::to_string(i)).get<RectTransform>().screenRect();
            if (!wholly(r, g.engine->screen())) return "Button" + std::to_string(i) + " leaves the view";
        }
        return std::string();
    };
    ASSERT_EQ(g.play().pressAt({1800, 1200}), "");
    for (float x = 1700; x >= 100; x -= 100) {
        ASSERT_EQ(g.play().moveTo({x, 1200}), "");
        EXPECT_EQ(allInView(), "") << "camera at x " << cam.transform().position().x;
    }
    ASSERT_EQ(g.play().release(), "");
    EXPECT_GT(cam.transform().position().x, startX + 5);  // the swipe did pan
    Autoplayer player(*g.engine, g.play(), false);
    std::string message;
    ASSERT_EQ(player.playScene(0, message), Autoplayer::Outcome::SceneChanged) << message;
    ASSERT_EQ(player.playScene(0, message), Autoplayer::Outcome::SceneChanged) << message;
    EXPECT_EQ(g.scene(), 2);
}

} // namespace
} // namespace pc
