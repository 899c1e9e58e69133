/*
 * Takes drag tools through one touch of their target and checks what they then do by themselves.
 * Each test wires its tool in a fresh ToolScene, calls awaken, makes the contact by a held drag or
 * by moving the object directly, and advances time in slices placed around an expected event. The
 * checks read transforms, components, static counters and the step-done names collected in
 * s.calls. Info log lines reach the fixture through the shared Log sink.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tools/BottleDrag.h"
#include "tools/HammerDrag.h"
#include "tools/IndividualObjectPlacement.h"
#include "tools/PickerDrag.h"
#include "tools/PlauseDrag.h"
#include "tools/SoapDrag.h"
#include "tools/SoapDrag1.h"
#include "tools/ToolFixture.h"

namespace pc {
namespace {

using test::ToolScene;

// Allows a small error, because a timed move may miss its end by float rounding. The axes are
// compared separately, so a failure names the one that is off.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class LockOnContact : public ::testing::Test {
protected:
    void SetUp() override { Log::setSink(&LockOnContact::sink, &lines); }
    // Members are destroyed after TearDown, lines before the scene, so a sink still set then could
    // be handed a dead vector.
    void TearDown() override { Log::setSink(nullptr, nullptr); }
    static void sink(void* u, LogLevel l, std::string_view line) {
        if (l == LogLevel::Info) static_cast<std::vector<std::string>*>(u)->emplace_back(line);
    }
    // Presses the tool and drags it onto the target, so it locks while held.
    void dragOntoPuppy(SceneObject& tool) {
        const Vec3 p = tool.transform().position();
        s.pressAt({p.x, p.y, 0});
        s.moveTo({0, 0, 0});
        // moveTo advances only 1/60 s, which is shorter than the 1/50 s physics step, so one full
        // step is run to let the contact be seen.
        s.steps(1);
    }
    double now() const { return s.t.engine->clock().time(); }

    ToolScene s;
    std::vector<std::string> lines;
};

TEST_F(LockOnContact, SoapLocksWhileHeldAndRunsItsChainToSoapWorkDone) {
    SoapDrag& soap = s.tool<SoapDrag>("Soap");
    s.awaken();
    SceneObject& o = soap.object();
    dragOntoPuppy(o);
    EXPECT_EQ(lines, std::vector<std::string>{"Puppy"});
    EXPECT_FALSE(soap.AllowToDrag);
    EXPECT_FALSE(o.get<BoxCollider2D>().enabled());
    EXPECT_EQ(s.hand->transform().position(), DragTool::kHandParking);
    s.release();  // does nothing now
    // The fixture starts this sprite at order 5, so the locked soap stands 100 higher.
    EXPECT_EQ(o.get<SpriteRenderer>().sortingOrder, 105);
    s.t.seconds(1.2f);
    expectNear(o.transform().position(), SoapDrag::kRubAt);
    EXPECT_NEAR(o.transform().eulerAngles().z, -78.71f, 1e-3);
    s.t.seconds(1.2f);
    // About 2.4 s after the release nothing is reported yet. The next 0.2 s must bring the call,
    // which pins the length of the whole chain.
    EXPECT_TRUE(s.calls.empty());
    s.t.seconds(0.2f);
    EXPECT_EQ(s.calls, std::vector<std::string>{"SoapWorkDone"});
    expectNear(o.transform().position(), SoapDrag::kExit);
    EXPECT_NEAR(o.transform().eulerAngles().z, 0.0f, 1e-4);
    EXPECT_EQ(s.third->transform().localScale(), Vec3(1, 1, 1));
}

TEST_F(LockOnContact, HouseSoapLeavesTheHandAndRunsItsAnimatorWhileTheThirdObjectGrows) {
    SoapDrag1& soap = s.tool<SoapDrag1>("Soap");
    s.awaken();
    SceneObject& o = soap.object();
    s.touchAndLeave(o, *s.puppy);
    // This is where the fixture put the hand: unlike the soap above, this tool does not park it.
    EXPECT_EQ(s.hand->transform().position(), Vec3(6, 0, 0));
    Animator& a = o.get<Animator>();
    s.t.seconds(1.25f);
    EXPECT_TRUE(a.enabled());
    s.t.seconds(0.5f);
    EXPECT_FALSE(a.enabled());
    s.t.seconds(1.0f);
    EXPECT_EQ(s.calls, std::vector<std::string>{"SoapWorkDone"});
    expectNear(o.transform().position(), SoapDrag1::kExit);
}

TEST_F(LockOnContact, PickerCarriesTheDirtAboveItselfToItsLastPosition) {
    SceneObject& dirt = s.t.spawn("poop");
    dirt.add<BoxCollider2D>().size = {0.5f, 0.5f};
    dirt.add<SpriteRenderer>().sortingOrder = 1;
    dirt.transform().setLocalPosition({1, 2, 0});
    PickerDrag& picker = s.tool<PickerDrag>("Picker");
    picker.SecondObject = &dirt;
    s.awaken();
    SceneObject& o = picker.object();
    s.touchAndLeave(o, dirt);
    EXPECT_EQ(s.hand->transform().position(), PickerDrag::kHandAside);
    // One above the picker's own order of 5; the dirt started at 1, behind it.
    EXPECT_EQ(dirt.get<SpriteRenderer>().sortingOrder, 6);
    s.t.seconds(0.55f);
    EXPECT_EQ(dirt.parent(), &o);
    s.t.seconds(0.5f);
    EXPECT_EQ(s.calls, std::vector<std::string>{"PlauseCallingAfterDone"});
    expectNear(o.transform().position(), picker.LastPosition);
    expectNear(dirt.transform().position(), picker.LastPosition);  // it was gripped where it lay
}

TEST_F(LockOnContact, PliersGripTheNailRestartTheirAnimationAndReportAfterThreeMoves) {
    PlauseDrag& pliers = s.tool<PlauseDrag>("Plasue");
    s.awaken();
    SceneObject& o = pliers.object();
    Animator& a = o.get<Animator>();
    // Puts the animator in another state first, so that finding defaultState later proves a
    // restart and not merely an enable.
    a.play("somewhere");
    s.touchAndLeave(o, *s.puppy);
    EXPECT_FALSE(o.get<BoxCollider2D>().enabled());
    s.t.seconds(0.55f);
    EXPECT_TRUE(a.enabled());
    EXPECT_EQ(a.currentState(), a.defaultState);
    EXPECT_EQ(s.puppy->parent(), &o);
    s.t.seconds(0.9f);
    // The leaving step of 0.02 s, then 0.55 s and 0.9 s, make about 1.47 s since the contact. The
    // call comes in the next 0.1 s, which fits three moves of half a second.
    EXPECT_TRUE(s.calls.empty());
    s.t.seconds(0.1f);
    EXPECT_EQ(s.calls, std::vector<std::string>{"PlauseCallingAfterDone"});
}

TEST_F(LockOnContact, HammerStrikesForThreeSecondsThenRaisesThePlacementCounter) {
    HammerDrag& hammer = s.tool<HammerDrag>("Hammers");
    SceneObject& sound = s.t.spawn("HammerSound");
    sound.add<AudioSource>().clip = AudioClip(&s.clickClip);
    s.awaken();
    SceneObject& o = hammer.object();
    s.touchAndLeave(o, *s.puppy);
    s.t.seconds(0.55f);
    EXPECT_TRUE(o.get<Animator>().enabled());
    s.t.seconds(3.0f);
    EXPECT_FALSE(o.get<Animator>().enabled());
    EXPECT_EQ(s.puppy->transform().localScale(), Vec3(0, 0, 0));
    // The strikes are over and the nail has shrunk away, but the count rises only during the next
    // half second. Number is static and also raised in the placement test below, so both tests
    // need it to start at 0.
    EXPECT_EQ(IndividualObjectPlacement::Number, 0);
    s.t.seconds(0.5f);
    EXPECT_EQ(IndividualObjectPlacement::Number, 1);
    EXPECT_EQ(HammerDrag::Number, 0);
    expectNear(o.transform().position(), hammer.LastPosition);
    // The strike's sound, as an animation event would ask for it.
    s.t.engine->callOperation(hammer, "SoundCalling", OpArg{});
    EXPECT_EQ(sound.get<AudioSource>().playCount(), 1);
}

TEST_F(LockOnContact, PlacedPartKeepsItsColliderDropsItsBodyAndCounts) {
    IndividualObjectPlacement& part = s.tool<IndividualObjectPlacement>("nil1");
    // Gravity is off so that the part does not fall before its body is removed.
    part.object().add<Rigidbody2D>().gravityScale = 0;
    s.awaken();
    SceneObject& o = part.object();
    dragOntoPuppy(o);
    EXPECT_FALSE(part.AllowToDrag);
    EXPECT_TRUE(o.get<BoxCollider2D>().enabled());
    EXPECT_EQ(s.hand->transform().position(), DragTool::kHandParking);
    s.t.seconds(0.6f);
    EXPECT_EQ(o.tryGet<Rigidbody2D>(), nullptr);
    EXPECT_EQ(IndividualObjectPlacement::Number, 1);
    const Vec3 placed = o.transform().position();
    // The button has been down since dragOntoPuppy. Letting go must not move the part, because the
    // contact already switched dragging off.
    s.release();
    EXPECT_EQ(o.transform().position(), placed);
    s.t.seconds(1.0f);
    expectNear(o.transform().position(), part.LastPosition);  // no body: it stays put
}

TEST_F(LockOnContact, BottleTiltsPoursStandsUpAndCallsForDrinking) {
    BottleDrag& bottle = s.tool<BottleDrag>("Bottle");
    s.awaken();
    SceneObject& o = bottle.object();
    ParticleSystem& pour = o.child(0).get<ParticleSystem>();
    s.touchAndLeave(o, *s.puppy);
    EXPECT_EQ(s.hand->transform().position(), Vec3(6, 0, 0));
    EXPECT_FALSE(o.get<BoxCollider2D>().enabled());
    s.t.seconds(0.55f);
    EXPECT_NEAR(o.transform().eulerAngles().z, -78.71f, 1e-3);
    EXPECT_TRUE(pour.isEmitting());
    EXPECT_EQ(s.third->transform().localScale(), Vec3(0.2f, 0.2f, 0.2f));  // still in its delay
    s.t.seconds(1.0f);
    EXPECT_EQ(s.third->transform().localScale(), Vec3(1, 1, 1));
    EXPECT_FALSE(pour.isEmitting());
    s.t.seconds(0.9f);
    EXPECT_TRUE(s.calls.empty());
    s.t.seconds(0.2f);
    EXPECT_EQ(s.calls, std::vector<std::string>{"ForDrinkingMilk"});
    expectNear(o.transform().position(), bottle.LastPosition);
}

} // namespace
} // namespace pc
