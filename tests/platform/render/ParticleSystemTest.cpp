/*
 * Runs particle emitters in a test engine that steps 60 frames a second, and checks how many
 * particles live, where they are and how they are drawn. A test takes an emitter from the fixture,
 * sets the fields it needs, awakens the world, calls play() and steps whole frames, so the
 * expected figures follow from frames / 60. The seed test builds its own engines, since its random
 * sequence must start from a known state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Screen.h"
#include "platform/time/FrameClock.h"
#include "support/TestEngine.h"

namespace pc {
namespace {

class Particles : public ::testing::Test {
protected:
    // Burst and rate are zeroed so that a test gets particles only from the source it switches on.
    // The object is not awake yet: callers set the other fields, then awaken the world before
    // play().
    ParticleSystem& emitter(Vec3 at = {1, 2, 0}) {
        SceneObject& o = t.spawn("Fx");
        o.transform().setLocalPosition(at);
        ParticleSystem& p = o.add<ParticleSystem>();
        p.burst = 0;
        p.rate = 0;
        return p;
    }
    test::TestEngine t;
};

TEST_F(Particles, PlayEmitsTheBurstAtTheEmitterAndTheyDieAfterTheirLifetime) {
    ParticleSystem& p = emitter();
    p.burst = 12;
    p.lifetime = 0.5f;
    p.duration = 0.25f;
    t.awaken();
    p.play();
    ASSERT_EQ(p.particles().size(), 12u);
    for (auto& q : p.particles()) EXPECT_EQ(q.position, Vec2(1, 2));
    t.frames(20);  // 0.33 s
    EXPECT_EQ(p.particles().size(), 12u);
    // 32 frames make 0.533 s, past both the 0.25 s duration and the 0.5 s lifetime, so nothing is
    // left to emit or to fly and isPlaying() turns false.
    t.frames(12);  // past 0.5 s
    EXPECT_TRUE(p.particles().empty());
    EXPECT_FALSE(p.isPlaying());
}

TEST_F(Particles, ContinuousEmissionLastsItsDurationOrLoopsUntilStopped) {
    ParticleSystem& once = emitter();
    once.rate = 30;
    once.duration = 1;
    once.lifetime = 10;
    ParticleSystem& looping = emitter();
    looping.rate = 30;
    looping.loop = true;
    looping.lifetime = 10;
    t.awaken();
    once.play();
    looping.play();
    // Two seconds at 30 a second. The 10 s lifetimes outlast the whole test, so each size counts
    // everything emitted so far.
    t.frames(120);
    EXPECT_EQ(once.particles().size(), 30u);  // one second's worth
    EXPECT_FALSE(once.isEmitting());
    EXPECT_TRUE(once.isPlaying());            // its particles still fly
    EXPECT_EQ(looping.particles().size(), 60u);
    looping.stop();
    t.frames(60);
    EXPECT_EQ(looping.particles().size(), 60u);
}

TEST_F(Particles, SpeedDirectionAndGravityMoveEachParticle) {
    ParticleSystem& up = emitter({0, 0, 0});
    up.burst = 1;
    up.spread = 0;
    up.direction = 90;
    up.speed = 2;
    up.lifetime = 5;
    ParticleSystem& falling = emitter({0, 0, 0});
    falling.burst = 1;
    falling.spread = 0;
    falling.direction = 0;
    falling.speed = 1;
    falling.gravity = 4;
    falling.lifetime = 5;
    t.awaken();
    up.play();
    falling.play();
    // Directions are degrees from +x towards +y, and a positive gravity pulls down. Moving in
    // whole frames can miss the exact fall of 4 * 0.25 / 2 = 0.5 by about 0.017, hence the wide
    // tolerance on that one figure.
    t.frames(30);  // half a second
    EXPECT_NEAR(up.particles()[0].position.x, 0.0f, 1e-4);
    EXPECT_NEAR(up.particles()[0].position.y, 1.0f, 1e-3);
    EXPECT_NEAR(falling.particles()[0].position.x, 0.5f, 1e-3);
    EXPECT_NEAR(falling.particles()[0].position.y, -0.5f, 0.05f);  // -g t^2 / 2
    EXPECT_NEAR(falling.particles()[0].velocity.y, -2.0f, 1e-3);
}

TEST_F(Particles, ColourAndSizeGoFromStartToEndOverEachLife) {
    ParticleSystem& p = emitter();
    p.burst = 1;
    p.lifetime = 1;
    p.startColor = {1, 0, 0, 1};
    p.endColor = {0, 0, 1, 0};
    p.startSize = 0.4f;
    p.endSize = 0.2f;
    t.awaken();
    p.play();
    t.frames(30);
    const auto& q = p.particles()[0];
    const Color c = p.colorOf(q);
    EXPECT_NEAR(c.r, 0.5f, 1e-3);
    EXPECT_NEAR(c.b, 0.5f, 1e-3);
    EXPECT_NEAR(c.a, 0.5f, 1e-3);
    EXPECT_NEAR(p.sizeOf(q), 0.3f, 1e-3);
    // Drawn as one square per particle, at its size in pixels (128 per unit) and colour.
    DrawList list;
    Camera& cam = t.spawn("cam").add<Camera>();
    p.addDrawCommands(list, cam, t.engine->screen());
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_NEAR(list.commands()[0].dest.w, 0.3f * 128, 0.2f);
    EXPECT_EQ(list.commands()[0].color, Color32::from(c));
    EXPECT_EQ(list.commands()[0].order, p.sortingOrder);
}

TEST_F(Particles, DirectionsComeFromTheEnginesSeedSoARunRepeats) {
    auto spray = [](uint64_t seed) {
        test::TestEngine e;
        // The seed must be set before play(), which emits the burst and gives its particles their
        // directions.
        e.engine->random().setSeed(seed);
        SceneObject& o = e.spawn("Fx");
        ParticleSystem& p = o.add<ParticleSystem>();
        p.burst = 8;
        p.spread = 180;
        e.awaken();
        p.play();
        std::vector<float> v;
        for (auto& q : p.particles()) v.push_back(q.velocity.x);
        return v;
    };
    EXPECT_EQ(spray(7), spray(7));
    EXPECT_NE(spray(7), spray(8));
    // With no speed set here, the bound is the default speed of 2: a sideways part cannot exceed
    // the whole, give or take rounding.
    for (float vx : spray(7)) EXPECT_LE(std::abs(vx), 2.0f + 1e-5f);
}

TEST_F(Particles, FrozenTimeFreezesThemAndDeactivatingClearsThem) {
    ParticleSystem& p = emitter();
    p.burst = 5;
    p.lifetime = 0.2f;
    t.awaken();
    p.play();
    t.engine->clock().setTimeScale(0);
    // 60 frames would be five lifetimes if time ran.
    t.frames(60);
    EXPECT_EQ(p.particles().size(), 5u);
    // Clearing happens inside the call; no frame is stepped before the check.
    p.object().setActive(false);
    EXPECT_TRUE(p.particles().empty());
}

} // namespace
} // namespace pc
