/*
 * Runs small 2D scenes through the physics world and compares the contact callbacks they cause, as
 * lines of text and mostly in exact order. The fixture builds objects that carry a collider and a
 * probe, and its probes write to one shared log, so a contact normally shows up once from each
 * side. A test spawns its objects, awakens them, advances whole physics steps and then takes the
 * log, which empties it for the next check. The leaving cases reuse that fixture with a parameter
 * for the way out, while the last test builds an engine by hand because it needs colliders that
 * exist before the physics world does.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/physics/Collider2D.h"
#include "platform/engine/AttachPhysics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/time/FrameClock.h"
#include "support/TestEngine.h"

namespace pc {
namespace {

// Frames of exactly this length give one physics step each, so a test can count callbacks per
// step: 150 steps are 150 / 50 = 3 seconds.
constexpr float kStep = 1.0f / 50.0f;

// Records every contact callback as "<self> <event> <other>".
class ContactProbe : public Behaviour {
public:
    // Borrowed from the test and set right after the component is added; note() writes through it
    // unchecked, so a probe without a log must not receive a callback.
    std::vector<std::string>* log = nullptr;
    void note(const char* what, SceneObject& o) { log->push_back(object().name() + " " + what + " " + o.name()); }
    void onTriggerBegin(SceneObject& o) override { note("begin", o); }
    void onTriggerStay(SceneObject& o) override { note("stay", o); }
    void onTriggerEnd(SceneObject& o) override { note("end", o); }
    // Solid contacts are recorded only when they start. A body resting on another therefore adds
    // no further lines, and a second "hit" means the two really parted and met again.
    void onCollisionBegin(SceneObject& o) override { note("hit", o); }
};

class PhysicsTest : public ::testing::Test {
protected:
    // Triggers are the default because most tests look at begin, stay and end; pass false for a
    // solid collider. Position, size and kind are all set before the test awakens the object, so
    // the first step already sees the final shape.
    SceneObject& box(const std::string& name, Vec2 at, Vec2 size = {1, 1}, bool trigger = true) {
        SceneObject& o = t.spawn(name);
        o.transform().setLocalPosition({at.x, at.y, 0});
        auto& c = o.add<BoxCollider2D>();
        c.size = size;
        c.isTrigger = trigger;
        o.add<ContactProbe>().log = &log;
        return o;
    }
    void steps(int n) { t.frames(n, kStep); }
    // Hands over the lines gathered since the last call and leaves the log empty, so each
    // expectation covers only the steps in between. Calling it without using the result discards
    // lines a test does not care about.
    std::vector<std::string> take() { return std::exchange(log, {}); }
    // The engine exposes its physics as a collider observer; the cast gets back the concrete type,
    // whose collider and body counts the tests read.
    PhysicsWorld& physics() { return *dynamic_cast<PhysicsWorld*>(t.engine->colliderObserver()); }

    test::TestEngine t;
    std::vector<std::string> log;
};

TEST_F(PhysicsTest, CodeMovedTriggersBeginStayEveryStepAndEndOnce) {
    SceneObject& tool = box("tool", {-3, 0});
    box("target", {0, 0}, {2, 2}, false);
    t.awaken();
    // The tool's right edge is at -2.5 and the target's left edge at -1, so nothing touches yet.
    steps(2);
    EXPECT_TRUE(take().empty());

    tool.transform().setLocalPosition({0.5f, 0, 0});
    steps(1);
    // Begins, then stays in the same step, each side told with the other's object.
    EXPECT_EQ(take(), (std::vector<std::string>{"tool begin target", "target begin tool", "tool stay target", "target stay tool"}));
    steps(3);
    EXPECT_EQ(take().size(), 6u);  // one stay per side per step

    tool.transform().setLocalPosition({5, 0, 0});
    // Two steps, though the first already parts the pair: the second shows that the end is told
    // once and not repeated.
    steps(2);
    EXPECT_EQ(take(), (std::vector<std::string>{"tool end target", "target end tool"}));
}

// The number of steps must follow scaled time and not the number of frames. Counting one side's
// stay lines counts steps, since the two boxes overlap from the start and a stay also comes in the
// step that begins the contact.
TEST_F(PhysicsTest, FiftyStepsPerSecondOfScaledTime) {
    box("a", {0, 0});
    box("b", {0.2f, 0});
    t.awaken();
    auto stays = [&] {
        int n = 0;
        for (auto& l : take()) n += l == "a stay b" ? 1 : 0;
        return n;
    };
    t.frames(60);  // one second of 60 frames
    EXPECT_EQ(stays(), 50);
    t.engine->clock().setTimeScale(0.5f);
    t.frames(60);
    // The same 60 frames now carry half a second of scaled time: 0.5 * 50 = 25 steps. At scale 0
    // no step runs, so even touching objects stay silent.
    EXPECT_EQ(stays(), 25);
    t.engine->clock().setTimeScale(0);
    t.frames(60);
    EXPECT_EQ(stays(), 0);
}

TEST_F(PhysicsTest, AnIdleStandInStillReportsWhenMovedLater) {
    // Box2D stops reporting for sleeping bodies; stand-ins must never sleep.
    SceneObject& tool = box("tool", {-4, 0});
    box("target", {0, 0});
    t.awaken();
    steps(150);  // three seconds at rest
    tool.transform().setLocalPosition({0, 0, 0});
    steps(1);
    const auto got = take();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front(), "tool begin target");
}

TEST_F(PhysicsTest, GrowingIntoContactByScaleBegins) {
    // Its right edge is at 0.1 and the ring's left edge at 0.75. Scaled by 10 the box is 2 wide
    // and reaches 1.0, an overlap of 0.25 without either object having moved.
    SceneObject& grow = box("grow", {0, 0}, {0.2f, 0.2f});
    box("ring", {1, 0}, {0.5f, 0.5f});
    t.awaken();
    steps(1);
    EXPECT_TRUE(take().empty());
    grow.transform().setLocalScale({10, 10, 1});
    steps(1);
    const auto got = take();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front(), "grow begin ring");
}

// Every way a collider leaves ends its contacts for the side that stays.
struct LeaveCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // and underscores.
    const char* name;
    // A plain function pointer: the lambdas given for it cannot capture, and get the engine and
    // the object as arguments instead.
    void (*leave)(test::TestEngine&, SceneObject& leaver);
    // The whole log of the step after leaving, in order. It differs by case: a leaver whose object
    // stays active still hears its own end, a deactivated one does not, and a destroyed object
    // leaves both sides silent.
    std::vector<std::string> expected;
};
// Printed in words in the test list.
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class LeavingTest : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingTest, EndsItsContacts) {
    SceneObject& leaver = box("leaver", {0, 0});
    box("stayer", {0.3f, 0});
    t.awaken();
    steps(1);
    // Drops the begin and stay lines of the first step, so that what follows comes from the
    // leaving alone.
    take();
    GetParam().leave(t, leaver);
    steps(1);
    auto got = take();
    EXPECT_EQ(got, GetParam().expected);
    steps(2);
    EXPECT_TRUE(take().empty()) << "no stays after the end";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingTest,
    ::testing::Values(
        LeaveCase{"collider_disabled", [](test::TestEngine&, SceneObject& o) { o.get<BoxCollider2D>().setEnabled(false); },
                  {"leaver end stayer", "stayer end leaver"}},
        LeaveCase{"object_deactivated", [](test::TestEngine&, SceneObject& o) { o.setActive(false); }, {"stayer end leaver"}},
        LeaveCase{"collider_destroyed",
                  [](test::TestEngine& t, SceneObject& o) {
                      t.world().destroy(o.get<BoxCollider2D>());
                      // Ends the frame by hand, so the destruction is complete before the next
                      // physics step looks at the pair.
                      t.engine->endOfFrame();
                  },
                  {"leaver end stayer", "stayer end leaver"}},
        LeaveCase{"object_destroyed",
                  [](test::TestEngine& t, SceneObject& o) {
                      t.world().destroy(o);
                      t.engine->endOfFrame();
                  },
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, SwitchedOffAndOnAgainIsANewContact) {
    SceneObject& a = box("a", {0, 0});
    box("b", {0.3f, 0});
    t.awaken();
    steps(1);
    take();
    // Off and on happen between two steps, and the boxes overlap throughout. The pair must still
    // end and begin again, so a change of state may not be judged by comparing overlaps before and
    // after.
    a.get<BoxCollider2D>().setEnabled(false);
    a.get<BoxCollider2D>().setEnabled(true);
    steps(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"a end b", "b end a", "a begin b", "b begin a", "a stay b", "b stay a"}));
}

TEST_F(PhysicsTest, CallbacksMayChangeTheWorldAndTheirEndsComeInTheSameStep) {
    // A tool that switches its own collider off and moves away on its first contact, as a
    // finished tool does; the world is not stepping while it is told.
    struct Finisher : Behaviour {
        std::vector<std::string>* log = nullptr;
        // Changes the collider and the transform from inside the callback. The tool touches two
        // boxes in the same step, so the second contact is still waiting to be told when the first
        // one switches the tool off.
        void onTriggerBegin(SceneObject& o) override {
            log->push_back("finish on " + o.name());
            object().get<BoxCollider2D>().setEnabled(false);
            transform().setLocalPosition({9, 9, 0});
        }
        void onTriggerStay(SceneObject&) override { log->push_back("finisher stay"); }
    };
    SceneObject& tool = t.spawn("tool");
    tool.add<BoxCollider2D>().isTrigger = true;
    tool.add<Finisher>().log = &log;
    // The tool spans -0.5 to 0.5 and this box starts at 0.35; the other mirrors it on the left, so
    // both contacts arise in the first step.
    box("target", {0.6f, 0}, {0.5f, 0.5f});
    box("other", {-0.6f, 0}, {0.5f, 0.5f});
    t.awaken();
    steps(1);
    auto got = take();
    // One and not two: once the first begin has switched the collider off, the tool must not be
    // told of the second box. Which box comes first is left open.
    EXPECT_EQ(std::count_if(got.begin(), got.end(), [](auto& l) { return l.rfind("finish on", 0) == 0; }), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), std::string("finisher stay")), 0);
    // Whoever heard the tool begin hears it end in the same step.
    for (const char* side : {"target", "other"}) {
        // A side may have heard neither line, if its contact was dropped before it was told. What
        // may not happen is a begin without its end, or an end without a begin.
        const bool began = std::count(got.begin(), got.end(), std::string(side) + " begin tool") > 0;
        const bool ended = std::count(got.begin(), got.end(), std::string(side) + " end tool") > 0;
        EXPECT_EQ(began, ended) << side;
    }
    steps(1);
    EXPECT_TRUE(take().empty());
}

TEST_F(PhysicsTest, FallingBallLandsOnAStandInPlatformAndCollidesOnce) {
    SceneObject& ball = box("ball", {0, 3}, {0.5f, 0.5f}, false);
    ball.add<Rigidbody2D>();
    box("platform", {0, 0}, {6, 0.5f}, false);
    t.awaken();
    steps(150);
    const auto got = take();
    // One line per side in three seconds: the landing may not bounce into a second hit, and solid
    // boxes may not send trigger callbacks.
    EXPECT_EQ(got, (std::vector<std::string>{"ball hit platform", "platform hit ball"}));
    const Vec3 p = ball.transform().position();
    EXPECT_NEAR(p.y, 0.5f, 0.05f);  // resting on top: 0.25 + 0.25
    EXPECT_NEAR(ball.get<Rigidbody2D>().velocity.y, 0.0f, 0.05f);
    // The platform has no Rigidbody2D, so the impact must not shift it at all.
    EXPECT_NEAR(t.world().findAny("platform")->transform().position().y, 0.0f, 1e-6);
}

// Two solid boxes without bodies overlap by 0.7, yet neither callbacks nor movement may result;
// the positions are compared exactly, since nothing may write to them.
TEST_F(PhysicsTest, StandInsNeverPushEachOtherNorCollide) {
    SceneObject& a = box("a", {0, 0}, {1, 1}, false);
    SceneObject& b = box("b", {0.3f, 0}, {1, 1}, false);
    t.awaken();
    steps(20);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(a.transform().position(), Vec3(0, 0, 0));
    EXPECT_EQ(b.transform().position(), Vec3(0.3f, 0, 0));
}

TEST_F(PhysicsTest, ABallFallsThroughATriggerAndReportsIt) {
    SceneObject& ball = box("ball", {0, 2}, {0.4f, 0.4f}, false);
    ball.add<Rigidbody2D>();
    box("zone", {0, 0}, {3, 0.5f}, true);
    t.awaken();
    steps(100);
    const auto got = take();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front(), "ball begin zone");
    EXPECT_NE(std::find(got.begin(), got.end(), "zone end ball"), got.end());
    EXPECT_LT(ball.transform().position().y, -2.0f);  // not stopped by the trigger
}

TEST_F(PhysicsTest, VelocitySetByCodeMovesAKinematicBodyAndRemovingTheBodyStopsIt) {
    SceneObject& cart = box("cart", {0, 0}, {0.5f, 0.5f}, false);
    auto& rb = cart.add<Rigidbody2D>();
    rb.bodyType = BodyType::Kinematic;
    rb.velocity = {2, 0};
    t.awaken();
    steps(50);
    // 2 units a second for 50 steps of 0.02 seconds is 2 units.
    EXPECT_NEAR(cart.transform().position().x, 2.0f, 0.05f);
    // Removes only the body; the collider and the object stay. The position must then hold at 2
    // for another second, so no old velocity may carry on.
    t.world().destroy(rb);
    t.engine->endOfFrame();
    steps(50);
    EXPECT_NEAR(cart.transform().position().x, 2.0f, 0.05f);
}

TEST_F(PhysicsTest, ConcavePolygonCountsOnlyWhereItHasArea) {
    // An L shape: its notch at the top right is empty.
    SceneObject& l = t.spawn("ell");
    l.add<PolygonCollider2D>().points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    l.get<PolygonCollider2D>().isTrigger = true;
    l.add<ContactProbe>().log = &log;
    // The probe covers 1.3 to 1.7 both ways, inside the notch. A convex hull of the points would
    // reach it, as its corner at (1.3, 1.3) lies below the line from (2, 1) to (1, 2), so this
    // fails if the notch is filled in.
    SceneObject& probe = box("probe", {1.5f, 1.5f}, {0.4f, 0.4f});
    t.awaken();
    steps(1);
    EXPECT_TRUE(take().empty());
    // Now inside the upright arm, which spans x 0 to 1.
    probe.transform().setLocalPosition({0.5f, 1.5f, 0});
    steps(1);
    const auto got = take();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front(), "ell begin probe");
}

TEST_F(PhysicsTest, ABoxShrunkToNothingHoldsNoPointAnyMore) {
    // A struck nail shrinks to scale 0 and keeps its collider; it must not take presses anywhere.
    SceneObject& o = box("nail", {2, 1});
    const std::vector<Vec2> far{{2, 1}, {0, 0}, {-4, -2}, {9, 9}};
    // A single collapsed axis is enough to leave no area, so each is tried alone too. The list of
    // points includes the box's own centre, which must also be refused.
    for (const Vec3 scale : {Vec3{0, 0, 0}, Vec3{0, 1, 1}, Vec3{1, 0, 1}}) {
        o.transform().setLocalScale(scale);
        for (Vec2 p : far) EXPECT_FALSE(o.get<BoxCollider2D>().containsPoint(p)) << p.x << "," << p.y;
    }
    o.transform().setLocalScale({1, 1, 1});
    // The collapse is not permanent: at scale 1 the box covers 1.5 to 2.5 by 0.5 to 1.5 again.
    EXPECT_TRUE(o.get<BoxCollider2D>().containsPoint({2, 1}));
    EXPECT_FALSE(o.get<BoxCollider2D>().containsPoint({0, 0}));
}

TEST_F(PhysicsTest, CollidersAddedSwitchedAndRemovedMidSceneKeepTheWorldsListTrue) {
    SceneObject& a = box("a", {0, 0});
    SceneObject& bare = t.spawn("bare");  // no collider yet, over a
    bare.add<ContactProbe>().log = &log;
    t.awaken();
    steps(1);
    EXPECT_TRUE(take().empty());
    // Counts colliders, not objects: the bare object is awake but has none.
    EXPECT_EQ(physics().listedColliders(), 1);

    // A collider added to an active object, and a new object spawned with one.
    bare.add<BoxCollider2D>().isTrigger = true;
    box("late", {0.2f, 0});
    t.awaken();
    steps(1);
    auto got = take();
    for (const char* pair : {"bare begin a", "late begin a", "late begin bare"})
        EXPECT_NE(std::find(got.begin(), got.end(), pair), got.end()) << pair;
    EXPECT_EQ(physics().listedColliders(), 3);

    // A begin or stay of a with anything (its ends are expected when it is switched off).
    auto touchesA = [](const std::string& l) {
        // Matches whole names at either end of the line: "late stay a" counts, "a end late" does
        // not. The length check keeps size() - 2 from wrapping round on a very short line.
        const bool aSide = l.rfind("a ", 0) == 0 || (l.size() > 2 && l.compare(l.size() - 2, 2, " a") == 0);
        return aSide && l.find(" end ") == std::string::npos;
    };
    // Switched off it stays listed and touches nothing; on again it is a new contact.
    a.get<BoxCollider2D>().setEnabled(false);
    steps(1);
    got = take();
    EXPECT_EQ(std::count_if(got.begin(), got.end(), touchesA), 0);
    EXPECT_EQ(physics().listedColliders(), 3);
    a.get<BoxCollider2D>().setEnabled(true);
    steps(1);
    got = take();
    EXPECT_NE(std::find(got.begin(), got.end(), "a begin late"), got.end());

    // Destroyed while switched off: gone from the list, and its old contacts never come back.
    a.get<BoxCollider2D>().setEnabled(false);
    // The collider was switched off with no step in between, so its contacts are still open when
    // it goes. The steps that follow may tell their ends but no begin or stay.
    t.world().destroy(a.get<BoxCollider2D>());
    t.engine->endOfFrame();
    steps(2);
    got = take();
    EXPECT_EQ(std::count_if(got.begin(), got.end(), touchesA), 0);
    EXPECT_EQ(physics().listedColliders(), 2);

    // A rigid body added mid-scene simulates its object's colliders: it falls.
    bare.add<Rigidbody2D>();
    steps(25);
    EXPECT_LT(bare.transform().position().y, -0.5f);

    t.world().destroyScene(1);
    // The list is empty right after the scene goes, while the bodies are counted only after a
    // further step.
    EXPECT_EQ(physics().listedColliders(), 0);
    steps(1);
    EXPECT_EQ(physics().bodyCount(), 0);
}

// The colliders awaken before any physics world exists to hear of them, so attaching must gather
// them from the world. The step is called directly, without frames or a clock.
TEST(PhysicsWorldMadeLate, TakesTheCollidersAlreadyInTheWorld) {
    Log::setEcho(false);
    Registry registry;
    Engine engine(registry);
    std::vector<std::string> log;
    std::vector<SceneObject*> roots;
    for (float x : {0.0f, 0.3f}) {
        SceneObject& o = engine.world().create(x == 0 ? "first" : "second", 1);
        o.transform().setLocalPosition({x, 0, 0});
        o.add<BoxCollider2D>().isTrigger = true;
        o.add<ContactProbe>().log = &log;
        roots.push_back(&o);
    }
    engine.world().awaken(roots);
    PhysicsWorld& physics = attachPhysics(engine);
    EXPECT_EQ(physics.listedColliders(), 2);
    physics.fixedStep(kStep);
    EXPECT_EQ(log, (std::vector<std::string>{"first begin second", "second begin first", "first stay second", "second stay first"}));
    Log::setEcho(true);
}

} // namespace
} // namespace pc
