#include <gtest/gtest.h>

#include "flow/GameManager.h"
#include "minigames/balloons/BallonMiniGame.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "support/GameRun.h"

namespace pc {
namespace {

class BalloonGameTest : public ::testing::Test {
protected:
    void SetUp() override { g.start(11); }
    BallonMiniGame& game() { return g.object("bg").get<BallonMiniGame>(); }
    float width() { return must(g.engine->world().findAny("Bar")).get<SpriteRenderer>().drawSize().x; }
    void setWidth(float w) { must(g.engine->world().findAny("Bar")).get<SpriteRenderer>().setSize({w, 0.35f}); }
    bool nextShown() { return g.engine->world().find("NextBtn").object != nullptr; }
    // The balloons in the air (the templates stay inactive and are not among them).
    std::vector<SceneObject*> balloons() {
        std::vector<SceneObject*> out;
        for (auto& o : g.engine->world().objects())
            if (o->activeInHierarchy() && !o->destroying() && o->tryGet<GeneratingBalons>()) out.push_back(o.get());
        return out;
    }
    // Stops the spawning: the next spawn finds no template and ends there.
    void stopSpawning() { game().Objs.clear(); }
    // Stops the balloons' rise and stands them in a row from the origin, `spacing` apart, tagged in order.
    void holdInRow(const std::vector<SceneObject*>& row, std::initializer_list<const char*> tags, float spacing) {
        size_t i = 0;
        for (const char* tag : tags) {
            g.engine->tweens().kill(*row[i]);
            row[i]->setTag(tag);
            row[i]->transform().setPosition({spacing * float(i), 0, 0});
            ++i;
        }
    }
    Vec2 screenOf(Vec2 world) { return g.engine->mainCamera()->worldToScreenPoint({world.x, world.y, 0}).xy(); }
    void tapAt(Vec2 world) {
        ASSERT_EQ(g.play().pressAt(screenOf(world)), "");
        ASSERT_EQ(g.play().release(), "");
    }
    test::GameRun g{"balloons"};
};

TEST_F(BalloonGameTest, ElevenNetIncrementsFillTheBarAndNothingMovesItAfterwards) {
    g.seconds(2.1f);
    ASSERT_TRUE(GameManager::Instance().p1);
    // Ten steps make 2.70 and the eleventh makes 2.97. The limit is applied in the next frame, not
    // in the increment, which is why 2.97 can be seen before the frame and 2.87 after it.
    setWidth(0);
    for (int i = 0; i < 10; ++i) game().IncrementOFBar();
    g.play().frame();
    EXPECT_NEAR(width(), 2.70f, 1e-4f);  // ten steps are still at most 2.85
    EXPECT_FALSE(nextShown());
    game().IncrementOFBar();
    EXPECT_NEAR(width(), 2.97f, 1e-4f);
    g.play().frame();
    EXPECT_EQ(width(), 2.87f);
    EXPECT_TRUE(nextShown());
    EXPECT_FALSE(GameManager::Instance().p1);
    // With p1 false, neither call may move the bar, so the width stays exactly at its final value.
    game().IncrementOFBar();
    game().DecrementOFBar();
    EXPECT_EQ(width(), 2.87f);
    g.seconds(1.1f);  // the pending spawn sees the game over and stops
    const size_t inAir = balloons().size();
    g.seconds(1.5f);
    // Less than or equal, because balloons already in the air may leave during the wait; only a
    // rise in the count would show a new spawn.
    EXPECT_LE(balloons().size(), inAir);
    ASSERT_EQ(g.play().tap("NextBtn"), "");
    g.play().frame();
    EXPECT_EQ(g.scene(), 14);
    EXPECT_EQ(GameManager::Instance().sceneNumber, 1);
    EXPECT_EQ(g.settings().getInt("Button4"), 1);
}

TEST_F(BalloonGameTest, TheBarNeverGoesBelowZeroNorMovesBeforePlayStarts) {
    // The call comes before the 2 s pop-up has ended, so it must have no effect.
    game().IncrementOFBar();  // during the pop-up: no play yet
    EXPECT_EQ(width(), 0.0f);
    g.seconds(2.1f);
    game().DecrementOFBar();
    EXPECT_EQ(width(), 0.0f);
    // Three steps up and four down: single-precision steps leave a tiny rest above 0 after the
    // third, which must not let the fourth take the bar to -0.27.
    for (int i = 0; i < 3; ++i) game().IncrementOFBar();
    for (int i = 0; i < 4; ++i) game().DecrementOFBar();
    EXPECT_EQ(width(), 0.0f);
}

TEST_F(BalloonGameTest, ABalloonAndItsCopiesAreNamedAfterTheTemplateWhichStaysInactive) {
    g.seconds(5.5f);  // spawns at 2, 3, 4 and 5 s
    auto in = balloons();
    // Four balloons are spawned by 5.5 s, but the first may already have gone, so three are
    // enough.
    ASSERT_GE(in.size(), 3u);
    for (SceneObject* b : in) {
        SCOPED_TRACE(b->name());
        SceneObject* original = nullptr;
        // The names must match exactly, so a copy whose name had gained a suffix would find no
        // template and fail here.
        for (SceneObject* t : game().Objs)
            if (t->name() == b->name()) original = t;
        ASSERT_NE(original, nullptr);
        EXPECT_FALSE(original->activeSelf());
        EXPECT_EQ(b->tag(), original->tag());
        EXPECT_GE(b->transform().position().x, -BallonMiniGame::kSpawnHalfWidth);
        EXPECT_LE(b->transform().position().x, BallonMiniGame::kSpawnHalfWidth);
    }
}

// A press inside the bounding box pops the balloon, even where the outline does not reach.
TEST_F(BalloonGameTest, APressInsideTheBoundingBoxPopsTheBalloon) {
    struct Case { const char* where; Vec2 offsetInBox; bool pops; };
    // Offsets are fractions of the box: {0.5, 0.5} is its middle, and 1.2 lies a fifth of its
    // width beyond the edge.
    for (const Case c : {Case{"centre", {0.5f, 0.5f}, true}, Case{"corner outside the outline", {0.03f, 0.97f}, true},
                         Case{"beside the box", {1.2f, 0.5f}, false}}) {
        SCOPED_TRACE(c.where);
        g.restart();
        g.start(11);
        g.seconds(2.1f);
        stopSpawning();
        ASSERT_EQ(balloons().size(), 1u);
        SceneObject& b = *balloons()[0];
        // The rise is a tween; killing it keeps the balloon where the test puts it, so the box
        // measured below is still right when the tap comes.
        g.engine->tweens().kill(b);
        b.setTag("Balloon");
        b.transform().setPosition({0, 0, 0});
        const Rect box = b.get<PolygonCollider2D>().worldBounds();
        // Guards the corner case: if the outline did reach this point, the pop would prove nothing
        // about the bounding box.
        ASSERT_FALSE(b.get<PolygonCollider2D>().containsPoint({box.x + 0.03f * box.w, box.y + 0.97f * box.h}));
        tapAt({box.x + c.offsetInBox.x * box.w, box.y + c.offsetInBox.y * box.h});
        EXPECT_EQ(balloons().empty(), c.pops);
        EXPECT_NEAR(width(), c.pops ? 0.27f : 0.0f, 1e-5f);
    }
}

TEST_F(BalloonGameTest, OneTapPopsEveryBalloonUnderItEachWithItsOwnChange) {
    g.seconds(3.1f);
    stopSpawning();
    auto in = balloons();
    ASSERT_EQ(in.size(), 2u);
    setWidth(0.54f);
    holdInRow(in, {"Balloon", "Balloon"}, 0.2f);
    tapAt({0.1f, 0});
    EXPECT_TRUE(balloons().empty());
    EXPECT_NEAR(width(), 0.54f + 2 * 0.27f, 1e-5f);
    EXPECT_EQ(g.object("Explosion").get<ParticleSystem>().playCount(), 2);
    EXPECT_EQ(g.object("ExpSound").get<AudioSource>().playCount(), 2);
}

// A clean balloon pops with sparkles and a pop; a muddy one bursts with a splat of mud and its
// own sound, so a child can tell the one that costs.
TEST_F(BalloonGameTest, AMuddyBalloonBurstsWithASplatOfMudAndItsOwnSound) {
    g.seconds(3.1f);
    stopSpawning();
    auto in = balloons();
    ASSERT_EQ(in.size(), 2u);
    setWidth(0.54f);
    holdInRow(in, {"Balloon", "Dirty"}, 3.0f);
    tapAt({3.0f, 0});
    EXPECT_NEAR(width(), 0.27f, 1e-5f);
    EXPECT_EQ(g.object("MudSplat").get<ParticleSystem>().playCount(), 1);
    EXPECT_EQ(g.object("SplatSound").get<AudioSource>().playCount(), 1);
    EXPECT_EQ(g.object("MudSplat").transform().position(), Vec3(3.0f, 0, 0));
    EXPECT_EQ(g.object("ExpSound").get<AudioSource>().playCount(), 0);
    tapAt({0, 0});
    EXPECT_EQ(g.object("Explosion").get<ParticleSystem>().playCount(), 1);
    EXPECT_EQ(g.object("ExpSound").get<AudioSource>().playCount(), 1);
    EXPECT_EQ(g.object("SplatSound").get<AudioSource>().playCount(), 1);
}

// Popped or escaped, each balloon counts once: a popped balloon's rise never finishes.
TEST_F(BalloonGameTest, APoppedBalloonNeverAlsoCountsAsEscaped) {
    struct Case { const char* tag; bool popped; float after; };
    // From 0.54, a popped \"Balloon\" adds a step (0.81) and an escaped one takes a step away
    // (0.27). A popped \"Dirty\" takes a step away, and an escaped one leaves 0.54 as it was.
    for (const Case c : {Case{"Balloon", true, 0.81f}, Case{"Balloon", false, 0.27f}, Case{"Dirty", true, 0.27f},
                         Case{"Dirty", false, 0.54f}}) {
        SCOPED_TRACE(std::string(c.tag) + (c.popped ? " popped" : " escaped"));
        g.restart();
        g.start(11);
        g.seconds(2.05f);
        stopSpawning();
        ASSERT_EQ(balloons().size(), 1u);
        SceneObject& b = *balloons()[0];
        b.setTag(c.tag);
        setWidth(0.54f);
        g.seconds(1.0f);
        if (c.popped) tapAt(b.transform().position().xy());
        // Long enough for the rise to have finished had the balloon lived, so a popped balloon
        // that was also counted as escaped would show up as a second change in the width.
        g.seconds(3.0f);
        EXPECT_TRUE(balloons().empty());
        EXPECT_NEAR(width(), c.after, 1e-5f);
    }
}

} // namespace
} // namespace pc
