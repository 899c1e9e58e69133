#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "flow/feedback/HintHand.h"
#include "flow/parents/ParentsSettings.h"
#include "platform/app/SettingsStore.h"
#include "tools/BottleDrag.h"
#include "tools/BrushDrag.h"
#include "tools/BrushDrag1.h"
#include "tools/CombingDrag.h"
#include "tools/HammerDrag.h"
#include "tools/IndividualObjectPlacement.h"
#include "tools/NailPaintDrag.h"
#include "tools/PaintRoller.h"
#include "tools/PickerDrag.h"
#include "tools/PlauseDrag.h"
#include "tools/ShowerDrag.h"
#include "tools/ShowerDrag1.h"
#include "tools/ShowerDrag2.h"
#include "tools/ShowerDrag3.h"
#include "tools/SoapDrag.h"
#include "tools/SoapDrag1.h"
#include "tools/TapStroke.h"
#include "tools/ToolDrag.h"
#include "tools/ToolFixture.h"
#include "tools/dryerDrag.h"

namespace pc {
namespace {

using test::ToolScene;

const Vec3 kRest{-4, 0, 2};     // where the fixture's tool stands
const Vec3 kEmpty{4, 4, 0};     // a place with nothing on it

// The tool scene with easy touch switched on (or off), and the moves a child makes by taps.
struct EasyScene : ToolScene {
    explicit EasyScene(bool on = true) {
        if (on) t.engine->settings().setInt(parents::kEasyTouch, 1);
    }
    void tapAt(Vec3 world) {
        pressAt(world);
        release();
    }
    // Frames until the tool stops working by itself; how many seconds of game time that took.
    float untilDone(const DragTool& tool) {
        int frames = 0;
        while (tool.working() && frames < 600) t.frames(1, kFrame), ++frames;
        return float(frames) * kFrame;
    }
    float roll(const DragTool& tool) const { return tool.object().transform().localEulerAngles().z; }
};

TEST(TapStrokeTest, LandsOnTheTargetThenEachPassClearsItOnBothSidesAndEndsOverIt) {
    const TapStroke path = TapStroke::across({-4, 0.3f, 2}, {1, -1, 0}, 1.0f, 0.5f);
    EXPECT_EQ(path.reach, 1.0f + 0.5f + TapStroke::kClearance);
    EXPECT_LE(TapStroke::kSeconds, 1.5f);
    EXPECT_EQ(path.at(0), Vec3(-4, 0.3f, 0));
    EXPECT_EQ(path.at(TapStroke::kApproachSeconds), Vec3(1, -1, 0));
    float lowest = 1, highest = 1;
    int crossings = 0;
    bool outside = false;
    for (float t = TapStroke::kApproachSeconds; t <= TapStroke::kSeconds + 1e-4f; t += 0.005f) {
        const Vec3 p = path.at(t);
        EXPECT_EQ(p.y, -1.0f);
        lowest = std::min(lowest, p.x), highest = std::max(highest, p.x);
        // The colliders stop touching once the centres are more than the two half-widths apart.
        const bool nowOutside = std::fabs(p.x - 1) > 1.5f;
        crossings += nowOutside != outside;
        outside = nowOutside;
    }
    EXPECT_NEAR(lowest, 1 - path.reach, 0.02f);
    EXPECT_NEAR(highest, 1 + path.reach, 0.02f);
    EXPECT_EQ(crossings, 6);   // out and back in three times: three new touches after the landing
    EXPECT_NEAR(path.at(TapStroke::kSeconds).x, 1.0f, 1e-4f);
    EXPECT_TRUE(path.finished(TapStroke::kSeconds));
}

TEST(EasyTouchTest, ATapPicksTheToolUpLiftedAndWigglingWithTheHandOverItsTarget) {
    EasyScene s;
    ShowerDrag& tool = s.tool<ShowerDrag>();
    s.awaken();
    SceneObject& o = tool.object();
    s.tapAt(kRest);
    ASSERT_TRUE(tool.pickedUp());
    EXPECT_EQ(o.transform().position(), Vec3(kRest.x, kRest.y + DragTool::kLift, kRest.z));
    EXPECT_EQ(o.transform().localScale(), Vec3(DragTool::kLiftScale, DragTool::kLiftScale, 1));
    EXPECT_EQ(o.get<SpriteRenderer>().sortingOrder, 105);
    EXPECT_EQ(s.click->get<AudioSource>().playCount(), 1);
    EXPECT_EQ(s.hand->transform().position(), Vec3(0, 1, 0));
    // Waiting in the hand it is quiet: no water, no spray until it works.
    EXPECT_FALSE(o.get<AudioSource>().isPlaying());
    float least = 0, most = 0;
    for (int i = 0; i < 30; ++i) {
        s.t.frames(1, ToolScene::kFrame);
        least = std::min(least, s.roll(tool)), most = std::max(most, s.roll(tool));
    }
    EXPECT_LT(least, -DragTool::kWiggleDegrees / 2);
    EXPECT_GT(most, DragTool::kWiggleDegrees / 2);
    EXPECT_EQ(s.dropAlpha(), 0.0f);   // nothing touched yet
}

// A tap elsewhere and the back key each put it back as a drag's release does.
TEST(EasyTouchTest, ATapElsewhereOrTheBackKeyPutsAPickedUpToolBack) {
    for (bool byBack : {false, true}) {
        SCOPED_TRACE(byBack ? "back key" : "tap elsewhere");
        EasyScene s;
        ShowerDrag& tool = s.tool<ShowerDrag>();
        s.awaken();
        SceneObject& o = tool.object();
        s.tapAt(kRest);
        s.t.frames(7, ToolScene::kFrame);   // mid-wiggle
        ASSERT_TRUE(tool.pickedUp());
        if (byBack) {
            s.t.engine->input().backDown();
            s.t.frames(1, ToolScene::kFrame);
            s.t.engine->input().backUp();
            s.t.frames(1, ToolScene::kFrame);
            // The back key put the tool back: nothing else (the way home) hears its release.
            EXPECT_FALSE(s.t.engine->input().backReleased());
        } else {
            s.tapAt(kEmpty);
        }
        EXPECT_FALSE(tool.pickedUp());
        EXPECT_FALSE(tool.working());
        EXPECT_EQ(o.transform().position(), kRest);
        EXPECT_EQ(s.roll(tool), 0.0f);
        EXPECT_EQ(o.transform().localScale(), Vec3(1, 1, 1));
        EXPECT_EQ(o.get<SpriteRenderer>().sortingOrder, 5);
        EXPECT_EQ(s.hand->transform().position(), Vec3(kRest.x, kRest.y + 1, 0));
        // Put back, a tap on the target is only a tap.
        s.tapAt({0, 0, 0});
        s.steps(10);
        EXPECT_FALSE(tool.working());
        EXPECT_EQ(s.dropAlpha(), 0.0f);
    }
}

TEST(EasyTouchTest, ATapOnTheTargetStrokesItWithinASecondAndAHalfThroughRealContactsThenRestsAtItsPlace) {
    EasyScene s;
    ShowerDrag1& tool = s.tool<ShowerDrag1>();
    s.awaken();
    SceneObject& o = tool.object();
    s.tapAt(kRest);
    s.pressAt({0.5f, 0.5f, 0});
    ASSERT_TRUE(tool.working());
    EXPECT_EQ(s.roll(tool), 0.0f);
    EXPECT_EQ(o.transform().localScale(), Vec3(1, 1, 1));   // it works at its own size
    s.release();
    EXPECT_TRUE(tool.working());   // the finger lifting does not end it
    const float took = s.untilDone(tool);
    EXPECT_LE(took, TapStroke::kSeconds + 2 * ToolScene::kFrame);
    // Every step it touched the puppy grew the bar and raised the drops; the bar is not full yet.
    EXPECT_TRUE(s.barBg->activeSelf());
    EXPECT_GT(s.barWidth(), 0.2f);
    EXPECT_LT(s.barWidth(), DragTool::kBarFull);
    EXPECT_GE(s.dropAlpha(), 1.0f);
    EXPECT_FALSE(s.next->activeSelf());
    EXPECT_EQ(o.transform().position(), kRest);
    EXPECT_EQ(o.get<SpriteRenderer>().sortingOrder, 5);
    EXPECT_FALSE(o.get<AudioSource>().isPlaying());
    EXPECT_EQ(s.hand->transform().position(), Vec3(kRest.x, kRest.y + 1, 0));
    // More taps fill the bar as more strokes by hand would.
    for (int i = 0; i < 8 && !s.next->activeSelf(); ++i) {
        s.tapAt(kRest);
        s.tapAt({0, 0, 0});
        s.untilDone(tool);
    }
    EXPECT_TRUE(s.next->activeSelf());
    EXPECT_GE(tool.contactSteps(), 289);   // 288 steps fill the bar, the next one shows the button
}

// A step that completes during the stroke takes the tool as it takes a held one: it stays where
// it was, raised, and its own completion moves it on.
TEST(EasyTouchTest, AStepThatCompletesMidStrokeEndsTheStrokeWhereItStands) {
    EasyScene s;
    ShowerDrag& tool = s.tool<ShowerDrag>();
    s.awaken();
    SceneObject& o = tool.object();
    s.tapAt(kRest);
    s.tapAt({0, 0, 0});
    s.untilDone(tool);
    ASSERT_EQ(s.calls, std::vector<std::string>{"ShoweWorkDone"});
    EXPECT_FALSE(tool.working());
    const Vec3 stopped = o.transform().position();
    EXPECT_NE(stopped, kRest);
    s.t.frames(30, ToolScene::kFrame);
    EXPECT_EQ(o.transform().position(), stopped);
    EXPECT_EQ(o.get<SpriteRenderer>().sortingOrder, 105);
    EXPECT_EQ(s.hand->transform().position(), DragTool::kHandParking);
    s.tapAt(stopped);   // done: a tap is only a tap
    EXPECT_FALSE(tool.pickedUp());
    EXPECT_EQ(s.calls.size(), 1u);
}

TEST(EasyTouchTest, TapsWhileAToolWorksAreIgnored) {
    EasyScene s;
    ShowerDrag1& tool = s.tool<ShowerDrag1>();
    SoapDrag& other = s.tool<SoapDrag>("Other");
    other.object().transform().setLocalPosition({4, -3, 0});
    s.awaken();
    s.tapAt(kRest);
    s.tapAt({0, 0, 0});
    s.t.frames(10, ToolScene::kFrame);
    ASSERT_TRUE(tool.working());
    const Vec3 along = tool.object().transform().position();
    s.tapAt({4, -3, 0});   // the other tool
    s.tapAt(tool.object().transform().position());
    s.tapAt(kEmpty);
    EXPECT_TRUE(tool.working());
    EXPECT_NE(tool.object().transform().position(), along);
    EXPECT_FALSE(other.pickedUp());
    EXPECT_EQ(other.object().get<SpriteRenderer>().sortingOrder, 5);
    EXPECT_EQ(s.click->get<AudioSource>().playCount(), 1);
    s.untilDone(tool);
    EXPECT_EQ(tool.object().transform().position(), kRest);
}

// A tap on another tool, even one lying over the target, is that tool's: it is picked up, and
// the first goes back without working.
TEST(EasyTouchTest, ATapOnAnotherToolPicksThatOneUpAndPutsTheFirstBack) {
    EasyScene s;
    ShowerDrag1& first = s.tool<ShowerDrag1>();
    SoapDrag& other = s.tool<SoapDrag>("Other");
    other.object().transform().setLocalPosition({0.6f, 0, 0});   // over the puppy's right half
    other.SecondObject = s.third;   // the puppy is not its target
    s.awaken();
    s.tapAt(kRest);
    ASSERT_TRUE(first.pickedUp());
    s.tapAt({0.6f, 0, 0});
    EXPECT_FALSE(first.working());
    EXPECT_FALSE(first.pickedUp());
    EXPECT_EQ(first.object().transform().position(), kRest);
    EXPECT_TRUE(other.pickedUp());
    EXPECT_EQ(s.barWidth(), 0.0f);
}

TEST(EasyTouchTest, DragsStillWorkWithItOnAndWithItOffATapIsAPressAndRelease) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        EasyScene s(on);
        ShowerDrag& tool = s.tool<ShowerDrag>();
        s.awaken();
        SceneObject& o = tool.object();
        // A drag onto the puppy: a contact, then back to its place on release.
        s.pressAt(kRest);
        for (int i = 1; i <= 10; ++i) s.moveTo({kRest.x + 0.4f * float(i), 0, 0});
        s.steps(2);
        s.release();
        EXPECT_FALSE(tool.pickedUp());
        const float dragged = s.dropAlpha();
        EXPECT_GE(dragged, 0.1f - 1e-6f);
        EXPECT_EQ(o.transform().position(), kRest);
        EXPECT_EQ(o.get<SpriteRenderer>().sortingOrder, 5);
        // A tap: picked up only with the switch on.
        s.tapAt(kRest);
        EXPECT_EQ(tool.pickedUp(), on);
        EXPECT_EQ(o.transform().position().y, on ? DragTool::kLift : 0.0f);
        s.tapAt({0, 0, 0});
        EXPECT_EQ(tool.working(), on);
        s.untilDone(tool);
        EXPECT_EQ(s.dropAlpha() > dragged, on);
    }
}

// The hint hand shows taps, not a drag: once the tool is picked up it taps over the target,
// once the tool is back it taps over the tool; with the switch off it stands still.
TEST(EasyTouchTest, TheHintHandTapsOverTheTargetThenOverTheTool) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        EasyScene s(on);
        ShowerDrag& tool = s.tool<ShowerDrag>();
        s.hand->add<HintHand>();
        s.awaken();
        const auto sizes = [&] {
            float least = 1, most = 0;
            for (int i = 0; i < 75; ++i) {
                s.t.frames(1, ToolScene::kFrame);
                const float k = s.hand->transform().localScale().x;
                least = std::min(least, k), most = std::max(most, k);
            }
            return std::pair{least, most};
        };
        s.tapAt(kRest);   // off, the tap is a press and a release: the hand is back over the tool
        EXPECT_EQ(s.hand->transform().position(), on ? Vec3(0, 1, 0) : Vec3(kRest.x, kRest.y + 1, 0));
        auto [least, most] = sizes();
        EXPECT_EQ(least < HintHand::kTapDip + 0.05f, on) << least;
        EXPECT_EQ(most, 1.0f);
        s.tapAt(on ? kEmpty : kRest);
        EXPECT_FALSE(tool.pickedUp());
        EXPECT_EQ(s.hand->transform().position(), Vec3(kRest.x, kRest.y + 1, 0));
        std::tie(least, most) = sizes();
        EXPECT_EQ(least < HintHand::kTapDip + 0.05f, on) << least;
        EXPECT_EQ(most, 1.0f);
    }
}

// The place a tap finds the target: its collider, grown to 12 mm of a 10-inch tablet where smaller.
TEST(EasyTouchTest, ASmallTargetTakesTapsWithinTwelveMillimetres) {
    struct Case {
        Vec2 size;
        Vec3 tap;
        bool works;
    };
    const float half = DragTool::kMinTarget / 2;
    for (const Case& c : {Case{{0.2f, 0.2f}, {half - 0.05f, 0, 0}, true}, Case{{0.2f, 0.2f}, {0, -(half - 0.05f), 0}, true},
                          Case{{0.2f, 0.2f}, {half + 0.05f, 0, 0}, false}, Case{{2, 0.2f}, {0.95f, 0.4f, 0}, true},
                          Case{{2, 0.2f}, {1.1f, 0, 0}, false}}) {
        SCOPED_TRACE(testing::Message() << c.size.x << "x" << c.size.y << " tapped at " << c.tap.x << "," << c.tap.y);
        EasyScene s;
        s.puppy->get<BoxCollider2D>().size = c.size;
        ShowerDrag& tool = s.tool<ShowerDrag>();
        s.awaken();
        s.tapAt(kRest);
        s.tapAt(c.tap);
        EXPECT_EQ(tool.working(), c.works);
        EXPECT_FALSE(tool.pickedUp());
    }
    // 12 mm on a 10-inch 1280x800 screen, in world units of its 1200x800 view of 10 units high.
    const float pixelsPerMm = std::hypot(1280.0f, 800.0f) / (10 * 25.4f);
    EXPECT_GE(DragTool::kMinTarget * 80, 12 * pixelsPerMm);
}

// A tool smaller than a small finger's tap grows to it with the switch on, and only then.
TEST(EasyTouchTest, ASmallToolGrowsToTwelveMillimetresOnlyWithItOn) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        EasyScene s(on);
        ShowerDrag& tool = s.tool<ShowerDrag>();
        SceneObject& o = tool.object();
        o.transform().setLocalScale({0.5f, 2, 1});
        o.get<BoxCollider2D>().size = {0.4f, 1};
        s.awaken();
        const Rect b = o.get<BoxCollider2D>().worldBounds();
        EXPECT_NEAR(b.w, on ? DragTool::kMinTarget : 0.2f, 1e-5f);
        EXPECT_NEAR(b.h, 2.0f, 1e-5f);   // already large enough
        EXPECT_EQ(s.t.world().find("Tool").object, &o);
    }
}

// Every tool class reaches by taps alone what its drags reach: its step completes, its bar
// fills, or (the nail paint) the nail is painted; one that has not completed rests at its place.
template <class T>
class EveryToolByTaps : public ::testing::Test {};
using AllTools = ::testing::Types<ShowerDrag, ShowerDrag1, ShowerDrag2, ShowerDrag3, SoapDrag, SoapDrag1, BrushDrag, BrushDrag1,
                                  CombingDrag, dryerDrag, PaintRoller, ToolDrag, NailPaintDrag, PickerDrag, PlauseDrag,
                                  HammerDrag, BottleDrag, IndividualObjectPlacement>;
TYPED_TEST_SUITE(EveryToolByTaps, AllTools);

TYPED_TEST(EveryToolByTaps, FinishesWhatADragFinishes) {
    EasyScene s;
    TypeParam& tool = s.tool<TypeParam>();
    if constexpr (std::is_same_v<TypeParam, ToolDrag>) s.puppy->setTag("LayerToRemove");
    if constexpr (std::is_same_v<TypeParam, NailPaintDrag>) {
        s.puppy->setTag("ColorNail");
        s.puppy->get<SpriteRenderer>().color = {1, 1, 1, 0};   // unpainted
    }
    s.awaken();
    SceneObject& o = tool.object();
    const auto reached = [&] {
        if constexpr (std::is_same_v<TypeParam, NailPaintDrag>) return !s.puppy->get<BoxCollider2D>().enabled();
        return !tool.AllowToDrag || s.next->activeSelf();
    };
    int strokes = 0;
    for (; strokes < 12 && !reached(); ++strokes) {
        s.tapAt(kRest);
        ASSERT_TRUE(tool.pickedUp());
        s.tapAt({0, 0, 0});
        ASSERT_TRUE(tool.working() || !tool.AllowToDrag);
        s.untilDone(tool);
        if (tool.AllowToDrag) {
            EXPECT_EQ(o.transform().position(), kRest);
            EXPECT_EQ(o.template get<SpriteRenderer>().sortingOrder, 5);
        }
    }
    EXPECT_TRUE(reached()) << strokes << " strokes";
    if constexpr (std::is_same_v<TypeParam, NailPaintDrag>) EXPECT_GE(s.puppy->get<SpriteRenderer>().color.a, 1.0f);
}

} // namespace
} // namespace pc
