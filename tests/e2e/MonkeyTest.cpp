#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "support/GameRun.h"

namespace pc {
namespace {

// Random pointer input for two minutes of game time, started in each scene of the build order
// with fixed seeds: taps, drags, two fingers at once and the back key, as a small child gives
// them. The game must not crash, no object may reach a non-finite position, no frame may start
// more than one scene load, and afterwards the game still answers a tap.
struct MonkeyCase {
    int scene;
    unsigned seed;
};
// Printed in words in the test list.
void PrintTo(const MonkeyCase& c, std::ostream* os) { *os << "scene " << c.scene << ", seed " << c.seed; }

class MonkeyTest : public ::testing::TestWithParam<MonkeyCase> {};

class Monkey {
public:
    Monkey(Input& input, unsigned seed) : input_(input), rng_(seed) {}

    // Gives this frame's input: goes on with the gesture under way or starts a new one.
    void act() {
        if (framesLeft_ > 0) {
            --framesLeft_;
            step();
            return;
        }
        end();
        const int kind = pick(0, 99);
        framesLeft_ = pick(1, 40);
        if (kind < 45) gesture_ = Gesture::Tap, framesLeft_ = pick(1, 6);
        else if (kind < 80) gesture_ = Gesture::Drag;
        else if (kind < 92) gesture_ = Gesture::TwoFingers;
        else if (kind < 96) gesture_ = Gesture::Back, framesLeft_ = pick(1, 90);   // a long hold now and then
        else gesture_ = Gesture::Rest;
        begin();
    }
    void end() {
        switch (gesture_) {
        case Gesture::Tap:
        case Gesture::Drag: input_.mouseUp(a_); break;
        case Gesture::TwoFingers:
            input_.fingerUp(rawA_, a_);
            input_.fingerUp(rawB_, b_);
            break;
        case Gesture::Back: input_.backUp(); break;
        case Gesture::Rest: break;
        }
        gesture_ = Gesture::Rest;
    }

private:
    enum class Gesture { Tap, Drag, TwoFingers, Back, Rest };
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    Vec2 anywhere() { return {float(pick(0, 1919)), float(pick(0, 1279))}; }
    Vec2 wander(Vec2 p) {
        p.x = std::clamp(p.x + float(pick(-60, 60)), 0.0f, 1919.0f);
        p.y = std::clamp(p.y + float(pick(-60, 60)), 0.0f, 1279.0f);
        return p;
    }
    void begin() {
        a_ = anywhere(), b_ = anywhere();
        switch (gesture_) {
        case Gesture::Tap:
        case Gesture::Drag: input_.mouseDown(a_); break;
        case Gesture::TwoFingers:
            rawA_ = nextRaw_++, rawB_ = nextRaw_++;
            input_.fingerDown(rawA_, a_);
            input_.fingerDown(rawB_, b_);
            break;
        case Gesture::Back: input_.backDown(); break;
        case Gesture::Rest: break;
        }
    }
    void step() {
        if (gesture_ == Gesture::Drag) input_.mouseMove(a_ = wander(a_));
        if (gesture_ == Gesture::TwoFingers) {
            input_.fingerMove(rawA_, a_ = wander(a_));
            input_.fingerMove(rawB_, b_ = wander(b_));
        }
    }

    Input& input_;
    std::mt19937 rng_;
    Gesture gesture_ = Gesture::Rest;
    int framesLeft_ = 0;
    Vec2 a_, b_;
    long long rawA_ = 0, rawB_ = 0, nextRaw_ = 100;
};

std::string nonFinitePosition(World& world) {
    for (auto& o : world.objects()) {
        const Vec3 p = o->transform().position();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return o->path();
    }
    return {};
}

TEST_P(MonkeyTest, RandomInputBreaksNothingAndTheGameStillAnswers) {
    const MonkeyCase c = GetParam();
    test::GameRun g("monkey-" + std::to_string(c.scene) + "-" + std::to_string(c.seed));
    for (int i = 1; i <= 6; ++i) g.settings().setInt("Button" + std::to_string(i), 1);
    if (c.seed % 2) g.settings().setInt("ParentsHome", 1);   // half the runs can also leave by the home button
    g.start(c.scene);

    Monkey monkey(g.engine->input(), c.seed * 7919u + unsigned(c.scene));
    const int frames = 120 * 60;
    for (int f = 0; f < frames && !g.engine->app().quitRequested(); ++f) {
        const size_t loadsBefore = g.engine->scenes().history().size();
        monkey.act();
        g.engine->frame(1.0f / 60.0f);
        ASSERT_LE(g.engine->scenes().history().size(), loadsBefore + 1) << "frame " << f << " started two scene loads";
        if (f % 10 == 0) {
            ASSERT_EQ(nonFinitePosition(g.engine->world()), "") << "frame " << f;
        }
    }
    monkey.end();
    g.engine->input().releaseAll();
    // Whatever the monkey started settles: a loading screen (4 s) with an interstitial (3 s).
    g.seconds(8.0f);
    if (g.engine->world().find("AdClose")) {   // closed as a child would
        ASSERT_EQ(g.play().tap("AdClose"), "");
    }

    // The game still answers: from the selection screen, button 1 leads to the loading screen.
    g.engine->scenes().load(1);
    g.engine->scenes().applyPending();
    g.engine->clock().setTimeScale(1);   // a pop-up the monkey left open may hold time still
    ASSERT_EQ(g.play().until("Button1", 5), "");
    ASSERT_EQ(g.play().tap("Button1"), "");
    g.seconds(0.5f);
    EXPECT_EQ(g.scene(), 14);
}

std::vector<MonkeyCase> everySceneWithSeeds() {
    std::vector<MonkeyCase> cases;
    for (int scene = 0; scene <= 14; ++scene)
        for (unsigned seed : {1u, 2u, 3u}) cases.push_back({scene, seed});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryScene, MonkeyTest, ::testing::ValuesIn(everySceneWithSeeds()),
                         [](const ::testing::TestParamInfo<MonkeyCase>& i) {
                             return "Scene" + std::to_string(i.param.scene) + "Seed" + std::to_string(i.param.seed);
                         });

} // namespace
} // namespace pc
