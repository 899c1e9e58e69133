/*
 * Checks tweens and sequences against a test engine stepped by frames or seconds, where 60 frames
 * make one second. Tests start a tween on a spawned object, advance time, then read the object's
 * transform or colour and the runner's count of live tweens. End values are mostly compared
 * exactly, since a finished tween must land on its target and not merely near it. The later tests
 * cover what cuts a tween short or holds it: a time scale of zero, a kill, and the destruction of
 * its target or of the script that waits for it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenRunner.h"
#include "support/TestEngine.h"

namespace pc {
namespace {

class TweenTest : public ::testing::Test {
protected:
    test::TestEngine t;
    TweenRunner& tweens() { return t.engine->tweens(); }
};

TEST_F(TweenTest, DefaultEaseIsOutQuadAndEndValueIsExact) {
    auto& o = t.spawn("o");
    t.awaken();
    tweens().move(o, {10, 0, 0}, 1.0f);
    t.frames(30);  // half-way: out-quad gives 0.75
    EXPECT_NEAR(o.transform().position().x, 7.5f, 0.05f);
    // 70 frames in all, past the 60 the move needs: the overshoot must not show in the position,
    // and the finished tween must leave the runner.
    t.frames(40);
    EXPECT_EQ(o.transform().position().x, 10.0f);
    EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweenTest, ChainInOneLongFrameCompletesInOrderWithExactValues) {
    auto& o = t.spawn("o");
    t.awaken();
    std::vector<std::string> order;
    std::vector<double> at;
    auto& clock = t.engine->scheduler();
    // Each completion starts the next tween, which must begin at the moment its predecessor ended
    // and not at the end of the frame. The clock read inside the callbacks shows this: 0.5, 1.0
    // and 1.5, although a single frame of 3 s runs them all. The five steps take 2.5 s.
    tweens().move(o, {-0.88f, -0.127f, 0}, 0.5f).onComplete([&] {
        order.push_back("move");
        at.push_back(clock.now());
        tweens().rotate(o, {0, 0, -78.71f}, 0.5f).onComplete([&] {
            order.push_back("rotate");
            at.push_back(clock.now());
            tweens().scale(o, {1, 1, 1}, 0.5f).onComplete([&] {
                order.push_back("scale");
                at.push_back(clock.now());
                tweens().rotate(o, {0, 0, 0}, 0.5f).onComplete([&] {
                    order.push_back("straighten");
                    tweens().move(o, {-8.88f, -0.127f, 0}, 0.5f).onComplete([&] { order.push_back("exit"); });
                });
            });
        });
    });
    // Gives the scale step something to change; that tween is not made until the rotation ends at
    // 1.0 s.
    o.transform().setLocalScale({0.2f, 0.2f, 1});
    t.engine->frame(3.0f);  // one frame longer than the whole chain
    EXPECT_EQ(order, (std::vector<std::string>{"move", "rotate", "scale", "straighten", "exit"}));
    EXPECT_DOUBLE_EQ(at[0], 0.5);
    EXPECT_DOUBLE_EQ(at[1], 1.0);
    EXPECT_DOUBLE_EQ(at[2], 1.5);
    EXPECT_EQ(o.transform().position(), Vec3(-8.88f, -0.127f, 0));
    EXPECT_EQ(o.transform().localScale(), Vec3(1, 1, 1));
    EXPECT_EQ(o.transform().eulerAngles().z, 0.0f);
}

TEST_F(TweenTest, RotationTakesTheShortestWay) {
    auto& o = t.spawn("o");
    t.awaken();
    o.transform().setLocalEulerAngles({0, 0, 170});
    // From 170 to -170 is 20 degrees by way of 180 and 340 by way of 0, so half-way is 180 one way
    // and 0 the other.
    tweens().rotate(o, {0, 0, -170}, 1.0f).ease(Ease::Linear);
    t.frames(30);
    EXPECT_NEAR(o.transform().eulerAngles().z, 180.0f, 0.5f);  // through 180, not through 0
}

// A sequence that waits 0 goes on once a frame, also when its first step ran within a frame's
// own sequences (a zero wait scheduled while the timeline runs would fall due at once, over and over).
TEST_F(TweenTest, AZeroWaitResumesASequenceAtTheNextFrame) {
    struct Stepper : Behaviour {
        std::vector<uint64_t> frames;
        Sequence run() {
            for (int i = 0; i < 50; ++i) {
                frames.push_back(time().frameCount());
                co_await wait(0);
            }
        }
        Sequence starter() {
            // Makes run() start from inside a frame's own sequence step and not from onStart.
            co_await wait(0.1f);
            startSequence(run(), "run");
        }
        void onStart() override { startSequence(starter(), "starter"); }
        static void describe(ClassInfo<Stepper>&) {}
    };
    t.registry.add<Stepper>("Stepper");
    auto& s = t.spawn("o").add<Stepper>();
    t.awaken();
    t.seconds(0.2f);
    ASSERT_GE(s.frames.size(), 2u);
    // About 0.1 s remains after the starter's wait, some six frames. All 50 steps would be reached
    // only if zero waits resumed within the same frame.
    ASSERT_LT(s.frames.size(), 50u);
    for (size_t i = 1; i < s.frames.size(); ++i) EXPECT_EQ(s.frames[i], s.frames[i - 1] + 1) << i;
}

TEST_F(TweenTest, TimeScaleZeroFreezesTweensCallsAndSequences) {
    struct Counter : Behaviour {
        int calls = 0, steps = 0;
        void Tick() { ++calls; }
        Sequence run() {
            for (;;) {
                ++steps;
                co_await wait(0.5f);
            }
        }
        void onStart() override {
            callLater("Tick", 0.5f);
            startSequence(run(), "run");
        }
        static void describe(ClassInfo<Counter>& c) { c.op("Tick", &Counter::Tick); }
    };
    t.registry.add<Counter>("Counter");
    auto& o = t.spawn("o");
    auto& c = o.add<Counter>();
    t.awaken();
    // Lets the script start, so its first step is counted and both its call and its wait are
    // pending when time stops.
    t.frames(1);
    tweens().move(o, {1, 0, 0}, 0.5f);
    t.engine->clock().setTimeScale(0);
    t.seconds(2);
    EXPECT_EQ(c.calls, 0);
    EXPECT_EQ(c.steps, 1);
    EXPECT_EQ(o.transform().position().x, 0.0f);
    t.engine->clock().setTimeScale(1);
    // 0.6 s passes the 0.5 s that the call, the wait and the move each need, but not the
    // sequence's second wait, so steps ends at 2.
    t.seconds(0.6f);
    EXPECT_EQ(c.calls, 1);
    EXPECT_EQ(c.steps, 2);
    EXPECT_EQ(o.transform().position().x, 1.0f);
}

TEST_F(TweenTest, KillStopsWhereItStandsAndRestartReplaysLiveTweensWithDelay) {
    auto& o = t.spawn("o");
    t.awaken();
    bool completed = false;
    // Loops without end, so this tween is still live when kill() counts the object's tweens.
    tweens().scale(o, {0.77f, 0.77f, 0}, 0.5f).loops(-1);
    tweens().move(o, {4, 0, 0}, 1.0f).delay(0.5f).ease(Ease::Linear).onComplete([&] { completed = true; });
    // One second: 0.5 s of delay, then 0.5 s of a linear 1 s move to 4, which gives x = 2.
    t.frames(60);  // move half done
    EXPECT_NEAR(o.transform().position().x, 2.0f, 0.1f);
    tweens().restart(o);
    EXPECT_EQ(o.transform().position().x, 0.0f);  // back to the start value
    t.frames(15);                                // still within the delay again
    EXPECT_EQ(o.transform().position().x, 0.0f);
    const Vec3 scaleNow = o.transform().localScale();
    // Both the looping scale and the delayed move are stopped. Neither jumps to its end value, and
    // the move's completion does not run.
    EXPECT_EQ(tweens().kill(o), 2);
    t.seconds(2);
    EXPECT_FALSE(completed);
    EXPECT_EQ(o.transform().localScale(), scaleNow);
    EXPECT_EQ(tweens().restart(o), 0);  // killed tweens are gone
}

TEST_F(TweenTest, ColourChannelAndTweensDieWithTheirTarget) {
    auto& o = t.spawn("o");
    auto& r = o.add<SpriteRenderer>();
    t.awaken();
    const float to[4] = {1, 1, 1, 0.5f};
    tweens().channel(r, colorChannel(r), to, 0.5f);
    t.seconds(1);
    EXPECT_EQ(r.color, Color(1, 1, 1, 0.5f));
    // Five seconds long, so after one frame only the loss of its target can have removed it.
    tweens().move(o, {1, 1, 0}, 5);
    t.world().destroy(o);
    t.frames(1);
    EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweenTest, CompletionOfADestroyedScriptIsDropped) {
    struct Maker : Behaviour {
        SceneObject* other = nullptr;
        bool* fired = nullptr;
        // The tween moves another object, but its completion captures this script. Once the script
        // is destroyed, running that completion would use a dangling pointer.
        void onStart() override { tweens().move(*other, {1, 0, 0}, 1).onComplete([this] { *fired = true; }); }
    };
    auto& a = t.spawn("a");
    auto& b = t.spawn("b");
    bool fired = false;
    auto& m = a.add<Maker>();
    // Both pointers are filled in before awaken, since onStart reads them when the script starts.
    m.other = &b;
    m.fired = &fired;
    t.awaken();
    t.frames(1);
    t.world().destroy(a);
    t.seconds(2);
    EXPECT_FALSE(fired);
    // Only the completion is dropped: b still arrives, because the tween belongs to its target and
    // not to the script that made it.
    EXPECT_EQ(b.transform().position().x, 1.0f);
}

} // namespace
} // namespace pc
