/*
 * Checks when the world calls a behaviour's callbacks, and what happens to objects that are
 * destroyed, inactive, looked up or moved. Most tests attach a Probe, which writes
 * "object.callback" into the fixture's log, then awaken the world, step frames and compare the log
 * with the exact expected order. Create and enable happen on awakening, start waits for the first
 * frame, and destruction waits for the end of a frame. Failed lookups are read from the engine's
 * list of missing things instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestEngine.h"

namespace pc {
namespace {

// Records its callbacks, prefixed with its object's name.
class Probe : public Behaviour {
public:
    // Static because the world constructs probes without arguments; all of them share the one log
    // that the running test's SetUp puts here.
    static std::vector<std::string>* log;
    void note(const char* what) { log->push_back(object().name() + "." + what); }
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onUpdate() override { note("update"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
};
std::vector<std::string>* Probe::log = nullptr;

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { Probe::log = &log; }
    // Declared before the engine and so destroyed after it: a callback made while the engine is
    // torn down would still find a live log.
    std::vector<std::string> log;
    test::TestEngine t;
};

TEST_F(LifecycleTest, SceneObjectsAllCreateThenAllEnableThenStartBeforeFirstUpdate) {
    auto& a = t.spawn("a");
    a.add<Probe>();
    auto& b = t.spawn("b");
    b.add<Probe>();
    t.awaken();
    EXPECT_EQ(log, (std::vector<std::string>{"a.create", "b.create", "a.enable", "b.enable"}));
    log.clear();
    // Start runs once, before any update of the first frame, so two frames give one start and two
    // updates for each object.
    t.frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update", "a.update", "b.update"}));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnlyWhenFirstActivated) {
    auto& a = t.spawn("a");
    a.add<Probe>();
    // Marks the object inactive before the world wakes it, without running callbacks. The later
    // setActive() calls run theirs at once, with no frame between.
    a.setActiveSelfDormant(false);
    t.awaken();
    t.frames(1);
    EXPECT_TRUE(log.empty());
    a.setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a.create", "a.enable"}));
    a.setActive(false);
    EXPECT_EQ(log.back(), "a.disable");
}

TEST_F(LifecycleTest, DisabledBehaviourIsCreatedButNotEnabledNorUpdated) {
    auto& a = t.spawn("a");
    a.add<Probe>().setEnabled(false);
    t.awaken();
    t.frames(1);
    // No start is logged either: a disabled behaviour gets nothing beyond its creation.
    EXPECT_EQ(log, (std::vector<std::string>{"a.create"}));
}

TEST_F(LifecycleTest, DestroyHappensAtEndOfFrameAndDuringIterationIsSafe) {
    // An updating behaviour that destroys the next object while the world walks them.
    struct Killer : Behaviour {
        SceneObject* victim = nullptr;
        void onUpdate() override {
            if (victim) world().destroy(*victim);
            // Cleared so that the next frame does not use a pointer to an object that is gone by
            // then.
            victim = nullptr;
        }
    };
    // The killer is made first, so its update comes first and the victim is still ahead in the
    // walk when it is destroyed.
    auto& k = t.spawn("k");
    auto& v = t.spawn("v");
    auto& child = t.spawn("child", &v);
    k.add<Killer>().victim = &v;
    v.add<Probe>();
    child.add<Probe>();
    t.awaken();
    log.clear();
    t.frames(1);
    // v still updates in the frame it was destroyed; it and its child go at the end.
    EXPECT_EQ(log, (std::vector<std::string>{"v.start", "child.start", "v.update", "child.update", "v.disable",
                                             "v.destroy", "child.disable", "child.destroy"}));
    EXPECT_EQ(t.world().findAny("v"), nullptr);
    EXPECT_EQ(t.world().findAny("child"), nullptr);
    // One more frame walks the world with both objects gone.
    t.frames(1);
}

TEST_F(LifecycleTest, ReferencesToDestroyedObjectsBecomeNull) {
    struct Holder : Behaviour {
        SceneObject* target = nullptr;
        // Describing the field is what makes the pointer known outside the class. Holder has no
        // code that clears it, so the null checked below has to come from the world.
        static void describe(ClassInfo<Holder>& c) { c.field("target", &Holder::target); }
    };
    t.registry.add<Holder>("Holder");
    auto& h = t.spawn("h");
    auto& target = t.spawn("target");
    auto& holder = h.add<Holder>();
    holder.target = &target;
    t.awaken();
    t.world().destroy(target);
    t.frames(1);
    EXPECT_EQ(holder.target, nullptr);
}

TEST_F(LifecycleTest, FindSeesOnlyActiveObjectsFirstCreatedFirst) {
    auto& first = t.spawn("twin");
    auto& second = t.spawn("twin");
    auto& parent = t.spawn("parent");
    t.spawn("hidden", &parent);
    t.awaken();
    EXPECT_EQ(t.world().find("twin").object, &first);
    first.setActive(false);
    EXPECT_EQ(t.world().find("twin").object, &second);
    // "hidden" is not switched off itself; an inactive parent is enough to keep find() from seeing
    // it, while findAny() ignores activity.
    parent.setActive(false);
    EXPECT_FALSE(t.world().find("hidden"));
    EXPECT_NE(t.world().findAny("hidden"), nullptr);
}

TEST_F(LifecycleTest, FailedLookupEndsOnlyThatCallbackAndIsCounted) {
    struct Seeker : Behaviour {
        int before = 0, after = 0;
        void onUpdate() override {
            ++before;
            // must() does not return when the lookup found nothing; it leaves the callback, so the
            // line after it is never reached and after stays 0.
            must(world().find("nowhere")).setActive(false);
            ++after;
        }
    };
    auto& s = t.spawn("seeker");
    auto& seeker = s.add<Seeker>();
    auto& p = t.spawn("p");
    p.add<Probe>();
    t.awaken();
    t.frames(3);
    EXPECT_EQ(seeker.before, 3);
    EXPECT_EQ(seeker.after, 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "p.update"), 3);  // the next callback still runs
    // Three failures of the same lookup in the same callback share one entry, whose count rises.
    ASSERT_EQ(t.engine->missing().size(), 1u);
    EXPECT_EQ(t.engine->missing()[0].object, "object \"nowhere\"");
    EXPECT_EQ(t.engine->missing()[0].operation, "onUpdate");
    EXPECT_EQ(t.engine->missing()[0].count, 3u);
}

// Behaviours of one registered class that stand together update through their class's own
// loop: the order over every class stays the order they were made in, a failing callback ends
// only itself, and a class that does not update is passed over.
TEST_F(LifecycleTest, UpdatesKeepTheirOrderAcrossClassesAndAFailureInARunEndsOnlyItself) {
    struct Runner : Behaviour {
        bool fail = false;
        void onUpdate() override {
            // Logged before the lookup that may fail, so "b" keeps its place in the order even
            // though its callback ends early.
            Probe::log->push_back(object().name() + ".update");
            if (fail) must(world().find("nowhere")).setActive(false);
        }
        static void describe(ClassInfo<Runner>&) {}
    };
    struct Quiet : Behaviour {
        static void describe(ClassInfo<Quiet>&) {}
    };
    t.registry.add<Runner>("Runner");
    t.registry.add<Quiet>("Quiet");
    t.spawn("a").add<Runner>();
    t.spawn("b").add<Runner>().fail = true;
    t.spawn("c").add<Runner>();
    // Has no onUpdate and must leave no gap or change of order between "c" and "p".
    t.spawn("q").add<Quiet>();
    t.spawn("p").add<Probe>();   // a class nobody registered: called through its virtual
    t.spawn("d").add<Runner>();
    t.awaken();
    t.frames(1);   // the first: onStart, then the updates
    log.clear();
    t.frames(2);
    const std::vector<std::string> frame{"a.update", "b.update", "c.update", "p.update", "d.update"};
    std::vector<std::string> twice = frame;
    twice.insert(twice.end(), frame.begin(), frame.end());
    EXPECT_EQ(log, twice);
    ASSERT_EQ(t.engine->missing().size(), 1u);
    EXPECT_EQ(t.engine->missing()[0].operation, "onUpdate");
    // The log was cleared after the first frame but the missing list was not, so all three frames
    // count.
    EXPECT_EQ(t.engine->missing()[0].count, 3u);
    EXPECT_EQ(t.engine->caller(), nullptr) << "no callback is running between frames";
}

TEST_F(LifecycleTest, TransformComposesUpTheParentChain) {
    auto& parent = t.spawn("parent");
    auto& child = t.spawn("child", &parent);
    parent.transform().setLocalPosition({1, 2, 0});
    parent.transform().setLocalScale({2, 2, 1});
    parent.transform().setLocalEulerAngles({0, 0, 90});
    child.transform().setLocalPosition({1, 0, 0});
    const Vec3 w = child.transform().position();
    // Scale, then turn, then move: (1, 0) doubles to (2, 0), a quarter turn makes it (0, 2), and
    // the parent's position (1, 2) brings it to (1, 4).
    EXPECT_NEAR(w.x, 1, 1e-5);
    EXPECT_NEAR(w.y, 4, 1e-5);
    // Setting a world position has to undo the parent's transform: (5, 5) less (1, 2) is (4, 3),
    // turned back (3, -4), halved (1.5, -2) as the local position. Reading it back must give the
    // same point.
    child.transform().setPosition({5, 5, 0});
    const Vec3 back = child.transform().position();
    EXPECT_NEAR(back.x, 5, 1e-5);
    EXPECT_NEAR(back.y, 5, 1e-5);
}

} // namespace
} // namespace pc
