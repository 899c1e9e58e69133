/*
 * Checks the selection screen: which of its six buttons are unlocked, which scene a press asks for
 * and what the back key does. Unlocks live in the settings under the buttons' own names and
 * survive a restart. A chosen scene travels through GameManager's sceneNumber and the loading
 * screen, scene 14, so the tests read sceneNumber right after a tap and use reach to wait for the
 * scene itself.
 */
#include <gtest/gtest.h>

#include "flow/CameraController.h"
#include "flow/GameManager.h"
#include "flow/LockedButton.h"
#include "flow/SelectionEvent.h"
#include "platform/anim/Animator.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "support/GameRun.h"

namespace pc {
namespace {

// An unlocked button is both interactable and animated; with either one off it counts as locked.
bool usable(test::GameRun& g, int i) {
    SceneObject& b = g.object("Button" + std::to_string(i));
    return b.get<Button>().interactable && b.get<Animator>().enabled();
}

bool padlockShown(test::GameRun& g, int i) {
    return must(g.object("Button" + std::to_string(i)).get<LockedButton>().Padlock, "Padlock").activeInHierarchy();
}

// Leaves the loading screen and waits until `scene` is in.
void reach(test::GameRun& g, int scene) {
    // The limit of 360 frames keeps a scene that never arrives from hanging the run; the assertion
    // below then reports it.
    for (int i = 0; i < 60 * 6 && g.scene() != scene; ++i) g.play().frame();
    ASSERT_EQ(g.scene(), scene);
}

TEST(SelectionEventTest, FirstLaunchUnlocksOnlyButtonOneAndStoredUnlocksSurviveARestart) {
    test::GameRun g("unlocks");
    g.start(1);
    EXPECT_EQ(g.settings().getInt("Button1"), 1);
    EXPECT_TRUE(usable(g, 1));
    for (int i = 2; i <= 6; ++i) EXPECT_FALSE(usable(g, i)) << i;

    g.settings().setInt("Button2", 1);
    g.settings().setInt("Button3", 2);  // only the value 1 unlocks
    g.restart();
    g.start(1);
    EXPECT_TRUE(usable(g, 1));
    EXPECT_TRUE(usable(g, 2));
    EXPECT_FALSE(usable(g, 3));
}

// The first frame drawn on arrival is already the screen itself: every unlocked tile without
// its padlock, every locked one with it, and the loading screen's medium rectangle gone.
TEST(SelectionEventTest, TheFirstFrameOnArrivalShowsTheRightPadlocksAndNoMediumRectangle) {
    test::GameRun g("arrival");
    g.settings().setInt("Button2", 1);
    g.settings().setInt("Button5", 1);
    g.start(0);          // the menu starts the ads
    g.seconds(1.0f);
    // The second round arrives from a selection screen already shown once, so nothing left over
    // from the first arrival may change the padlocks or the rectangle.
    for (int arrival = 0; arrival < 2; ++arrival) {
        SCOPED_TRACE(arrival);
        // Set before the loading screen starts, since this number tells it where to lead.
        GameManager::Instance().sceneNumber = 1;
        g.start(14);
        g.seconds(1.0f);
        ASSERT_TRUE(g.engine->world().find("AdMediumRectangle")) << "the loading screen shows the medium rectangle";
        while (g.scene() != 1) g.play().frame();   // the frame that brings the selection screen in
        EXPECT_FALSE(g.engine->world().find("AdMediumRectangle"));
        for (int i = 1; i <= 6; ++i) {
            const bool unlocked = i == 1 || i == 2 || i == 5;
            EXPECT_EQ(padlockShown(g, i), !unlocked) << "Button" << i;
        }
    }
}

TEST(SelectionEventTest, ButtonOneGoesThroughTheLoadingScreenToTheBath) {
    test::GameRun g("bath");
    g.start(1);
    ASSERT_EQ(g.play().tap("Button1"), "");
    g.play().frame();
    EXPECT_EQ(g.scene(), 14);
    EXPECT_EQ(GameManager::Instance().sceneNumber, 2);
    EXPECT_EQ(GameManager::Instance().lv, 1);
    reach(g, 2);
}

TEST(SelectionEventTest, MiniGameRotationRunsForTheProcessAndStartsAgainAfterARestart) {
    test::GameRun g("rotation");
    for (int i = 1; i <= 6; ++i) g.settings().setInt("Button" + std::to_string(i), 1);
    // The fifth visit wraps round to 10. After the restart below 10 is expected again, where a
    // rotation kept in the settings would have gone on to 11.
    const int expected[] = {10, 11, 12, 13, 10};
    for (int visit : expected) {
        g.start(1);
        ASSERT_EQ(g.play().tap("Button6"), "");
        g.play().frame();
        EXPECT_EQ(GameManager::Instance().sceneNumber, visit);
        reach(g, visit);
    }
    g.restart();
    g.start(1);
    ASSERT_EQ(g.play().tap("Button6"), "");
    EXPECT_EQ(GameManager::Instance().sceneNumber, 10);
}

TEST(SelectionEventTest, AChoiceOutsideTheSixLoadsNothingAndLeavesEveryButtonLocked) {
    test::GameRun g("outside");
    g.start(1);
    SceneObject& bg = g.object("bg");
    OpArg seven;
    seven.kind = OpArg::Kind::Int;
    seven.i = 7;
    // Called by name because the screen has buttons for 1 to 6 only. The call still locks all six,
    // although no scene follows.
    g.engine->callOperation(bg.get<SelectionEvent>(), "buttonChoice", seven);
    g.play().frame();
    EXPECT_EQ(g.scene(), 1);
    for (int i = 1; i <= 6; ++i) EXPECT_FALSE(g.object("Button" + std::to_string(i)).get<Button>().interactable);
    // A second press now finds every button locked: nothing is requested.
    ASSERT_EQ(g.play().tap("Button1"), "");
    g.play().wait(0.5f);
    EXPECT_EQ(g.scene(), 1);
    // The one entry is the start in scene 1, so neither the odd choice nor the later tap loaded
    // anything.
    EXPECT_EQ(g.engine->scenes().history().size(), 1u);
}

TEST(SelectionEventTest, BackKeyLoadsTheMenuDirectlyUnlessTheCameraControllerIsDisabled) {
    test::GameRun g("back");
    g.start(1);
    auto& controller = must(g.engine->mainCamera()).object().get<CameraController>();
    // The rating pop-up switches this same controller off while it is open, which is how the back
    // key comes to be ignored there.
    controller.setEnabled(false);
    ASSERT_EQ(g.play().back(), "");
    g.play().wait(0.2f);
    EXPECT_EQ(g.scene(), 1);
    controller.setEnabled(true);
    ASSERT_EQ(g.play().back(), "");
    EXPECT_EQ(g.scene(), 0);
    EXPECT_EQ(g.engine->scenes().history(), (std::vector<int>{1, 0}));  // no loading screen between
}

} // namespace
} // namespace pc
