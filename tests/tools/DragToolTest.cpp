/*
 * Drives the drag tool classes through scenes built by ToolScene and checks what the pointer and
 * physics contacts do to them. Typed suites run one body per tool class, a parameterised suite
 * compares registered field lists, and the DragHandling tests follow single presses in detail.
 * Tests that use a scene create the tool and set its fields, call awaken(), then act. Press tests
 * go through pressAt, moveTo and release, while contact tests place the tool directly and let
 * physics steps report the touches.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
#include "tools/ToolDrag.h"
#include "tools/dryerDrag.h"
#include "tools/ToolFixture.h"

namespace pc {
namespace {

using test::ToolScene;

// What the shared handling promises for every tool class.
template <class T>
class EveryTool : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test and type, so no tool sees a scene another one
    // has used.
    ToolScene s;
};

using AllTools = ::testing::Types<ShowerDrag, ShowerDrag1, ShowerDrag2, ShowerDrag3, SoapDrag, SoapDrag1, BrushDrag, BrushDrag1,
                                  CombingDrag, dryerDrag, PaintRoller, ToolDrag, NailPaintDrag, PickerDrag, PlauseDrag,
                                  HammerDrag, BottleDrag, IndividualObjectPlacement>;
// Each listed type gets its own copy of every EveryTool test; a tool class absent from the list is
// not held to the shared rules.
TYPED_TEST_SUITE(EveryTool, AllTools);

// Also when the tool becomes draggable while that finger stays down (a tool still sliding in
// when pressed): the finger's drag and release leave it be, since it would follow with another
// press's offset and jump back to a position it never had.
TYPED_TEST(EveryTool, PressDragAndReleaseDoNothingWhileNotAllowed) {
    // The fixture is a template base here, so its members are only found through `this->`.
    ToolScene& s = this->s;
    TypeParam& tool = s.tool<TypeParam>();
    tool.AllowToDrag = false;
    s.awaken();
    SceneObject& o = tool.object();
    // Both passes use the same scene without a reset, so the zero play counts and unchanged
    // positions after the second pass also cover anything the first could have left behind.
    for (bool allowedWhileHeld : {false, true}) {
        SCOPED_TRACE(allowedWhileHeld ? "allowed while held" : "never allowed");
        tool.AllowToDrag = false;
        s.pressAt({-4, 0, 0});
        // Set after the press on purpose: the second pass allows dragging only once the finger is
        // already down.
        tool.AllowToDrag = allowedWhileHeld;
        s.moveTo({-1, 1, 0});
        // The finger went 3 right and 1 up, yet the tool keeps its resting place, including z 2,
        // which a real drag would turn into 0.
        EXPECT_EQ(o.transform().position(), Vec3(-4, 0, 2));
        s.release();
        EXPECT_EQ(s.click->get<AudioSource>().playCount(), 0);
        EXPECT_EQ(o.get<SpriteRenderer>().sortingOrder, 5);
        EXPECT_EQ(s.hand->transform().position(), Vec3(6, 0, 0));
        EXPECT_EQ(o.transform().position(), Vec3(-4, 0, 2));
        // An accepted press stores the tool's starting position in `pos`, so a zero vector shows
        // that the press was refused before that step.
        EXPECT_EQ(tool.pos, Vec3());
        EXPECT_EQ(o.get<AudioSource>().playCount(), 0);
        EXPECT_EQ(o.child(0).get<ParticleSystem>().playCount(), 0);
    }
}

TYPED_TEST(EveryTool, TouchingAnythingElseDoesNothingAtAll) {
    ToolScene& s = this->s;
    TypeParam& tool = s.tool<TypeParam>();
    // Tag-counting tools ignore the target's name; the others ignore tags.
    constexpr bool byTag = std::is_same_v<TypeParam, ToolDrag> || std::is_same_v<TypeParam, NailPaintDrag>;
    // Each kind of tool meets an object that fails its own test: tag counters get the puppy, whose
    // name must not matter to them, and name counters get an object with another name.
    SceneObject& stranger = byTag ? *s.puppy : s.t.spawn("Stranger");
    if (!byTag) {
        stranger.setTag(std::is_same_v<TypeParam, ToolDrag> ? "LayerToRemove" : "ColorNail");
        stranger.add<BoxCollider2D>().size = {2, 2};
        // Starts fully transparent, so a tool that wrongly fades its target in would show up in
        // the alpha check at the end. The puppy starts at 1 and covers fading out.
        stranger.add<SpriteRenderer>().color = {1, 1, 1, 0};
        stranger.transform().setLocalPosition({0, 3, 0});
    }
    s.awaken();
    SceneObject& o = tool.object();
    // Three separate contacts and then one long stay, so both progress per new contact and
    // progress while staying would be noticed. The tool is moved without a press, which is why its
    // own sound must not have played either.
    for (int i = 0; i < 3; ++i) s.touchAndLeave(o, stranger);
    o.transform().setPosition(stranger.transform().position());
    s.steps(20);
    EXPECT_FALSE(s.barBg->activeSelf());
    EXPECT_FALSE(s.next->activeSelf());
    EXPECT_EQ(s.barWidth(), 0.0f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.dropAlpha(i), 0.0f);
    EXPECT_EQ(s.soapLayer->get<SpriteRenderer>().color.a, 1.0f);
    // Finishing a tool's work can clear all three of these, as the shower test further down shows,
    // so they must still be on here.
    EXPECT_TRUE(tool.AllowToDrag);
    EXPECT_TRUE(o.get<BoxCollider2D>().enabled());
    EXPECT_TRUE(tool.enabled());
    EXPECT_TRUE(s.calls.empty());
    EXPECT_EQ(s.hand->transform().position(), Vec3(6, 0, 0));
    EXPECT_EQ(s.t.engine->tweens().countOn(o), 0);
    EXPECT_EQ(stranger.get<SpriteRenderer>().color.a, byTag ? 1.0f : 0.0f);
    EXPECT_EQ(o.get<AudioSource>().playCount(), 0);
}

// What a tool's contacts can change, with `touched` the object the tool touched.
struct ContactTrace {
    // Names of the calls the scene received, in order, such as "ShoweWorkDone".
    std::vector<std::string> calls;
    float barWidth, touchedAlpha, soapAlpha, stnhAlpha;
    // Alphas of the three drops; PrintTo indexes 0 to 2, so a trace must hold three.
    std::vector<float> drops;
    bool barShown, nextShown, allowed, colliderOn;
    Vec3 hand;
    int tweens;
    // Compares the floats exactly, with no tolerance. That works because the compared scenes go
    // through the same touches and the same number of physics steps.
    bool operator==(const ContactTrace&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ContactTrace. Without it a failed comparison would not print these fields in readable form.
void PrintTo(const ContactTrace& c, std::ostream* os) {
    *os << "calls " << c.calls.size() << ", bar " << c.barWidth << (c.barShown ? " shown" : "") << ", touched alpha " << c.touchedAlpha
        << ", drops " << c.drops[0] << "/" << c.drops[1] << "/" << c.drops[2] << ", soap " << c.soapAlpha << ", stnh " << c.stnhAlpha
        << (c.nextShown ? ", next shown" : "") << (c.allowed ? "" : ", locked") << (c.colliderOn ? "" : ", collider off") << ", hand ("
        << c.hand.x << ", " << c.hand.y << "), tweens " << c.tweens;
}

// Touches `touched` with the tool a number of times (each a new contact), then stays on it
// (none: the scene as it stands).
template <class T>
ContactTrace touchRepeatedly(ToolScene& s, T& tool, SceneObject& touched, int touches) {
    SceneObject& o = tool.object();
    for (int i = 0; i < touches; ++i) s.touchAndLeave(o, touched);
    // With zero touches the tool is never moved, which gives the baseline trace of an untouched
    // scene. Otherwise the final stay is one more contact: 3 touches make 4 contacts, 12 make 13.
    if (touches > 0) {
        o.transform().setPosition(touched.transform().position());
        s.steps(30);
    }
    return {s.calls, s.barWidth(), touched.get<SpriteRenderer>().color.a, s.soapLayer->get<SpriteRenderer>().color.a,
            s.stnh->get<SpriteRenderer>().color.a, {s.dropAlpha(0), s.dropAlpha(1), s.dropAlpha(2)}, s.barBg->activeSelf(),
            s.next->activeSelf(), tool.AllowToDrag, o.get<BoxCollider2D>().enabled(), s.hand->transform().position(),
            s.t.engine->tweens().countOn(o)};
}

// Tools that count by name count any object named like the target, not only the target itself:
// a same-named stand-in (the real target's collider off) gives the very same progress.
template <class T>
class NameCountingTool : public ::testing::Test {};
using NameCountingTools = ::testing::Types<ShowerDrag, ShowerDrag1, ShowerDrag2, ShowerDrag3, SoapDrag, SoapDrag1, BrushDrag,
                                           BrushDrag1, CombingDrag, dryerDrag, PaintRoller, PickerDrag, PlauseDrag, HammerDrag,
                                           BottleDrag, IndividualObjectPlacement>;
// The list of all tools without ToolDrag and NailPaintDrag, which count by tag. A new tag counter
// has to be left out here and added to `byTag` above.
TYPED_TEST_SUITE(NameCountingTool, NameCountingTools);

TYPED_TEST(NameCountingTool, ASameNamedStandInCountsAsTheTarget) {
    for (int touches : {3, 12}) {
        SCOPED_TRACE(touches);
        ToolScene real;
        TypeParam& a = real.tool<TypeParam>();
        real.awaken();
        const ContactTrace untouched = touchRepeatedly(real, a, *real.puppy, 0);
        ToolScene real2;
        TypeParam& a2 = real2.tool<TypeParam>();
        real2.awaken();
        const ContactTrace onTarget = touchRepeatedly(real2, a2, *real2.puppy, touches);
        // Guards the final comparison: if the touches changed nothing, the two traces would be
        // equal without proving anything.
        EXPECT_NE(onTarget, untouched) << "the touches did something to compare";

        ToolScene standIn;
        TypeParam& b = standIn.tool<TypeParam>();
        // The name is what the tool matches, so it must equal the target's. The collider makes the
        // contacts possible, and the renderer is needed because touchRepeatedly reads the touched
        // object's alpha.
        SceneObject& twin = standIn.t.spawn("Puppy");
        twin.add<BoxCollider2D>().size = {2, 2};
        twin.add<SpriteRenderer>();
        // With the real collider off, all the progress in this scene has to come from touching the
        // twin.
        standIn.puppy->get<BoxCollider2D>().setEnabled(false);
        standIn.awaken();
        EXPECT_EQ(touchRepeatedly(standIn, b, twin, touches), onTarget);
    }
}

// Field lists, in the order scene data and the declarations give them.
struct FieldCase {
    // The name the class is registered under, which also becomes the suffix of the test's name.
    const char* cls;
    std::vector<std::string> after;   // after pos, OffSet, screenPoint, AllowToDrag, SecondObject
};
// Printed in words in the test list.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.cls; }

// Has no scene: the registry alone knows the field lists, so no tool has to be created.
class ToolFields : public ::testing::TestWithParam<FieldCase> {};

TEST_P(ToolFields, AreTheCommonFiveThenTheClassOwnInOrder) {
    test::TestEngine t;
    const ClassDescriptor* d = t.registry.find(GetParam().cls);
    // An assertion that ends the test, since `d` is dereferenced next and a name that is not
    // registered gives null.
    ASSERT_NE(d, nullptr);
    std::vector<std::string> names;
    for (auto& f : d->fields) names.push_back(f.name);
    std::vector<std::string> expected{"pos", "OffSet", "screenPoint", "AllowToDrag", "SecondObject"};
    expected.insert(expected.end(), GetParam().after.begin(), GetParam().after.end());
    // Compares whole lists, so a missing, extra or reordered field fails. ShowerDrag, for example,
    // must have 5 common fields and then the 3 of kDrops, 8 in all.
    EXPECT_EQ(names, expected);
}

const std::vector<std::string> kDrops{"Indication", "Alldrops", "ToolSound"};
// The same as kBar with Alldrops placed before ToolSound; the position matters because order is
// compared.
const std::vector<std::string> kDropBar{"Indication", "Loading", "LoadingBar", "NextBtn", "Alldrops", "ToolSound"};
const std::vector<std::string> kBar{"Indication", "Loading", "LoadingBar", "NextBtn", "ToolSound"};
// For the tools that have a start and an end position; none of them has a ToolSound field.
const std::vector<std::string> kCarry{"InitialPosition", "LastPosition", "Indication"};

// The last argument names each test after its class, so class names here must be unique and
// contain only characters GoogleTest accepts in test names.
INSTANTIATE_TEST_SUITE_P(
    Classes, ToolFields,
    ::testing::Values(FieldCase{"ShowerDrag", kDrops}, FieldCase{"ShowerDrag2", kDrops}, FieldCase{"ShowerDrag1", kDropBar},
                      FieldCase{"ShowerDrag3", kDropBar}, FieldCase{"SoapDrag", {"ThirdObject", "Indication"}},
                      FieldCase{"SoapDrag1", {"ThirdObject", "Indication"}}, FieldCase{"BrushDrag", kDropBar},
                      FieldCase{"BrushDrag1", kDropBar}, FieldCase{"dryerDrag", kDropBar}, FieldCase{"CombingDrag", kBar},
                      FieldCase{"PaintRoller", kBar}, FieldCase{"ToolDrag", kBar},
                      FieldCase{"NailPaintDrag", {"Indication", "ToolSound"}}, FieldCase{"PickerDrag", kCarry},
                      FieldCase{"PlauseDrag", kCarry}, FieldCase{"HammerDrag", kCarry},
                      FieldCase{"BottleDrag", {"ThirdObject", "InitialPosition", "LastPosition", "RotationasNeeded", "Indication"}},
                      FieldCase{"IndividualObjectPlacement", {"LastPosition", "Indication"}}),
    [](const auto& info) { return std::string(info.param.cls); });

// Details of a single press, mostly shown on ShowerDrag. The dryer, the comb and ToolDrag have
// tests of their own for what they do differently.
class DragHandling : public ::testing::Test {
protected:
    ToolScene s;
};

TEST_F(DragHandling, KeepsTheFingersOffsetWithZeroZAndRestoresOnRelease) {
    ShowerDrag& tool = s.tool<ShowerDrag>();
    s.awaken();
    SceneObject& o = tool.object();
    s.pressAt({-3.7f, 0.2f, 0});  // 0.3 right of and 0.2 above the centre
    // `pos` holds the place to return to, with its z of 2, and not the point where the finger
    // landed.
    EXPECT_EQ(tool.pos, Vec3(-4, 0, 2));
    s.moveTo({-1.7f, -1.8f, 0});
    const Vec3 p = o.transform().position();
    // The centre is (-0.3, -0.2) from the finger, so a finger at (-1.7, -1.8) puts the tool at
    // (-2, -2).
    EXPECT_NEAR(p.x, -2.0f, 1e-3);
    EXPECT_NEAR(p.y, -2.0f, 1e-3);
    EXPECT_EQ(p.z, 0.0f);
    s.release();
    // Compared exactly: the tool returns to the stored position, and z goes from 0 back to 2.
    EXPECT_EQ(o.transform().position(), Vec3(-4, 0, 2));
}

TEST_F(DragHandling, PressRaisesClicksSoundsPointsAndPlaysChildZeroAndReleaseUndoesIt) {
    ShowerDrag& tool = s.tool<ShowerDrag>();
    s.awaken();
    SceneObject& o = tool.object();
    s.pressAt({-4, 0, 0});
    EXPECT_EQ(s.click->get<AudioSource>().playCount(), 1);
    // Holding adds 100 to the sorting order, 5 to 105, and the release takes the 100 off again.
    EXPECT_EQ(o.get<SpriteRenderer>().sortingOrder, 105);
    EXPECT_EQ(o.child(0).get<ParticleSystem>().sortingOrder, 107);
    EXPECT_TRUE(o.get<AudioSource>().isPlaying());
    EXPECT_EQ(s.hand->transform().position(), Vec3(0, 1, 0));
    EXPECT_TRUE(o.child(0).get<ParticleSystem>().isEmitting());
    // This tool plays only child 0; the dryer does the reverse.
    EXPECT_EQ(o.child(1).get<ParticleSystem>().playCount(), 0);
    s.moveTo({2, -3, 0});
    s.release();
    // The hand points at where the tool went back to, not where the finger let go.
    EXPECT_EQ(s.hand->transform().position(), Vec3(-4, 1, 0));
    EXPECT_EQ(o.get<SpriteRenderer>().sortingOrder, 5);
    EXPECT_FALSE(o.get<AudioSource>().isPlaying());
    EXPECT_FALSE(o.child(0).get<ParticleSystem>().isEmitting());
}

// Press and release each shift whatever is active at that moment, and nothing remembers which
// objects were raised.
TEST_F(DragHandling, InactiveChildrenAreNotRaisedAndOneActivatedWhileHeldSinks) {
    ShowerDrag& tool = s.tool<ShowerDrag>();
    SceneObject& hidden = s.t.spawn("Hidden", &tool.object());
    hidden.add<SpriteRenderer>().sortingOrder = 3;
    // Active itself but below an inactive parent, so it shows that activity in the hierarchy
    // decides and not the object's own flag.
    SceneObject& deeper = s.t.spawn("Deeper", &hidden);
    deeper.add<SpriteRenderer>().sortingOrder = 4;
    hidden.setActiveSelfDormant(false);
    s.awaken();
    s.pressAt({-4, 0, 0});
    EXPECT_EQ(hidden.get<SpriteRenderer>().sortingOrder, 3);
    EXPECT_EQ(deeper.get<SpriteRenderer>().sortingOrder, 4);
    hidden.setActive(true);
    s.release();
    // Never raised but lowered all the same: 3 - 100 = -97, and 4 - 100 = -96 for the deeper one.
    EXPECT_EQ(hidden.get<SpriteRenderer>().sortingOrder, -97);
    EXPECT_EQ(deeper.get<SpriteRenderer>().sortingOrder, -96);
}

TEST_F(DragHandling, AToolThatCompletesWhileHeldStaysRaisedWhereTheFingerLeftIt) {
    ShowerDrag& tool = s.tool<ShowerDrag>();
    // Full drops before the first touch let a single contact finish the work, while the finger is
    // still down.
    for (int i = 0; i < 3; ++i) s.drops->child(i).get<SpriteRenderer>().color.a = 1;
    s.awaken();
    SceneObject& o = tool.object();
    s.pressAt({-4, 0, 0});
    s.moveTo({0.1f, 0, 0});  // onto the puppy: the first new contact finds full drops
    s.steps(2);
    EXPECT_EQ(s.calls, std::vector<std::string>{"ShoweWorkDone"});
    EXPECT_FALSE(tool.AllowToDrag);
    EXPECT_FALSE(tool.enabled());
    EXPECT_FALSE(o.get<BoxCollider2D>().enabled());
    EXPECT_EQ(s.hand->transform().position(), DragTool::kHandParking);
    EXPECT_FALSE(o.get<AudioSource>().isPlaying());
    // Taken after completion and before the release. The tool is locked by then, so the release
    // neither returns it to its start nor takes off the 100 added to its sorting order.
    const Vec3 where = o.transform().position();
    s.release();
    EXPECT_EQ(o.transform().position(), where);
    EXPECT_EQ(o.get<SpriteRenderer>().sortingOrder, 105);
    EXPECT_EQ(s.hand->transform().position(), DragTool::kHandParking);
}

TEST_F(DragHandling, DryerPlaysChildOneAndStopsItsPulseForGood) {
    dryerDrag& tool = s.tool<dryerDrag>();
    s.awaken();
    SceneObject& o = tool.object();
    // An endless pulse; ten frames bring it part of the way, so the scale at the press differs
    // from the resting one.
    s.t.engine->tweens().scale(o, {0.77f, 0.77f, 0}, 0.5f).loops(-1);
    s.t.frames(10);
    s.pressAt({-4, 0, 0});
    EXPECT_EQ(o.child(1).get<ParticleSystem>().playCount(), 1);
    EXPECT_EQ(o.child(0).get<ParticleSystem>().playCount(), 0);
    const Vec3 scaleAtPress = o.transform().localScale();
    s.release();
    // Half a second is the length of one pulse, long enough for a tween that survived the release
    // to change the scale.
    s.t.frames(30);
    EXPECT_EQ(o.transform().localScale(), scaleAtPress);
    EXPECT_EQ(s.t.engine->tweens().countOn(o), 0);
    EXPECT_FALSE(o.child(1).get<ParticleSystem>().isEmitting());
}

// Unlike the dryer, which ends its tweens for good, the comb keeps them and starts them over from
// their delay.
TEST_F(DragHandling, CombRestartsTheTweensStillAliveOnRelease) {
    CombingDrag& tool = s.tool<CombingDrag>();
    s.awaken();
    SceneObject& o = tool.object();
    s.pressAt({-4, 0, 0});
    s.moveTo({-3, 0, 0});
    // A tween begun while held (by a controller, say) is started over by the release.
    s.t.engine->tweens().moveAxis(o, 1, 3.0f, 1.0f).delay(0.5f);
    s.t.frames(45);  // 0.75 s: past the delay, part of the way up
    EXPECT_GT(o.transform().position().y, 0.0f);
    s.release();
    // One tween left means it was restarted and not removed.
    EXPECT_EQ(s.t.engine->tweens().countOn(o), 1);
    // 15 frames are 0.25 s, half of the 0.5 s delay. Had the tween simply gone on, y would be
    // above 0 by now.
    s.t.frames(15);  // inside the restarted delay: it has not moved again
    EXPECT_EQ(o.transform().position().y, 0.0f);
    EXPECT_FALSE(o.get<AudioSource>().isPlaying());
}

// This tool shows its work with an Animator on child 1, switched on by the press and off by the
// release, and leaves the particles of child 0 alone.
TEST_F(DragHandling, ToolDragRunsTheAnimatorOfChildOneWhileHeld) {
    ToolDrag& tool = s.tool<ToolDrag>();
    s.awaken();
    Animator& a = tool.object().child(1).get<Animator>();
    s.pressAt({-4, 0, 0});
    EXPECT_TRUE(a.enabled());
    EXPECT_EQ(tool.object().child(0).get<ParticleSystem>().playCount(), 0);
    s.release();
    EXPECT_FALSE(a.enabled());
}

TEST_F(DragHandling, AFailedLookupEndsThePressAtThatStep) {
    ShowerDrag& tool = s.tool<ShowerDrag>();
    // Without this object the step that moves the hand has nothing to work on, and the press stops
    // there.
    tool.Indication = nullptr;
    s.awaken();
    s.pressAt({-4, 0, 0});
    // Steps 1 to 5 happened; the hand step failed, so the particles never started.
    EXPECT_EQ(s.click->get<AudioSource>().playCount(), 1);
    // Steps already done are not rolled back: the tool stays raised after the failure.
    EXPECT_EQ(tool.object().get<SpriteRenderer>().sortingOrder, 105);
    EXPECT_EQ(tool.object().child(0).get<ParticleSystem>().playCount(), 0);
    // The engine counts the failed lookup exactly once, and the exception does not reach the test.
    EXPECT_EQ(s.t.engine->missingCount(), 1u);
}

} // namespace
} // namespace pc
