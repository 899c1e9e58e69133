#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "flow/GameManager.h"
#include "minigames/balljump/BallJump.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "support/GameRun.h"

namespace pc {
namespace {

class BallJumpTest : public ::testing::Test {
protected:
    void SetUp() override { g.start(10); }
    SceneObject& ball() { return g.object("ball"); }
    // Uses findAny so that the bar's width can be read whether or not the bar is active; shown()
    // uses find, which is how it tells a hidden button from a visible one.
    float width() { return must(g.engine->world().findAny("Bar")).get<SpriteRenderer>().drawSize().x; }
    // Lets the ball fall onto platform k (1-based) through physics.
    void dropOn(int k) {
        SceneObject& p = g.object("Platform" + std::to_string(k));
        // The ball starts 1.2 above the platform's own position. Its velocity is cleared as well,
        // or speed left from an earlier jump would carry it off the platform during the 0.8 s of
        // falling.
        ball().transform().setPosition(p.transform().position() + Vec3(0, 1.2f, 0));
        ball().get<Rigidbody2D>().velocity = {0, 0};
        g.seconds(0.8f);
    }
    bool shown(const char* name) { return g.engine->world().find(name).object != nullptr; }
    test::GameRun g{"balljump"};
};

TEST_F(BallJumpTest, TenDistinctPlatformsFillTheBarNineDoNot) {
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        dropOn(k);
        EXPECT_TRUE(BallJump::check);
        // Each new platform adds 0.287, so the tenth gives 2.87; at nine the width is 2.583 and
        // the jump buttons must still be there.
        EXPECT_NEAR(width(), 0.287f * float(k), 1e-4f);
        EXPECT_EQ(shown("NextBtn"), k == 10);
        EXPECT_EQ(shown("SingleJumpBtn"), k < 10);
        EXPECT_EQ(shown("DoubleJumpBtn"), k < 10);
    }
}

TEST_F(BallJumpTest, LandingOnAPlatformCountedBeforeAllowsNoJump) {
    dropOn(1);
    ASSERT_TRUE(BallJump::check);
    ASSERT_EQ(g.play().tap("SingleJumpBtn"), "");
    EXPECT_FALSE(BallJump::check);
    EXPECT_GT(ball().get<Rigidbody2D>().velocity.y, 0.0f);
    // This puts the ball back on the platform it has just left, so the landing is a repeat: the
    // width stays at one step and check stays false.
    dropOn(1);
    EXPECT_FALSE(BallJump::check);
    EXPECT_NEAR(width(), 0.287f, 1e-5f);
    const float y = ball().transform().position().y;
    ASSERT_EQ(g.play().tap("DoubleJumpBtn"), "");  // not allowed: the ball stays put
    g.seconds(0.3f);
    EXPECT_NEAR(ball().transform().position().y, y, 0.02f);
}

// A bomb restarts at once; falling or lagging behind restarts through the loading screen,
// once, even when two losing conditions hold in the same frame.
TEST_F(BallJumpTest, LosingRestartsTheGame) {
    struct Case { const char* how; Vec3 at; float after; std::vector<int> scenes; bool buttonsHidden; };
    for (const Case& c : {Case{"bomb", {0, 0, 0}, 0.8f, {10, 10}, true}, Case{"fall", {0, -4.5f, 0}, 1.1f, {10, 14}, false},
                          Case{"behind", {-6.0f, 0.5f, 0}, 1.1f, {10, 14}, true},
                          Case{"behind and fallen", {-6.0f, -4.5f, 0}, 1.1f, {10, 14}, true}}) {
        SCOPED_TRACE(c.how);
        g.restart();
        g.start(10);
        g.seconds(2.1f);  // the pop-up is over: the camera moves and losing is tested
        ball().get<Rigidbody2D>().gravityScale = 0;
        ball().get<Rigidbody2D>().velocity = {0, 0};
        Vec3 at = c.at;
        if (std::string(c.how) == "bomb") at = g.object("Bomb1").transform().position();
        ball().transform().setPosition(at);
        g.seconds(0.1f);
        EXPECT_EQ(shown("SingleJumpBtn"), !c.buttonsHidden);
        EXPECT_EQ(g.object("LoseSound").get<AudioSource>().playCount(), 1) << "a lost try plays one soft sound";
        g.seconds(c.after);
        EXPECT_EQ(g.engine->scenes().history(), c.scenes);
        if (c.scenes.back() == 14) {
            EXPECT_EQ(GameManager::Instance().sceneNumber, 10);
        }
    }
}

TEST_F(BallJumpTest, TheBombBlowsUpTheBall) {
    g.seconds(2.1f);
    ball().transform().setPosition(g.object("Bomb2").transform().position());
    g.seconds(0.1f);
    EXPECT_FALSE(g.engine->world().find("ball"));
    EXPECT_EQ(g.object("Explosion").get<ParticleSystem>().playCount(), 1);
    EXPECT_EQ(g.object("Explosion").transform().position(), g.object("Bomb2").transform().position());
}

// The scene's tuning: a child who takes single jumps as soon as they are allowed reaches ten
// new platforms, never touching a bomb, before the camera stops.
TEST(BallJumpTuningTest, SingleJumpsAsSoonAsAllowedReachTenPlatformsBeforeTheCameraStops) {
    for (uint64_t seed : {1u, 2u, 3u, 7u, 42u, 1234u}) {
        SCOPED_TRACE(seed);
        test::GameRun g("tuning");
        g.engine->random().setSeed(seed);
        g.start(10);
        Transform& cam = g.object("Main Camera").transform();
        int jumps = 0;
        // Three things end the loop: another scene (the game was lost), the next button (ten
        // platforms counted), or the camera reaching its stop. The expectations below accept only
        // the second.
        while (g.scene() == 10 && !g.engine->world().find("NextBtn") && cam.position().x < BallJump::kCameraStop) {
            if (BallJump::check) {
                ASSERT_EQ(g.play().tap("SingleJumpBtn"), "");
                ++jumps;
            } else {
                g.play().frame();
            }
        }
        EXPECT_EQ(g.scene(), 10);
        EXPECT_TRUE(g.engine->world().find("NextBtn"));
        EXPECT_TRUE(g.engine->world().find("ball"));
        EXPECT_LT(cam.position().x, BallJump::kCameraStop);
        // Ten jumps for ten platforms means that no jump was spent on a platform already counted.
        EXPECT_EQ(jumps, 10);
    }
}

// A win is never taken back: a child who watches the cheer for 20 s instead of tapping Next
// loses nothing (the view holds, the ball stays in sight, no loss sound), and Next then goes on.
TEST(BallJumpTuningTest, AWonGameWaitsForNextWithoutATap) {
    for (uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        test::GameRun g("won-wait");
        g.engine->random().setSeed(seed);
        g.start(10);
        while (g.scene() == 10 && !g.engine->world().find("NextBtn")) {
            if (BallJump::check) ASSERT_EQ(g.play().tap("SingleJumpBtn"), "");
            else g.play().frame();
        }
        ASSERT_TRUE(g.engine->world().find("NextBtn"));
        g.seconds(20.0f);
        EXPECT_EQ(g.engine->scenes().history(), std::vector<int>{10});
        EXPECT_EQ(g.object("LoseSound").get<AudioSource>().playCount(), 0);
        ASSERT_TRUE(g.engine->world().find("ball"));
        const float ahead = g.object("ball").transform().position().x - g.object("Main Camera").transform().position().x;
        EXPECT_LT(std::abs(ahead), 7.5f) << "the ball left the view";
        ASSERT_EQ(g.play().tap("NextBtn"), "");
        for (int f = 0; f < 60 && g.scene() != 14; ++f) g.play().frame();
        EXPECT_EQ(g.engine->scenes().history(), (std::vector<int>{10, 14}));
        EXPECT_EQ(GameManager::Instance().sceneNumber, 1);
    }
}

// A run of the ball jump with a fixed seed, jumping by a rule while it can.
class JumpRun {
public:
    explicit JumpRun(uint64_t seed) : g("jump-run") {
        g.engine->random().setSeed(seed);
        g.start(10);
        g.seconds(2.1f);   // the start pop-up
    }
    bool alive() { return g.scene() == 10 && g.engine->world().find("ball"); }
    float x() { return g.object("ball").transform().position().x; }
    // The platform (1-based) nearest the ball, and whether a bomb stands over platform k.
    int platformUnder() {
        int best = 0;
        for (int k = 1; k <= 18; ++k)
            if (std::abs(g.object("Platform" + std::to_string(k)).transform().position().x - x()) < 1.5f) best = k;
        return best;
    }
    bool bombOver(int k) {
        if (k < 1 || k > 18) return false;
        const float px = g.object("Platform" + std::to_string(k)).transform().position().x;
        for (int b = 1; b <= 5; ++b)
            if (std::abs(g.object("Bomb" + std::to_string(b)).transform().position().x - px) < 0.5f) return true;
        return false;
    }
    // One jump and its landing; false if the try was lost or the ball never landed anew.
    bool jump(bool big) {
        if (!BallJump::check) return false;
        if (!g.play().tap(big ? "DoubleJumpBtn" : "SingleJumpBtn").empty()) return false;
        for (int f = 0; f < 240 && alive() && !BallJump::check; ++f) {
            g.play().frame();
            if (alive()) farthestAhead = std::max(farthestAhead, x() - g.object("Main Camera").transform().position().x);
        }
        return alive() && BallJump::check;
    }
    float farthestAhead = -100;   // the ball's greatest lead on the view's centre
    test::GameRun g;
};

// No fixed run of jumps always meets a bomb: each survives with some seed, two big jumps from
// the start among them.
TEST(BallJumpTuningTest, NoFixedRunOfJumpsAlwaysMeetsABomb) {
    for (const std::string runOf : {"DD", "DDDD", "SDDD", "DSDS", "DDDDDD"}) {
        int survived = 0;
        for (uint64_t seed = 1; seed <= 12 && survived == 0; ++seed) {
            JumpRun r(seed);
            bool ok = true;
            for (char c : runOf) ok = ok && r.jump(c == 'D');
            survived += ok;
        }
        EXPECT_GT(survived, 0) << runOf << " meets a bomb with every seed";
    }
    int twoBigFromTheStart = 0;
    for (uint64_t seed : {1u, 2u, 3u}) {
        JumpRun r(seed);
        twoBigFromTheStart += r.jump(true) && r.jump(true);
    }
    EXPECT_GT(twoBigFromTheStart, 0) << "two big jumps in a row meet the first bomb with all three seeds";
}

// From every platform at least one of the two jumps lands safely on a new platform.
TEST(BallJumpTuningTest, FromEveryPlatformOneJumpLandsSafelyOnANewOne) {
    for (uint64_t seed : {1u, 2u, 3u}) {
        for (int k = 1; k <= 16; ++k) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", platform " + std::to_string(k));
            bool safe = false;
            for (bool big : {false, true}) {
                JumpRun r(seed);
                SceneObject& ball = r.g.object("ball");
                ball.transform().setPosition(r.g.object("Platform" + std::to_string(k)).transform().position() + Vec3(0, 1.2f, 0));
                ball.get<Rigidbody2D>().velocity = {0, 0};
                r.g.seconds(0.8f);
                if (!r.alive() || !BallJump::check) continue;
                safe = safe || (r.jump(big) && r.platformUnder() > k);
            }
            EXPECT_TRUE(safe);
        }
    }
}

// Jumping well (a big jump unless a bomb stands over the next platform) fills the bar without
// a lost try, and the view keeps the ball in sight all the way.
TEST(BallJumpTuningTest, JumpingWellTheViewKeepsTheBallInSightToTheEnd) {
    for (uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        JumpRun r(seed);
        for (int jumps = 0; jumps < 20 && r.alive() && !r.g.engine->world().find("NextBtn"); ++jumps)
            ASSERT_TRUE(r.jump(!r.bombOver(r.platformUnder() + 1))) << "jump " << jumps;
        EXPECT_TRUE(r.g.engine->world().find("NextBtn"));
        EXPECT_EQ(r.g.engine->scenes().history(), std::vector<int>{10});
        EXPECT_LT(r.farthestAhead, 7.5f - 0.45f) << "the ball left the view on the right";
    }
}

} // namespace
} // namespace pc
