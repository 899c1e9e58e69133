#include <gtest/gtest.h>

#include "activities/bath/PubbyBath.h"
#include "flow/feedback/PointingHand.h"
#include "platform/render/MaskCanvas.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "support/GameRun.h"
#include "support/HeldTool.h"
#include "tools/DragTool.h"

namespace pc {
namespace {

float dropAlpha(test::GameRun& g) { return g.object("Drop1").get<SpriteRenderer>().color.a; }
bool buttonOn(test::GameRun& g, const char* name) { return g.object(name).get<Button>().enabled(); }

class BathTest : public ::testing::Test {
protected:
    void SetUp() override { g.start(2); }
    // A failed ASSERT here leaves only this helper; the calling test continues with its next line.
    void wet() {
        ASSERT_EQ(g.play().tap("ShowerBtn"), "");
        g.seconds(0.6f);
        ASSERT_EQ(g.play().rub("Shower", "Puppy", 8), "");
        g.seconds(0.6f);
    }
    void soap() {
        ASSERT_EQ(g.play().tap("SoapBtn"), "");
        g.seconds(0.6f);
        ASSERT_EQ(g.play().drag("Soap", "Puppy"), "");
        // The soap's five tweens take 2.5 s, so 3 s is enough for SoapWorkDone to arrive.
        g.seconds(3);
    }
    test::GameRun g{"bath"};
};

// Each new contact raises the drops by 0.1; the tenth fills them and the shower still works;
// the eleventh completes the shower.
TEST_F(BathTest, WettingFillsTheDropsThenTheNextContactCompletesTheShower) {
    EXPECT_TRUE(buttonOn(g, "ShowerBtn"));
    EXPECT_FALSE(buttonOn(g, "SoapBtn"));
    ASSERT_EQ(g.play().tap("ShowerBtn"), "");
    g.seconds(0.6f);
    Vec2 puppy;
    ASSERT_EQ(g.play().screenPoint("Puppy", puppy), "");
    {
        test::HeldTool shower(g, "Shower", "Puppy", {puppy.x, puppy.y - 550});
        shower.raiseDropsTenTimes([&] { return dropAlpha(g); }, [&] {
            EXPECT_TRUE(g.object("Shower").get<DragTool>().AllowToDrag);
            EXPECT_FALSE(buttonOn(g, "SoapBtn"));
        });
        shower.touch();
    }
    g.seconds(0.6f);
    EXPECT_GE(dropAlpha(g), 1.0f);
    EXPECT_FALSE(g.object("Shower").get<DragTool>().AllowToDrag);
    EXPECT_EQ(g.object("Shower").transform().position(), PubbyBath::kShowerParking);
    EXPECT_TRUE(buttonOn(g, "SoapBtn"));
    // The shower button cannot be pressed again until the scrubbing is over.
    EXPECT_FALSE(buttonOn(g, "ShowerBtn"));
}

// A child scrubs without leaving the puppy: travel over it counts as new contacts, a stretch at
// a time, and finishes the wetting; a shower held still on the puppy counts once.
TEST_F(BathTest, ScrubbingWithinThePuppyWetsItAndAShowerHeldStillCountsOnce) {
    ASSERT_EQ(g.play().tap("ShowerBtn"), "");
    g.seconds(0.6f);
    Vec2 centre;
    ASSERT_EQ(g.play().screenPoint("Puppy", centre), "");
    ASSERT_EQ(g.play().press("Shower"), "");
    ASSERT_EQ(g.play().moveTo(centre), "");
    g.seconds(3.0f);   // held still over the puppy
    EXPECT_NEAR(dropAlpha(g), DragTool::kDropStep, 1e-4f) << "one entry, one count";
    // To and fro 80 px either side of the centre: the shower never leaves the puppy.
    ASSERT_EQ(g.play().rubAround(centre, 80, 10.0f, 0.1f, 0.5f, [&] { return !g.object("Shower").get<DragTool>().AllowToDrag; }), "");
    EXPECT_FALSE(g.object("Shower").get<DragTool>().AllowToDrag) << "10 s of scrubbing within the puppy finish the wetting";
    EXPECT_TRUE(buttonOn(g, "SoapBtn"));
    ASSERT_EQ(g.play().release(), "");
}

TEST_F(BathTest, DropsThatStartOpaqueFinishTheWettingOnTheFirstContact) {
    // With the drops already opaque, the first contact has nothing to raise and goes straight to
    // finishing the step.
    for (int i = 1; i <= 8; ++i) g.object("Drop" + std::to_string(i)).get<SpriteRenderer>().color = {1, 1, 1, 1};
    ASSERT_EQ(g.play().tap("ShowerBtn"), "");
    g.seconds(0.6f);
    ASSERT_EQ(g.play().drag("Shower", "Puppy", 0.5f), "");
    g.seconds(0.2f);
    EXPECT_FALSE(g.object("Shower").get<DragTool>().AllowToDrag);
    EXPECT_TRUE(buttonOn(g, "SoapBtn"));
}

TEST_F(BathTest, ScrubbingFillsTheBarAndTheNextButtonEmptiesAndHidesIt) {
    wet();
    soap();
    EXPECT_EQ(g.object("Foam").transform().localScale(), Vec3(1, 1, 1));
    ASSERT_EQ(g.play().tap("BrushBtn"), "");
    g.seconds(0.6f);
    ASSERT_EQ(g.play().rub("Brush", "Puppy", 14), "");
    SceneObject& bar = must(g.engine->world().findAny("Bar"));
    EXPECT_GE(bar.get<SpriteRenderer>().size.x, 2.87f);
    EXPECT_LE(dropAlpha(g), 0.0f);
    ASSERT_EQ(g.play().tap("NextBtn"), "");
    EXPECT_EQ(bar.get<SpriteRenderer>().size.x, 0.0f);
    EXPECT_FALSE(bar.parent()->activeSelf());
    EXPECT_TRUE(buttonOn(g, "ShowerBtn"));  // the rinse comes next
    // The controller parks the hand between the steps; while the shower button waits, the hand points at it.
    g.play().frame();
    EXPECT_EQ(pointingHand(g.engine->world())->pointsAt(), &g.object("ShowerBtn"));
}

TEST_F(BathTest, TheLastNextButtonStoresTheUnlockBeforeTheLoadingScreen) {
    wet();
    soap();
    ASSERT_EQ(g.play().tap("BrushBtn"), "");
    g.seconds(0.6f);
    ASSERT_EQ(g.play().rub("Brush", "Puppy", 14), "");
    ASSERT_EQ(g.play().tap("NextBtn"), "");
    ASSERT_EQ(g.play().tap("ShowerBtn"), "");
    g.seconds(0.6f);
    MaskCanvas& bubbles = g.object("Bubbles").get<MaskCanvas>();
    const uint64_t before = bubbles.pixels().version;
    ASSERT_EQ(g.play().rub("Shower1", "Puppy", 14), "");
    EXPECT_GT(bubbles.pixels().version, before) << "the rinse erases the bubbles it passes";
    // With the rinse bar full no bubble is left on the puppy: the overlay, the foam and the
    // rising bubbles are gone before the next button is pressed.
    g.seconds(1.0f);
    EXPECT_EQ(bubbles.tint.a, 0.0f);
    EXPECT_EQ(g.object("FoamBlob").get<SpriteRenderer>().color.a, 0.0f);
    ParticleSystem& rising = g.object("BubParticle").get<ParticleSystem>();
    EXPECT_FALSE(rising.isPlaying()) << "bubbles still rise";
    EXPECT_EQ(g.settings().getInt("Button2"), 0);
    ASSERT_EQ(g.play().press("NextBtn"), "");
    // The click happens on release; the key is stored in that same call, before scene 14.
    g.engine->input().mouseUp(g.engine->input().mousePosition());
    g.play().frame();
    EXPECT_EQ(g.settings().getInt("Button2"), 1);
    EXPECT_EQ(g.scene(), 14);
}

} // namespace
} // namespace pc
