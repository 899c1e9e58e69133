#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/ObjectHandle.h"
#include "support/TestEngine.h"

namespace pc {
namespace {

// A handle answers its own object while it lives and nothing once it is gone: never another
// object, never a freed one, whatever was made or destroyed around it.
class Marker : public Behaviour {};

// Writes down what a handle answers while its own object is being destroyed.
class Witness : public Behaviour {
public:
    ObjectHandle other;
    bool* answered = nullptr;   // outlives the witness
    void onDestroy() override { *answered = other.get() != nullptr; }
};

TEST(ObjectHandleTest, AnswersEachLiveObjectAndNothingForOnesDestroyedAmongThem) {
    test::TestEngine t;
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 12; ++i) objects.push_back(&t.spawn("o" + std::to_string(i)));
    SceneObject& child = t.spawn("child", objects[5]);
    t.awaken();
    std::vector<ObjectHandle> handles;
    for (SceneObject* o : objects) handles.emplace_back(*o);
    const ObjectHandle childHandle(child);

    // Every third one goes, and the parent of the child (which takes the child with it).
    std::vector<bool> gone(objects.size(), false);
    for (size_t i = 0; i < objects.size(); i += 3) gone[i] = true;
    gone[5] = true;
    for (size_t i = 0; i < objects.size(); ++i)
        if (gone[i]) t.world().destroy(*objects[i]);
    t.frames(1);
    // Objects made after the removals are found too, and are no old handle's.
    SceneObject& later = t.spawn("later");
    t.awaken();

    for (size_t i = 0; i < objects.size(); ++i) {
        if (gone[i]) EXPECT_EQ(handles[i].get(), nullptr) << "o" << i;
        else EXPECT_EQ(handles[i].get(), objects[i]) << "o" << i;
    }
    EXPECT_FALSE(childHandle);
    EXPECT_EQ(ObjectHandle(later).get(), &later);
    EXPECT_EQ(ObjectHandle().get(), nullptr);
}

TEST(ObjectHandleTest, AnObjectOnItsWayOutIsAlreadyGone) {
    test::TestEngine t;
    SceneObject& a = t.spawn("a");
    SceneObject& b = t.spawn("b");
    bool answered = true;
    Witness& w = b.add<Witness>();
    w.other = ObjectHandle(a);
    w.answered = &answered;
    t.awaken();
    // Both go in one pass: while b's onDestroy runs, a is still in memory but on its way out.
    t.world().destroy(b);
    t.world().destroy(a);
    t.world().flushDestroys();
    EXPECT_FALSE(answered);
}

TEST(ObjectHandleTest, AComponentHandleIsGoneWithItsComponentWhileTheObjectStays) {
    test::TestEngine t;
    SceneObject& o = t.spawn("o");
    Marker& m = o.add<Marker>();
    t.awaken();
    const ComponentHandle<Marker> held(m);
    EXPECT_EQ(held.get(), &m);
    t.world().destroy(m);
    t.frames(1);
    EXPECT_EQ(held.get(), nullptr);
    EXPECT_EQ(held.object().get(), &o);
}

TEST(ObjectHandleTest, AnUnloadedScenesObjectsAreGoneAndTheKeptOnesStay) {
    test::TestEngine t;
    SceneObject& scene = t.spawn("in-scene");
    SceneObject& kept = t.spawn("kept");
    t.world().keepAcrossLoads(kept);
    t.awaken();
    const ObjectHandle a(scene), b(kept);
    t.world().destroyScene(1);
    EXPECT_FALSE(a);
    EXPECT_EQ(b.get(), &kept);
}

} // namespace
} // namespace pc
