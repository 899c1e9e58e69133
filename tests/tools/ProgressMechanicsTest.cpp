/*
 * Puts each tool on its target in a small fixture scene, runs physics steps by count, and checks
 * what the contact has built up: drop opacity, bar width, nail colour, sounds and the calls made
 * on completion. Tools and starting values are set up first, then awaken() is called, and only
 * then is anything moved. Most tests place the tool directly, so no press or drag is involved; the
 * brush sound test goes through real presses and moves. Expected values follow single-precision
 * sums, so the exact step at which a limit is crossed is part of what is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/BrushDrag.h"
#include "tools/BrushDrag1.h"
#include "tools/CombingDrag.h"
#include "tools/NailPaintDrag.h"
#include "tools/PaintRoller.h"
#include "tools/ShowerDrag.h"
#include "tools/ShowerDrag1.h"
#include "tools/ShowerDrag2.h"
#include "tools/ShowerDrag3.h"
#include "tools/ToolDrag.h"
#include "tools/dryerDrag.h"
#include "tools/ToolFixture.h"

namespace pc {
namespace {

using test::ToolScene;

// Gives each test a scene of its own. The typed suites below derive from it as templates, so their
// tests have to reach its members through this->.
class Mechanics : public ::testing::Test {
protected:
    ToolScene s;
    // Gives all three drops the same starting opacity. The tests call it before awaken().
    void setDrops(float a) {
        for (int i = 0; i < 3; ++i) s.drops->child(i).get<SpriteRenderer>().color = {0.3f, 0.6f, 1, a};
    }
};

// The two showers here raise the drops once per new contact, not once per step.
template <class T>
class DropFadeIn : public Mechanics {};
using NewContactShowers = ::testing::Types<ShowerDrag, ShowerDrag2>;
TYPED_TEST_SUITE(DropFadeIn, NewContactShowers);

// The long stay counts as contact one and the nine touches after it as two to ten. The tool looks
// at the opacity before raising it, so contact ten only brings the drops past 1, and contact
// eleven finds them full and finishes the step.
TYPED_TEST(DropFadeIn, TenNewContactsFillTheDropsAndTheEleventhFinishes) {
    ToolScene& s = this->s;
    TypeParam& tool = s.template tool<TypeParam>();
    s.awaken();
    SceneObject& o = tool.object();
    o.transform().setPosition({0, 0, 0});
    s.steps(30);  // staying on the target is one contact, whatever its length
    EXPECT_EQ(s.dropAlpha(), 0.1f);
    o.transform().setPosition({-4, 0, 0});
    // One step apart ends the first contact; without it the next touch would carry on the same
    // contact and not count.
    s.steps(1);
    for (int i = 0; i < 9; ++i) s.touchAndLeave(o, *s.puppy);
    // Ten single-precision raises of 0.1 end just above 1, so no eleventh raise happens.
    EXPECT_GT(s.dropAlpha(), 1.0f);
    EXPECT_LT(s.dropAlpha(), 1.0f + 1e-6f);
    // A raise writes the whole colour, not just the opacity: the drops turn white, while a drop
    // that was never raised keeps its tint (see the opaque child zero test).
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.drops->child(i).get<SpriteRenderer>().color, Color(1, 1, 1, s.dropAlpha()));
    EXPECT_TRUE(s.calls.empty());
    EXPECT_TRUE(tool.AllowToDrag);
    s.touchAndLeave(o, *s.puppy);
    EXPECT_EQ(s.calls, std::vector<std::string>{"ShoweWorkDone"});
    EXPECT_FALSE(tool.AllowToDrag);
    EXPECT_FALSE(o.template get<BoxCollider2D>().enabled());
    EXPECT_EQ(s.hand->transform().position(), DragTool::kHandParking);
}

// An opacity of exactly 1 already counts as full. The first contact therefore finishes without
// raising, and the drops stay at exactly 1.
TYPED_TEST(DropFadeIn, FullDropsFinishOnTheFirstContact) {
    ToolScene& s = this->s;
    TypeParam& tool = s.template tool<TypeParam>();
    this->setDrops(1);
    s.awaken();
    s.touchAndLeave(tool.object(), *s.puppy);
    EXPECT_EQ(s.calls, std::vector<std::string>{"ShoweWorkDone"});
    EXPECT_EQ(s.dropAlpha(1), 1.0f);
}

TEST_F(Mechanics, ShowerStopsWhereAControllerIsMissingAndLeavesTheHand) {
    ShowerDrag& tool = s.tool<ShowerDrag>();
    setDrops(1);
    // The controller is looked up by name, so renaming its object makes the lookup fail. The hand
    // is parked only after a successful lookup, which is why it keeps its starting place below.
    s.bg->setName("elsewhere");
    s.awaken();
    s.touchAndLeave(tool.object(), *s.puppy);
    EXPECT_FALSE(tool.AllowToDrag);  // done before the controller was looked for
    EXPECT_EQ(s.hand->transform().position(), Vec3(6, 0, 0));
}

TEST_F(Mechanics, SecondHouseShowerWritesTheTargetOnEveryCountingContact) {
    // The log takes a plain function and a user pointer, so the sink is static and gets the vector
    // through u. It keeps Info lines only, so messages of other levels cannot upset the exact
    // comparison.
    struct Lines {
        static void sink(void* u, LogLevel l, std::string_view line) {
            if (l == LogLevel::Info) static_cast<std::vector<std::string>*>(u)->emplace_back(line);
        }
    };
    std::vector<std::string> lines;
    Log::setSink(&Lines::sink, &lines);
    ShowerDrag2& tool = s.tool<ShowerDrag2>();
    s.awaken();
    for (int i = 0; i < 3; ++i) s.touchAndLeave(tool.object(), *s.puppy);
    // The log holds a pointer to the local vector, so it has to be detached before the test
    // returns.
    Log::setSink(nullptr, nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"Puppy", "Puppy", "Puppy"}));
}

// Bar growth, for every tool that grows the bar.
template <class T>
class BarGrowth : public Mechanics {};
using BarTools = ::testing::Types<ShowerDrag1, ShowerDrag3, BrushDrag, BrushDrag1, dryerDrag, CombingDrag, PaintRoller, ToolDrag>;
TYPED_TEST_SUITE(BarGrowth, BarTools);

// Each contact step first checks whether the bar is full and grows it by 0.01 only if it is not.
// Step 288 makes the last growth, to about 2.88, and step 289 is the first to find it full and
// show the button.
TYPED_TEST(BarGrowth, FullAfter288ContactStepsThenEveryStepShowsTheNextButton) {
    ToolScene& s = this->s;
    TypeParam& tool = s.template tool<TypeParam>();
    // This tool picks what it counts by tag, so the puppy needs the tag for its contacts to grow
    // the bar.
    if constexpr (std::is_same_v<TypeParam, ToolDrag>) s.puppy->setTag("LayerToRemove");
    tool.ToolSound = nullptr;  // ToolDrag would switch the target off once full
    s.awaken();
    SceneObject& o = tool.object();
    o.transform().setPosition({0, 0, 0});
    s.steps(1);
    EXPECT_TRUE(s.barBg->activeSelf());
    s.steps(286);
    EXPECT_EQ(tool.contactSteps(), 287);
    EXPECT_LT(s.barWidth(), DragTool::kBarFull);  // 287 sums of 0.01 stay just below 2.87
    s.steps(1);
    EXPECT_GE(s.barWidth(), DragTool::kBarFull);
    EXPECT_NEAR(s.barWidth(), 2.88f, 1e-4);
    EXPECT_FALSE(s.next->activeSelf());
    EXPECT_EQ(s.bar->get<SpriteRenderer>().drawSize().y, 0.35f);
    s.steps(1);
    EXPECT_TRUE(s.next->activeSelf());
    const float full = s.barWidth();
    s.next->setActive(false);  // pressed; the next contact step shows it again
    s.steps(1);
    EXPECT_TRUE(s.next->activeSelf());
    EXPECT_EQ(s.barWidth(), full);
}

// One unbroken contact is enough here, since this shower raises on every step. Full drops do not
// complete its step, so no call is made.
TEST_F(Mechanics, RinseFadesDropsInOnEveryContactStepUntilChildZeroIsOpaque) {
    ShowerDrag1& tool = s.tool<ShowerDrag1>();
    s.awaken();
    tool.object().transform().setPosition({0, 0, 0});
    s.steps(15);
    EXPECT_GT(s.dropAlpha(), 1.0f);
    EXPECT_EQ(s.dropAlpha(2), s.dropAlpha());
    EXPECT_TRUE(s.calls.empty());
}

// Child zero alone decides for all the drops. With it at 1 the rinse leaves the others at 0, and
// with it at 0 the dryer leaves the others at 1.
TEST_F(Mechanics, OpaqueChildZeroStopsAllRaisingAndTransparentChildZeroAllLowering) {
    ShowerDrag3& rinse = s.tool<ShowerDrag3>("Rinse");
    s.drops->child(0).get<SpriteRenderer>().color.a = 1;
    s.awaken();
    rinse.object().transform().setPosition({0, 0, 0});
    s.steps(5);
    EXPECT_EQ(s.dropAlpha(1), 0.0f);
    EXPECT_EQ(s.drops->child(1).get<SpriteRenderer>().color, Color(0.2f, 0.5f, 1, 0));

    ToolScene other;
    dryerDrag& dryer = other.tool<dryerDrag>();
    for (int i = 1; i < 3; ++i) other.drops->child(i).get<SpriteRenderer>().color.a = 1;
    other.awaken();
    dryer.object().transform().setPosition({0, 0, 0});
    other.steps(5);
    EXPECT_EQ(other.dropAlpha(1), 1.0f);
    EXPECT_EQ(other.dropAlpha(0), 0.0f);
}

TEST_F(Mechanics, DryerFadesDropsOutInTenStepsToJustBelowZeroThenLeavesThem) {
    dryerDrag& tool = s.tool<dryerDrag>();
    setDrops(1);
    s.awaken();
    SceneObject& o = tool.object();
    o.transform().setPosition({0, 0, 0});
    s.steps(9);
    EXPECT_GT(s.dropAlpha(), 0.0f);
    s.steps(1);
    // Ten subtractions of 0.1 from 1 end a rounding error below zero. The value is kept to show
    // that later steps leave it exactly as it is, with no clamping to 0.
    const float after10 = s.dropAlpha();
    EXPECT_LT(after10, 0.0f);
    EXPECT_GT(after10, -1e-6f);
    s.steps(5);
    EXPECT_EQ(s.dropAlpha(), after10);
    EXPECT_TRUE(o.get<AudioSource>().isPlaying());  // started by the contact, not the press
}

TEST_F(Mechanics, BrushLowersSoapLayerOnlyWhileItLowersTheDrops) {
    BrushDrag& tool = s.tool<BrushDrag>();
    // 0.15 lasts for two lowerings, and each takes 0.5 off the soap layer: 1, 0.5, 0. If the layer
    // were lowered on all five steps it would end at -1.5.
    setDrops(0.15f);
    s.awaken();
    tool.object().transform().setPosition({0, 0, 0});
    s.steps(1);
    EXPECT_EQ(s.soapLayer->get<SpriteRenderer>().color.a, 0.5f);
    s.steps(1);
    EXPECT_EQ(s.soapLayer->get<SpriteRenderer>().color.a, 0.0f);
    s.steps(3);  // drops are at or below 0 now
    EXPECT_EQ(s.soapLayer->get<SpriteRenderer>().color.a, 0.0f);
    EXPECT_EQ(s.stnh->get<SpriteRenderer>().color.a, 1.0f);
}

TEST_F(Mechanics, HouseBrushLowersStnhAndSoapLayerWithoutClamping) {
    BrushDrag1& tool = s.tool<BrushDrag1>();
    setDrops(1);
    s.awaken();
    tool.object().transform().setPosition({0, 0, 0});
    // Three steps of 0.5 take both layers from 1 through 0.5 and 0 to -0.5. Halves are exact in
    // binary, so plain equality holds.
    s.steps(3);
    EXPECT_EQ(s.stnh->get<SpriteRenderer>().color.a, -0.5f);
    EXPECT_EQ(s.soapLayer->get<SpriteRenderer>().color.a, -0.5f);
}

// A brush's sound loops while it scrubs: it starts on the first counting contact; a contact
// that ends (the target's between two strokes, or one that never counted) neither cuts nor
// restarts it; it stops once the brush rests, stays off its target, or is let go.
template <class T>
class BrushSound : public Mechanics {};
using Brushes = ::testing::Types<BrushDrag, BrushDrag1>;
TYPED_TEST_SUITE(BrushSound, Brushes);

TYPED_TEST(BrushSound, LoopsWhileTheBrushScrubsAndStopsWhenItRestsOrIsLetGo) {
    ToolScene& s = this->s;
    TypeParam& tool = s.template tool<TypeParam>();
    // A second collider that is not the brush's target. It spans x 0.35 to 0.85, so the brush at
    // the origin touches it together with the puppy, and its contact can end while the puppy's
    // goes on.
    SceneObject& sponge = s.t.spawn("Sponge");
    sponge.add<BoxCollider2D>().size = {0.5f, 0.5f};
    sponge.transform().setLocalPosition({0.6f, 0, 0});
    s.awaken();
    SceneObject& o = tool.object();
    AudioSource& sound = o.template get<AudioSource>();
    s.pressAt({-4, 0, 0});
    EXPECT_FALSE(sound.isPlaying());
    s.moveTo({0, 0, 0});  // over the puppy and the sponge
    s.steps(2);
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_EQ(sound.playCount(), 1);
    sponge.transform().setLocalPosition({5, 5, 0});  // only the sponge's contact ends
    s.steps(1);
    EXPECT_TRUE(sound.isPlaying());
    // Strokes to and fro, leaving the puppy each time: one sound all along.
    for (int i = 0; i < 6; ++i) {
        // Each trip off the puppy lasts about five steps of 0.02 s, or 0.1 s, too short to count
        // as having left it.
        s.moveTo({0.1f * float(i), 3.5f, 0});
        s.steps(5);
        s.moveTo({0.1f * float(i), 0, 0});
        s.steps(5);
    }
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_EQ(sound.playCount(), 1);
    // Resting on the puppy: quiet once still for longer than kStillSeconds.
    s.steps(int(TypeParam::kStillSeconds / 0.02f) + 3);
    EXPECT_FALSE(sound.isPlaying());
    s.moveTo({0.3f, 0, 0});
    s.steps(2);
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_EQ(sound.playCount(), 2);
    // Moving about off the puppy for longer than kOffSeconds: quiet.
    for (int i = 0; i < 8; ++i) {
        // The brush keeps shifting by 0.05, so it is the roughly 0.8 s spent off the puppy that
        // silences it, not resting.
        s.moveTo({0, 3.5f + 0.05f * float(i), 0});
        s.steps(5);
    }
    EXPECT_FALSE(sound.isPlaying());
    s.moveTo({0, 0, 0});
    s.steps(2);
    EXPECT_TRUE(sound.isPlaying());
    s.release();
    EXPECT_FALSE(sound.isPlaying());
    // The three starts are the first scrub, the one after resting and the one after staying away.
    EXPECT_EQ(sound.playCount(), 3);
}

TEST_F(Mechanics, GenericToolCountsByTagAndSwitchesTheTouchedColliderOffOnceFull) {
    ToolDrag& tool = s.tool<ToolDrag>();
    SceneObject& layer = s.t.spawn("Stain");
    layer.setTag("LayerToRemove");
    layer.add<BoxCollider2D>();
    layer.transform().setLocalPosition({0, 3, 0});
    // The bar starts one growth short of full: the first step fills it, and the second shows the
    // button and switches the stain's collider off.
    s.bar->get<SpriteRenderer>().size = {2.86f, 0.35f};
    s.awaken();
    tool.object().transform().setPosition({0, 3, 0});
    s.steps(2);
    EXPECT_TRUE(s.next->activeSelf());
    EXPECT_FALSE(layer.get<BoxCollider2D>().enabled());
    const float w = s.barWidth();
    s.steps(3);
    EXPECT_EQ(s.barWidth(), w);  // that contact ended for good
}

TEST_F(Mechanics, NailOverlayIsCountedOnceOnTheEleventhStepAndTheFourthFinishesThePaw) {
    NailPaintDrag& brush = s.tool<NailPaintDrag>();
    std::vector<SceneObject*> nails;
    for (int i = 0; i < 4; ++i) {
        SceneObject& n = s.t.spawn("Nail" + std::to_string(i));
        n.setTag("ColorNail");
        n.add<BoxCollider2D>().size = {0.3f, 0.3f};
        n.add<SpriteRenderer>().color = {1, 1, 1, 0};
        // The nails stand 2 units apart at x 3, 5, 7 and 9, so the brush paints one at a time.
        n.transform().setLocalPosition({3.0f + 2.0f * float(i), 3, 0});
        nails.push_back(&n);
    }
    s.awaken();
    s.t.frames(1);
    SceneObject& o = brush.object();
    o.transform().setPosition(nails[0]->transform().position());
    s.steps(10);
    EXPECT_GT(nails[0]->get<SpriteRenderer>().color.a, 1.0f);
    EXPECT_EQ(brush.paintedNails(), 0);
    // Ten steps raise the overlay past 1; the eleventh finds it opaque, counts the nail and
    // switches its collider off. With the collider off, staying there longer cannot count the nail
    // twice.
    s.steps(1);
    EXPECT_EQ(brush.paintedNails(), 1);
    EXPECT_FALSE(nails[0]->get<BoxCollider2D>().enabled());
    s.steps(3);
    EXPECT_EQ(brush.paintedNails(), 1);
    for (int i = 1; i < 4; ++i) {
        o.transform().setPosition(nails[size_t(i)]->transform().position());
        s.steps(11);
    }
    EXPECT_EQ(brush.paintedNails(), 4);
    EXPECT_EQ(s.calls, std::vector<std::string>{"Paintcomplte"});
    EXPECT_FALSE(brush.AllowToDrag);
    EXPECT_EQ(s.hand->transform().position(), DragTool::kHandParking);
}

TEST_F(Mechanics, BarStepIsLoggedAtDebugLevelWithItsNumber) {
    struct Lines {
        static void sink(void* u, LogLevel l, std::string_view line) {
            if (l == LogLevel::Debug) static_cast<std::vector<std::string>*>(u)->emplace_back(line);
        }
    };
    std::vector<std::string> lines;
    // The level and the sink are shared by the whole program, so both are put back before the
    // checks, where a failing ASSERT would leave the test early.
    Log::setMinimumLevel(LogLevel::Debug);
    Log::setSink(&Lines::sink, &lines);
    PaintRoller& tool = s.tool<PaintRoller>("Roller");
    s.awaken();
    tool.object().transform().setPosition({0, 0, 0});
    s.steps(289);
    Log::setSink(nullptr, nullptr);
    Log::setMinimumLevel(LogLevel::Info);
    // Of 289 steps only two write a line: the one that fills the bar and the one that shows the
    // button.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("contact step 288"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("\"NextBtn\" shown at contact step 289"), std::string::npos) << lines[1];
}

} // namespace
} // namespace pc
