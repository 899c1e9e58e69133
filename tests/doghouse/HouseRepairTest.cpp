/*
 * Plays the dog house repair scene and checks the order of its work: pull two old nails, drop two
 * broken boards, place the new board, place and strike each new nail, then paint. The fixture
 * starts scene 8, and its helpers are called in that order. From the new board on, progress runs
 * through the static IndividualObjectPlacement::Number: 1 for the board, 2 and 3 for the first
 * nail placed and struck, 4 and 5 for the second. The controller watches this counter to unlock
 * the hammer and the roller, so a test can also set it directly to jump ahead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autoplay/Autoplayer.h"
#include "doghouse/DogHouseRepair.h"
#include "flow/GameManager.h"
#include "flow/sounding.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "support/GameRun.h"
#include "tools/HammerDrag.h"
#include "tools/IndividualObjectPlacement.h"
#include "tools/PaintRoller.h"
#include "tools/PlauseDrag.h"

namespace pc {
namespace {

bool buttonOn(test::GameRun& g, const std::string& name) { return g.object(name).get<Button>().enabled(); }

// Compares x and y within 1e-4 and leaves z out, so a position that must match in depth needs a
// check of its own.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
}

class HouseRepairTest : public ::testing::Test {
protected:
    void SetUp() override { g.start(8); }
    // An empty string means that the input worked; otherwise the text is the error. ASSERT_EQ
    // returns from this function only, so the test carries on after a failed input and later
    // failures may follow from the first.
    void step(const std::string& error) { ASSERT_EQ(error, ""); }
    // The first nail pulled is left loose in the scene and the second stays on the pliers; both
    // must be out before the boards will fall.
    void pullNail(const char* nail) {
        step(g.play().tap("Button1"));
        g.seconds(0.6f);
        step(g.play().drag("Plasue", nail));
        g.seconds(1.6f);
    }
    // Broken2 does not react until Broken1 is down, so the order of the taps matters. By the end
    // of the last wait the new board stands at kBoardSpot, ready to be placed.
    void dropBoards() {
        step(g.play().tap("Broken1"));
        g.seconds(0.6f);
        step(g.play().tap("Broken2"));
        g.seconds(1.1f);
    }
    void place(const char* part, const char* spot) {
        step(g.play().drag(part, spot));
        g.seconds(1.2f);
    }
    void strike(const char* nail) {
        step(g.play().tap("Button2"));
        g.seconds(0.6f);
        step(g.play().drag("Hammers", nail));
        g.seconds(4.2f);
    }
    size_t cheers() const { return sounding::played().size(); }
    HammerDrag& hammer() { return g.object("Hammers").get<HammerDrag>(); }
    test::GameRun g{"house-repair"};
};

TEST_F(HouseRepairTest, TheSecondNailsAreGrippedAndStruckWhereTheControllerSays) {
    EXPECT_TRUE(buttonOn(g, "Button1"));
    EXPECT_FALSE(buttonOn(g, "Button2"));
    EXPECT_FALSE(buttonOn(g, "Button3"));
    SceneObject& pliers = g.object("Plasue");
    SceneObject& first = g.object("Nail1");
    pullNail("Nail1");
    EXPECT_EQ(first.parent(), nullptr) << "the first old nail stays where the pliers left it";
    expectNear(first.transform().position(), pliers.get<PlauseDrag>().LastPosition);
    step(g.play().tap("Button1"));
    g.seconds(0.6f);
    step(g.play().drag("Plasue", "Nail2"));
    // Stops partway, with the pliers at the nail and the pull not yet finished; the 1.1 seconds
    // below complete it.
    g.seconds(0.55f);
    expectNear(pliers.transform().position(), DogHouseRepair::kSecondGrip);
    EXPECT_EQ(g.object("Nail2").parent(), &pliers);
    g.seconds(1.1f);
    EXPECT_EQ(cheers(), 2u);
    EXPECT_EQ(g.object("Nail2").parent(), &pliers) << "the second stays with the pliers";

    dropBoards();
    expectNear(g.object("Wooden").transform().position(), DogHouseRepair::kBoardSpot);
    place("Wooden", "WoodPlace");
    EXPECT_EQ(IndividualObjectPlacement::Number, 1);
    place("nil1", "NailSpot1");
    EXPECT_TRUE(buttonOn(g, "Button2"));
    // Read before the press, because the first strike is expected at the position the hammer holds
    // now, while the second uses a fixed point of the controller.
    const Vec3 firstStrike = hammer().InitialPosition;
    step(g.play().tap("Button2"));
    g.seconds(0.6f);
    step(g.play().drag("Hammers", "nil1"));
    g.seconds(0.55f);
    expectNear(g.object("Hammers").transform().position(), firstStrike);
    g.seconds(3.6f);
    EXPECT_EQ(IndividualObjectPlacement::Number, 3);
    EXPECT_EQ(&must(hammer().SecondObject, "target"), &g.object("nil2"));
    EXPECT_TRUE(hammer().AllowToDrag) << "usable at once for the second nail";
    EXPECT_FALSE(buttonOn(g, "Button2")) << "unlocked again only once nil2 is in place";
    g.seconds(0.6f);   // "nil2" slides in; a press while it slides is not taken
    place("nil2", "NailSpot2");
    EXPECT_TRUE(buttonOn(g, "Button2"));
    step(g.play().tap("Button2"));
    g.seconds(0.6f);
    step(g.play().drag("Hammers", "nil2"));
    g.seconds(0.55f);
    expectNear(g.object("Hammers").transform().position(), DogHouseRepair::kSecondStrike);
    g.seconds(3.6f);
    EXPECT_EQ(IndividualObjectPlacement::Number, 5);
    EXPECT_TRUE(buttonOn(g, "Button3"));
    // Two old nails, the board, two hammered nails.
    EXPECT_EQ(cheers(), 5u);
}

TEST_F(HouseRepairTest, TheHammerIgnoresANailThatIsNotItsTarget) {
    pullNail("Nail1");
    pullNail("Nail2");
    dropBoards();
    place("Wooden", "WoodPlace");
    place("nil1", "NailSpot1");
    step(g.play().tap("Button2"));
    g.seconds(0.6f);
    // The second nail, not yet called for, put where the hammer passes.
    SceneObject& other = g.object("nil2");
    other.transform().setPosition({-1, -2.5f, 0});
    step(g.play().drag("Hammers", "nil2"));
    g.seconds(1);
    EXPECT_TRUE(hammer().AllowToDrag);
    // A strike changes the nail's scale, so full scale together with an unchanged count means that
    // the nail was not hit.
    EXPECT_EQ(other.transform().localScale(), Vec3(1, 1, 1));
    EXPECT_EQ(IndividualObjectPlacement::Number, 2);
    step(g.play().drag("Hammers", "nil1"));
    g.seconds(4.2f);
    EXPECT_EQ(IndividualObjectPlacement::Number, 3);
}

TEST_F(HouseRepairTest, BrokenBoardsFallOnlyInOrderAndOnlyOnce) {
    const Vec3 start = g.object("Broken1").transform().position();
    step(g.play().tap("Broken1"));
    g.seconds(0.6f);
    EXPECT_EQ(g.object("Broken1").transform().position(), start) << "not before the old nails are out";
    pullNail("Nail1");
    pullNail("Nail2");
    step(g.play().tap("Broken2"));
    g.seconds(0.6f);
    // The start position was taken from Broken1, so this check relies on both boards beginning at
    // the same height.
    EXPECT_EQ(g.object("Broken2").transform().position().y, start.y) << "the second waits for the first";
    step(g.play().tap("Broken1"));
    g.seconds(0.6f);
    expectNear(g.object("Broken1").transform().position(), {start.x, start.y - 5, 0});
    EXPECT_FALSE(g.object("Broken1").get<BoxCollider2D>().enabled());
    EXPECT_EQ(g.object("bg").get<DogHouseRepair>().step(), 3);
}

// The watcher reads the placement counter once a frame: a value held over many frames reacts
// once, a value passed within one frame never reacts.
struct Watch {
    const char* name;
    std::vector<std::vector<int>> frames;  // counter values set in each frame, in order
    // Values 1, 3 and 5 bring one cheer each; 2 and 4 bring none.
    size_t cheers;
    bool hammerForSecondNail;              // the value-3 reaction ran
    // States at the end: 2 and 4 enable Button2, a tap on it disables it again, and 5 enables
    // Button3.
    bool button2, button3;
    int tapButton2After = -1;              // a child taps "Button2" after this frame (-1: never)
};
// Printed in words in the test list.
void PrintTo(const Watch& c, std::ostream* os) { *os << c.name; }

class RepairWatcher : public HouseRepairTest, public ::testing::WithParamInterface<Watch> {};

TEST_P(RepairWatcher, ReactsOnceToEachValueItSees) {
    for (const auto& values : GetParam().frames) {
        // Just the last value of a group is still there when the frame runs: {3, 4} shows the
        // watcher 4 and not 3.
        for (int v : values) IndividualObjectPlacement::Number = v;
        // With two frames per group, even a value listed once is held over a frame, so a reaction
        // repeated on each frame would cheer too often.
        g.play().frame();
        g.play().frame();
        // The pointer difference is the index of the current group. This needs values to be a
        // reference into the vector; the address of a copy would give no index. The default of -1
        // matches no group.
        if (&values - GetParam().frames.data() == GetParam().tapButton2After) step(g.play().tap("Button2"));
    }
    g.seconds(0.6f);
    EXPECT_EQ(cheers(), GetParam().cheers);
    EXPECT_EQ(hammer().SecondObject == &g.object("nil2"), GetParam().hammerForSecondNail);
    EXPECT_EQ(buttonOn(g, "Button2"), GetParam().button2);
    EXPECT_EQ(buttonOn(g, "Button3"), GetParam().button3);
}

// In ThreePassedWithinAFrame the watcher sees 1, 2, 4 and 5: the cheers for 1 and 5 make 2, and
// the hammer does not get nil2 as its target because 3 was missed. In HammerTakenWhileFourHolds
// the tap comes after index 3, the first 4, and the two further groups of 4 must not enable
// Button2 again.
INSTANTIATE_TEST_SUITE_P(HouseRepair, RepairWatcher,
                         ::testing::Values(Watch{"OneValueAFrame", {{1}, {2}, {3}, {4}, {5}}, 3, true, true, true},
                                           Watch{"EachHeldForLong", {{1}, {1}, {1}, {2}, {2}, {3}, {3}, {3}}, 2, true, true, false},
                                           Watch{"ThreePassedWithinAFrame", {{1}, {2}, {3, 4}, {5}}, 2, false, true, true},
                                           Watch{"ZeroAndAboveFiveDoNothing", {{0}, {6}, {-1}}, 0, false, false, false},
                                           // A tap on the hammer's button is not undone while its value holds.
                                           Watch{"HammerTakenWhileTwoHolds", {{1}, {2}, {2}, {2}}, 1, false, false, false, 1},
                                           Watch{"HammerTakenWhileFourHolds", {{1}, {2}, {3}, {4}, {4}, {4}}, 2, true, false, false, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HouseRepairTest, TheRollerFillsTheBarAndTheNextButtonsLeaveForTheDecoration) {
    // Sets the count that a finished repair leaves, so the test begins at the painting. The short
    // wait lets the watcher see the value and enable Button3.
    IndividualObjectPlacement::Number = 5;
    g.seconds(0.1f);
    ASSERT_TRUE(buttonOn(g, "Button3"));
    step(g.play().tap("Button3"));
    g.seconds(0.6f);
    EXPECT_TRUE(g.object("PaintBrush").get<PaintRoller>().AllowToDrag);
    step(g.play().rub("PaintBrush", "DogHouse", 14));
    ASSERT_TRUE(g.object("NextBtn").activeSelf());
    step(g.play().tap("NextBtn"));
    EXPECT_FALSE(g.object("PaintBrush").get<PaintRoller>().AllowToDrag);
    EXPECT_FALSE(g.object("Bubbles").get<MeshCollider>().enabled());
    EXPECT_TRUE(g.object("NextSceneBtn").activeSelf());
    g.seconds(0.6f);
    expectNear(g.object("PaintBrush").transform().position(), DogHouseRepair::kRollerParking);
    EXPECT_EQ(g.object("Grid").transform().localPosition(), DogHouseRepair::kGridEnd);
    step(g.play().tap("NextSceneBtn"));
    EXPECT_EQ(g.scene(), 14);
    EXPECT_EQ(GameManager::Instance().sceneNumber, 7);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(g.settings().getInt("Button" + std::to_string(i)), 0);
}

// Once the first nail is struck the hammer is live with "nil2" as its target while that nail is
// still loose. Touching the loose nail, with the hammer dragged onto it or with the nail dragged
// slowly onto the resting hammer, must not strike it: it is struck only once it stands at
// its spot, and the built-in player can then finish the repair and go on to the decoration.
class LooseNail : public HouseRepairTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LooseNail, IsNotStruckAndTheRepairCanStillBeFinished) {
    pullNail("Nail1");
    pullNail("Nail2");
    dropBoards();
    place("Wooden", "WoodPlace");
    place("nil1", "NailSpot1");
    strike("nil1");
    ASSERT_EQ(IndividualObjectPlacement::Number, 3);
    g.seconds(0.6f);   // "nil2" slides in
    SceneObject& nail = g.object("nil2");
    if (GetParam()) {
        step(g.play().drag("Hammers", "nil2", 1.0f));
    } else {
        // The loose nail dragged slowly onto the hammer at rest and let go there.
        step(g.play().drag("nil2", "Hammers", 3.0f));
    }
    // Longer than the 4.2 seconds that strike() waits, so a strike set off by the contact would
    // have ended by now and would show in both checks.
    g.seconds(4.5f);
    EXPECT_EQ(nail.transform().localScale(), Vec3(1, 1, 1)) << "a loose nail is never struck";
    EXPECT_EQ(IndividualObjectPlacement::Number, 3);

    // Takes over the same half-done scene and not a new one, so it has to bring Number from 3 to 5
    // by itself.
    Autoplayer player(*g.engine, g.play(), false);
    std::string message;
    ASSERT_EQ(player.playScene(0, message), Autoplayer::Outcome::SceneChanged) << message;
    EXPECT_EQ(IndividualObjectPlacement::Number, 5);
    ASSERT_EQ(g.scene(), 14);
    ASSERT_EQ(player.playScene(0, message), Autoplayer::Outcome::SceneChanged) << message;
    EXPECT_EQ(g.scene(), 7);
}

INSTANTIATE_TEST_SUITE_P(HouseRepair, LooseNail, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "HammerDraggedOntoIt" : "DraggedSlowlyOntoTheHammer"); });

} // namespace
} // namespace pc
