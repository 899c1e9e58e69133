#include <gtest/gtest.h>

#include <vector>

#include "activities/nailcare/DogNailCutterScene.h"
#include "flow/parents/ParentsSettings.h"
#include "flow/feedback/PointingHand.h"
#include "activities/nailcare/NailCareHint.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "support/GameRun.h"
#include "tools/DragTool.h"

namespace pc {
namespace {

class NailCareTest : public ::testing::Test {
protected:
    void SetUp() override { g.start(4); }
    void trimPaw() {
        for (int i = 1; i <= 4; ++i) {
            ASSERT_EQ(g.play().tap("BigNail" + std::to_string(i)), "");
            g.seconds(1.7f);
        }
    }
    void paintPaw(int colour) {
        ASSERT_EQ(g.play().until("Colour" + std::to_string(colour + 1), 1), "");
        ASSERT_EQ(g.play().tap("Colour" + std::to_string(colour + 1)), "");
        ASSERT_EQ(g.play().tap("GridNextBtn"), "");
        for (int i = 1; i <= 4; ++i)
            if (g.engine->world().find("Overlay" + std::to_string(i))) g.play().rub("Paint", "Overlay" + std::to_string(i), 1.5f);
        g.seconds(1.5f);
    }
    test::GameRun g{"nails"};
};

TEST_F(NailCareTest, NailsCanBeTappedOnlyAfterTheCutterAndOneAtATime) {
    EXPECT_EQ(must(g.engine->world().findAny("BigNail1")).tryGet<BoxCollider2D>(), nullptr);
    ASSERT_EQ(g.play().tap("Cutter"), "");
    ASSERT_EQ(g.play().tap("BigNail1"), "");
    ASSERT_EQ(g.play().tap("BigNail2"), "");  // ignored: the trimmer is busy
    g.seconds(1.7f);
    EXPECT_EQ(DogNailCutterScene::nailCounter, 1);
    EXPECT_EQ(g.object("BigNail1").transform().localScale(), CutNail::kTrimmedScale);
    EXPECT_EQ(g.object("BigNail2").transform().localScale(), Vec3(1, 1, 1));
    EXPECT_TRUE(g.object("BigNail2").get<BoxCollider2D>().enabled());  // tappable again
}

// With easy touch on, the brush is used by taps: once a tap picks it up the hint hand shows a nail
// still to colour, and a tap there colours it; taps on each nail finish the paw.
TEST(NailCareEasyTouchTest, TheHandShowsANailOnceTheBrushIsPickedUpAndTapsColourThePaw) {
    test::GameRun g("nails-easy");
    g.settings().setInt(parents::kEasyTouch, 1);
    g.start(4);
    ASSERT_EQ(g.play().tap("Cutter"), "");
    for (int i = 1; i <= 4; ++i) {
        ASSERT_EQ(g.play().tap("BigNail" + std::to_string(i)), "");
        g.seconds(1.7f);
    }
    ASSERT_EQ(g.play().until("Colour2", 1), "");
    ASSERT_EQ(g.play().tap("Colour2"), "");
    ASSERT_EQ(g.play().tap("GridNextBtn"), "");
    g.seconds(0.3f);
    PointingHand* hand = pointingHand(g.engine->world());
    ASSERT_NE(hand, nullptr);
    const DragTool& brush = g.object("Paint").get<DragTool>();
    int strokes = 0;
    for (; strokes < 8 && brush.AllowToDrag; ++strokes) {
        ASSERT_EQ(g.play().tap("Paint"), "");
        ASSERT_TRUE(brush.pickedUp());
        g.seconds(0.1f);
        ASSERT_NE(hand->pointsAt(), nullptr);
        EXPECT_EQ(hand->pointsAt()->tag(), "ColorNail");
        ASSERT_EQ(g.play().tap(hand->pointsAt()->name()), "");
        EXPECT_TRUE(brush.working() || !brush.AllowToDrag);
        g.seconds(1.6f);
    }
    EXPECT_FALSE(brush.AllowToDrag) << strokes << " strokes";   // the paw is coloured
    for (int i = 1; i <= 4; ++i) {
        SceneObject* overlay = g.engine->world().findAny("Overlay" + std::to_string(i));
        ASSERT_NE(overlay, nullptr) << i;
        EXPECT_FALSE(overlay->get<BoxCollider2D>().enabled()) << i;   // coloured through
    }
}

// A finger beside a nail, at its height, a little over half a nail's width from its centre,
// lands where the tap areas of two nails meet (or in the gap between them): it trims the nail
// nearest the finger. A tap out of reach of every nail trims none.
TEST(NailCareTapTest, ATapTrimsTheNailNearestTheFinger) {
    struct Case { int nail; float dx, dy; int trimmed; };   // trimmed 0: none
    std::vector<Case> cases;
    for (int i = 1; i <= 4; ++i)
        for (float dx : {-0.44f, 0.44f}) cases.push_back({i, dx, 0, i});
    cases.push_back({2, 0.47f, -1.6f, 0});   // well below the paw's nails
    for (const Case& c : cases) {
        SCOPED_TRACE("BigNail" + std::to_string(c.nail) + " " + std::to_string(c.dx) + "," + std::to_string(c.dy));
        test::GameRun g("nail-nearest");
        g.start(4);
        ASSERT_EQ(g.play().tap("Cutter"), "");
        const Vec3 at = g.object("BigNail" + std::to_string(c.nail)).transform().position() + Vec3(c.dx, c.dy, 0);
        const Vec3 screen = must(g.engine->mainCamera()).worldToScreenPoint(at);
        ASSERT_EQ(g.play().pressAt({screen.x, screen.y}), "");
        ASSERT_EQ(g.play().release(), "");
        g.seconds(1.7f);
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(g.object("BigNail" + std::to_string(i)).transform().localScale(), i == c.trimmed ? CutNail::kTrimmedScale : Vec3(1, 1, 1))
                << "BigNail" << i;
        EXPECT_EQ(DogNailCutterScene::nailCounter, c.trimmed == 0 ? 0 : 1);
    }
}

// A child taps anywhere on a nail: the see-through paint overlays above the nails let the
// press through, so taps near the tips trim all four and the colour grid opens.
TEST_F(NailCareTest, TapsAtTheUpperFifthOfEachNailTrimAllFour) {
    ASSERT_EQ(g.play().tap("Cutter"), "");
    Camera& cam = must(g.engine->mainCamera());
    for (int i = 1; i <= 4; ++i) {
        const Rect b = g.object("BigNail" + std::to_string(i)).get<SpriteRenderer>().worldBounds();
        const Vec3 tip = cam.worldToScreenPoint({b.x + b.w * 0.5f, b.y + b.h * 0.9f, 0});
        ASSERT_EQ(g.play().pressAt({tip.x, tip.y}), "");
        ASSERT_EQ(g.play().release(), "");
        g.seconds(1.7f);
        EXPECT_EQ(DogNailCutterScene::nailCounter, i);
    }
    EXPECT_TRUE(g.object("Grid").activeSelf());
}

// One hint hand at a time, above what the child can do next; none while nothing can be done.
TEST_F(NailCareTest, TheHintHandShowsTheNextThingToDoAndNeverTwoHandsShowAtOnce) {
    Camera& cam = must(g.engine->mainCamera());
    auto above = [&](const std::string& name) {
        SceneObject& o = g.object(name);
        Vec3 p = o.transform().position();
        if (auto* r = o.tryGet<RectTransform>()) {
            const Vec2 c = r->screenRect().center();
            p = cam.screenToWorldPoint({c.x, c.y, 0});
        }
        return Vec3{p.x, p.y, 0} + NailCareHint().Offset;
    };
    auto hand = [&] { return g.object("Indication").transform().position(); };
    auto near = [](Vec3 a, Vec3 b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; };
    auto popUp = [&] { return g.engine->world().find("PopUp").object != nullptr; };
    g.seconds(0.1f);
    EXPECT_TRUE(near(hand(), above("Cutter")));
    ASSERT_EQ(g.play().tap("Cutter"), "");
    g.seconds(0.1f);
    EXPECT_TRUE(popUp());
    EXPECT_TRUE(near(hand(), NailCareHint::kParked));  // the paw's own hand shows
    g.seconds(2.1f);
    EXPECT_FALSE(popUp());
    for (int i = 1; i <= 4; ++i) {
        EXPECT_TRUE(near(hand(), above("BigNail" + std::to_string(i)))) << i;
        ASSERT_EQ(g.play().tap("BigNail" + std::to_string(i)), "");
        g.seconds(0.2f);
        EXPECT_TRUE(near(hand(), NailCareHint::kParked)) << "nothing to tap while the trimmer works";
        g.seconds(1.5f);
    }
    EXPECT_TRUE(near(hand(), above("Colour1")));
    ASSERT_EQ(g.play().tap("Colour3"), "");
    EXPECT_TRUE(near(hand(), above("GridNextBtn")));
    ASSERT_EQ(g.play().tap("GridNextBtn"), "");
    g.seconds(0.1f);
    EXPECT_TRUE(near(hand(), above("Paint")));
}

TEST_F(NailCareTest, TwoPawsOpenTheGridOncePerPawAndUnlockFeeding) {
    ASSERT_EQ(g.play().tap("Cutter"), "");
    trimPaw();
    EXPECT_EQ(DogNailCutterScene::nailCounter, 4);
    EXPECT_TRUE(g.object("Grid").activeSelf());
    paintPaw(2);
    // The painted overlay lies exactly over the trimmed nail: the cut shape stays.
    EXPECT_EQ(must(g.engine->world().findAny("Overlay1")).get<SpriteRenderer>().worldBounds(),
              must(g.engine->world().findAny("BigNail1")).get<SpriteRenderer>().worldBounds());
    EXPECT_FALSE(g.engine->world().find("Grid"));  // closed, and the check does not reopen it
    g.seconds(1);
    EXPECT_FALSE(g.engine->world().find("Grid"));
    auto& painted = must(g.engine->world().findAny("PawNail1")).get<SpriteRenderer>();
    EXPECT_EQ(painted.sprite.path(), "art/nails/nail-paint-purple.svg");
    EXPECT_FALSE(g.engine->world().find("NextSceneBtn"));
    ASSERT_EQ(g.play().tap("Cutter"), "");
    // The second paw starts with clear overlays and regrown nails.
    EXPECT_EQ(must(g.engine->world().findAny("Overlay1")).get<SpriteRenderer>().color.a, 0.0f);
    EXPECT_EQ(g.object("BigNail1").transform().localScale(), Vec3(1, 1, 1));
    g.seconds(0.1f);  // the paw's pop-up hand is gone for good: the hint hand shows the first nail
    EXPECT_FALSE(g.engine->world().find("PopUp"));
    EXPECT_NEAR(g.object("Indication").transform().position().x, g.object("BigNail1").transform().position().x, 0.01f);
    trimPaw();
    EXPECT_EQ(DogNailCutterScene::nailCounter, 8);
    EXPECT_TRUE(g.object("Grid").activeSelf());
    paintPaw(4);
    EXPECT_FALSE(g.engine->world().find("Grid"));  // the second paw's grid, too, opens only once
    g.seconds(1);
    EXPECT_FALSE(g.engine->world().find("Grid"));
    // After the last paw the cutter can no longer open a paw that could not be closed.
    EXPECT_FALSE(g.object("Cutter").get<Button>().enabled());
    ASSERT_EQ(g.play().tap("Cutter"), "");
    EXPECT_FALSE(g.engine->world().find("Magnifieingbg"));
    ASSERT_EQ(g.play().tap("NextSceneBtn"), "");
    EXPECT_EQ(g.settings().getInt("Button3"), 1);
    EXPECT_EQ(g.scene(), 14);
}

TEST_F(NailCareTest, AColourIndexOutsideTheListsStopsAtTheLookup) {
    ASSERT_EQ(g.play().tap("Cutter"), "");
    trimPaw();
    SceneObject& bg = g.object("bg");
    OpArg bad;
    bad.kind = OpArg::Kind::Int;
    bad.i = 42;
    g.engine->callOperation(bg.get<DogNailCutterScene>(), "GridBtnCalling", bad);
    EXPECT_EQ(bg.get<DogNailCutterScene>().colour(), 42);            // step 1 stays done
    EXPECT_FALSE(g.engine->world().find("GridNextBtn"));               // step 4 never ran
    EXPECT_EQ(g.engine->missing().back().operation, "GridBtnCalling");
}

} // namespace
} // namespace pc
