/*
 * Plays the feeding scene through simulated taps and drags, stepping time by hand, and checks the
 * eaten flags, the dog's animator state, the bowls' scales and the next button. The fixture starts
 * scene 5 for every test; feed() then serves one choice and returns when the buttons are open
 * again. Milk also needs the bottle dragged, so feed() hands that part to pour(). The waits are in
 * game seconds and depend on each other: a step begun before the previous one has ended finds
 * locked buttons or a bottle still on its way.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "activities/feeding/FoodEating.h"
#include "flow/sounding.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "support/GameRun.h"
#include "tools/BottleDrag.h"

namespace pc {
namespace {

// The position is the choice number passed to feed() and eaten(), so MilkBtn has to stand at
// FoodEating::kMilk.
const std::array<std::string, 4> kButtons{"FoodBtn1", "FoodBtn2", "FoodBtn3", "MilkBtn"};

class FeedingTest : public ::testing::Test {
protected:
    void SetUp() override { g.start(5); }
    FoodEating& feeding() { return g.object("bg").get<FoodEating>(); }
    bool buttonsOpen() {
        for (auto& b : kButtons)
            if (!g.object(b).get<Button>().interactable) return false;
        return true;
    }
    std::string eatingState() { return g.object("DogCharacter").get<Animator>().currentState(); }
    // Serves a choice and waits until the buttons can be pressed again.
    void feed(int choice) {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(g.play().tap(kButtons[size_t(choice)]), "");
        if (choice == FoodEating::kMilk) pour();
        // Long enough for the food to be eaten and its bowl to shrink: 0.55 s until eating starts,
        // then about 3.05 s more.
        g.seconds(3.6f);
        ASSERT_TRUE(buttonsOpen());
    }
    void pour() {
        // The bottle needs this time to slide to kBottleSpot before it can be dragged.
        g.seconds(1.1f);
        ASSERT_EQ(g.play().drag("Bottle", "FoodMat"), "");
        g.seconds(2.6f);  // tilt, pour, stand up, go away: 2.5 s from the touch
    }
    test::GameRun g{"feeding"};
};

class FeedingOrder : public FeedingTest, public ::testing::WithParamInterface<std::array<int, 4>> {};

TEST_P(FeedingOrder, EveryOrderShowsTheNextButtonOnceInTheFrameAfterTheLastEatingStarts) {
    const auto order = GetParam();
    // Three complete servings leave one choice open, so the next button must still be inactive;
    // findAny also returns inactive objects.
    for (int k = 0; k < 3; ++k) feed(order[size_t(k)]);
    EXPECT_FALSE(must(g.engine->world().findAny("NextBtn")).activeSelf());
    const int last = order[3];
    ASSERT_EQ(g.play().tap(kButtons[size_t(last)]), "");
    if (last == FoodEating::kMilk) {
        g.seconds(1.1f);
        ASSERT_EQ(g.play().drag("Bottle", "FoodMat"), "");
        // The pour ends with ForDrinkingMilk; the next button follows in the frame after it.
        for (int f = 0; f < 200 && !feeding().eaten(last); ++f) g.play().frame();
    } else {
        for (int f = 0; f < 40 && !feeding().eaten(last); ++f) g.play().frame();
    }
    // The loops above stop in the very frame that sets the flag, so the single frame stepped below
    // is the one that must show the button. Their frame limit turns a flag that is never set into
    // a failure here instead of an endless loop.
    ASSERT_TRUE(feeding().eaten(last));
    EXPECT_EQ(eatingState(), "EatingAnimationEating");
    g.play().frame();
    EXPECT_TRUE(feeding().nextShown());
    EXPECT_TRUE(g.engine->world().find("NextBtn"));
    EXPECT_EQ(sounding::played().size(), 1u) << "the feeding cheers once, as its next button shows";
}

INSTANTIATE_TEST_SUITE_P(Orders, FeedingOrder,
                         ::testing::Values(std::array<int, 4>{0, 1, 2, 3}, std::array<int, 4>{3, 2, 1, 0}, std::array<int, 4>{1, 3, 0, 2}),
                         [](const auto& info) {
                             // Builds names such as Order3210; googletest accepts only letters,
                             // digits and underscores in them.
                             std::string n;
                             for (int c : info.param) n += std::to_string(c);
                             return "Order" + n;
                         });

TEST_F(FeedingTest, AFoodIsShownAloneEatenWithItsSoundAndItsBowlShrinksAway) {
    ASSERT_EQ(g.play().tap("FoodBtn2"), "");
    EXPECT_FALSE(buttonsOpen());
    EXPECT_TRUE(g.engine->world().find("Sausages"));
    for (const char* other : {"Kibble", "Bones", "MilkBowl"}) EXPECT_FALSE(g.engine->world().find(other)) << other;
    g.seconds(0.55f);
    EXPECT_TRUE(feeding().eaten(1));
    EXPECT_EQ(eatingState(), "EatingAnimationEating");
    EXPECT_TRUE(g.object("EatingSound").get<AudioSource>().isPlaying());
    // Together with the 0.55 s above this makes 3.6 s, the same wait as in feed().
    g.seconds(1.0f + 2.05f);
    EXPECT_EQ(g.object("Sausages").transform().localScale(), Vec3(0, 0, 0));
    EXPECT_TRUE(buttonsOpen());
    EXPECT_EQ(eatingState(), "EatingAnimationIdle");
}

TEST_F(FeedingTest, RepeatingAnEatenFoodSetsNothingNewAndItsBowlComesBackFull) {
    feed(0);
    feed(0);
    feed(0);
    EXPECT_TRUE(feeding().eaten(0));
    for (int c = 1; c < 4; ++c) EXPECT_FALSE(feeding().eaten(c));
    // The next button follows one frame after the last flag, so checking without this frame could
    // miss a wrong one.
    g.play().frame();
    EXPECT_FALSE(feeding().nextShown());
    ASSERT_EQ(g.play().tap("FoodBtn1"), "");
    // Still before eating starts at about 0.55 s, so a full scale here means the tap itself
    // restored the bowl.
    g.seconds(0.2f);
    EXPECT_EQ(g.object("Kibble").transform().localScale(), Vec3(1, 1, 1));
}

TEST_F(FeedingTest, TheButtonsStayLockedFromTheMilkChoiceUntilTheShrinkAfterDrinking) {
    ASSERT_EQ(g.play().tap("MilkBtn"), "");
    g.seconds(1.1f);
    EXPECT_EQ(g.object("Bottle").transform().position(), FoodEating::kBottleSpot);
    EXPECT_TRUE(g.object("Bottle").get<BottleDrag>().AllowToDrag);
    EXPECT_EQ(g.object("Indication").transform().position(), FoodEating::kBottleSpot + Vec3(0, 1, 0)) << "the hand shows the bottle";
    g.seconds(5);  // the bottle waits for the child
    EXPECT_FALSE(buttonsOpen());
    EXPECT_FALSE(feeding().eaten(FoodEating::kMilk));
    ASSERT_EQ(g.play().drag("Bottle", "FoodMat"), "");
    g.seconds(2.6f);  // tilt, pour, stand up, go away: 2.5 s from the touch
    EXPECT_TRUE(feeding().eaten(FoodEating::kMilk));
    EXPECT_FALSE(buttonsOpen());
    EXPECT_EQ(g.object("Indication").transform().position(), DragTool::kHandParking) << "nothing to point at while drinking";
    g.seconds(3.1f);
    EXPECT_TRUE(buttonsOpen());
}

TEST_F(FeedingTest, TheMilkChosenTwiceSlidesTheBottleInAgainAndRepeatsThePour) {
    feed(FoodEating::kMilk);
    SceneObject& bowl = g.object("MilkBowl");
    EXPECT_EQ(bowl.transform().localScale(), Vec3(0, 0, 0));   // drunk up
    // Each press on the bottle raises its sorting order by 100 and the raise stays, so the second
    // pour is compared with this value and not with a fixed number.
    const int orderAfterFirst = g.object("Bottle").get<SpriteRenderer>().sortingOrder;
    ASSERT_EQ(g.play().tap("MilkBtn"), "");
    g.seconds(0.2f);
    EXPECT_EQ(bowl.transform().localScale(), Vec3(0, 0, 0)) << "the choice itself does not fill the milk";
    g.seconds(0.9f);
    EXPECT_EQ(g.object("Bottle").transform().position(), FoodEating::kBottleSpot);
    ASSERT_EQ(g.play().drag("Bottle", "FoodMat"), "");
    g.seconds(1.6f);
    EXPECT_EQ(bowl.transform().localScale(), Vec3(1, 1, 1)) << "the pour fills it again";
    g.seconds(0.7f);
    // The release after the pour did nothing: each pour keeps the raise of its press.
    EXPECT_EQ(g.object("Bottle").get<SpriteRenderer>().sortingOrder, orderAfterFirst + 100);
}

TEST_F(FeedingTest, TheNextButtonStoresButton4AndGoesThroughTheLoadingScreen) {
    // The last feed() waits well past the frame that shows the next button, so it can be tapped at
    // once.
    for (int c = 0; c < 4; ++c) feed(c);
    ASSERT_EQ(g.play().tap("NextBtn"), "");
    g.play().frame();
    EXPECT_EQ(g.settings().getInt("Button4"), 1);
    EXPECT_EQ(g.scene(), 14);
}

} // namespace
} // namespace pc
