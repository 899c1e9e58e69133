/*
 * Plays the dog house cleaning scene through simulated taps, drags and rubs, and checks what each
 * tool unlocks, moves or fades. The fixture starts scene 6, and its helpers run in a fixed order:
 * pick for both pieces, then wet, soap and scrub, because finishing one tool enables the button of
 * the next. Their waits let the effect of one input end before the next input comes. The
 * controller's step counter first counts picker presses, returns to 0 for the shower presses, and
 * then decides what the next button does.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "doghouse/DogHouseCleaning.h"
#include "flow/GameManager.h"
#include "flow/sounding.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/MaskCanvas.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "support/GameRun.h"
#include "support/HeldTool.h"
#include "tools/DragTool.h"
#include "tools/PickerDrag.h"

namespace pc {
namespace {

float alphaOf(test::GameRun& g, const std::string& name) { return g.object(name).get<SpriteRenderer>().color.a; }
bool buttonOn(test::GameRun& g, const std::string& name) { return g.object(name).get<Button>().enabled(); }
// Also an inactive one.
SceneObject& anyObject(test::GameRun& g, const std::string& name) { return must(g.engine->world().findAny(name)); }

class HouseCleaningTest : public ::testing::Test {
protected:
    void SetUp() override { g.start(6); }
    DogHouseCleaning& bg() { return g.object("bg").get<DogHouseCleaning>(); }
    // Runs a controller operation by name without tapping its button, so a test can reach step
    // counts that the enabled buttons would not allow.
    void call(const char* op) { g.engine->callOperation(bg(), op, OpArg{}); }
    // Each call presses the picker button and so moves the step counter on by one. It takes two
    // calls, one per piece, before the shower button is enabled.
    void pick(const char* dirt) {
        ASSERT_EQ(g.play().tap("PickerBtn"), "");
        g.seconds(0.6f);
        ASSERT_EQ(g.play().drag("Picker", dirt), "");
        g.seconds(1.1f);
    }
    // Needs both pieces gone, since the shower button is disabled until then. The rubbing has to
    // make eleven new contacts: ten fill the drops and one more finishes the shower.
    void wet() {
        ASSERT_EQ(g.play().tap("ShowerBtn"), "");
        g.seconds(0.6f);
        ASSERT_EQ(g.play().rub("Shower", "DogHouse", 8), "");
        g.seconds(0.6f);
    }
    void soap() {
        ASSERT_EQ(g.play().tap("SoapBtn"), "");
        g.seconds(0.6f);
        ASSERT_EQ(g.play().drag("Soap", "DogHouse"), "");
        // The foam has grown to full scale by the end of this wait, which the scrubbing test
        // checks right after the call.
        g.seconds(2.7f);
    }
    void scrub() {
        ASSERT_EQ(g.play().tap("BrushBtn"), "");
        g.seconds(0.6f);
        ASSERT_EQ(g.play().rub("Brush", "DogHouse", 14), "");
        ASSERT_TRUE(g.object("NextBtn").activeSelf());
    }
    test::GameRun g{"house-cleaning"};
};

TEST_F(HouseCleaningTest, NoToolWorksBeforeItsButtonAndThePickerCarriesBothPiecesAway) {
    EXPECT_TRUE(buttonOn(g, "PickerBtn"));
    for (const char* b : {"ShowerBtn", "SoapBtn", "BrushBtn"}) EXPECT_FALSE(buttonOn(g, b)) << b;
    for (const char* tool : {"Picker", "Shower", "Soap", "Brush", "Shower1"})
        EXPECT_FALSE(g.object(tool).get<BoxCollider2D>().enabled()) << tool;
    SceneObject& picker = g.object("Picker");
    SceneObject& first = g.object("Dirt1");
    SceneObject& second = g.object("poop2");
    pick("Dirt1");
    EXPECT_EQ(bg().step(), 1);
    EXPECT_EQ(first.parent(), nullptr) << "the first piece is left where it was carried";
    // The dropped piece is compared with the picker's own record of where the carry ended, not
    // with the picker's present position.
    const Vec3 last = picker.get<PickerDrag>().LastPosition;
    EXPECT_NEAR(first.transform().position().x, last.x, 1e-4);
    EXPECT_TRUE(buttonOn(g, "PickerBtn"));
    EXPECT_FALSE(buttonOn(g, "ShowerBtn"));
    pick("poop2");
    EXPECT_EQ(bg().step(), 0) << "reset for the shower presses";
    EXPECT_EQ(second.parent(), &picker) << "the second piece stays with the picker";
    EXPECT_FALSE(buttonOn(g, "PickerBtn"));
    EXPECT_TRUE(buttonOn(g, "ShowerBtn"));
    EXPECT_EQ(sounding::played().size(), 2u);
}

TEST_F(HouseCleaningTest, WithoutTheSecondPieceThePickerStillMovesButNothingCounts) {
    pick("Dirt1");
    // The piece has to be gone before the second press, so the frame is ended here before the tap.
    g.engine->world().destroy(g.object("poop2"));
    g.engine->endOfFrame();
    ASSERT_EQ(g.play().tap("PickerBtn"), "");
    g.seconds(0.6f);
    PickerDrag& picker = g.object("Picker").get<PickerDrag>();
    EXPECT_TRUE(picker.AllowToDrag);
    EXPECT_EQ(picker.SecondObject, nullptr);
    ASSERT_EQ(g.play().rub("Picker", "Dirt1", 2), "");
    g.seconds(1.2f);
    EXPECT_TRUE(picker.AllowToDrag);
    // One press for Dirt1 and one now make 2. A completed second carry would have reset the
    // counter to 0.
    EXPECT_EQ(bg().step(), 2);
    EXPECT_FALSE(buttonOn(g, "ShowerBtn"));
}

// Each new contact raises the drops by 0.1, however long it lasts; the tenth fills them and the
// shower still works; only the eleventh finishes it.
TEST_F(HouseCleaningTest, TheFirstShowerCountsNewContactsOnlyAndTheEleventhFinishes) {
    pick("Dirt1");
    pick("poop2");
    ASSERT_EQ(g.play().tap("ShowerBtn"), "");
    g.seconds(0.6f);
    Vec2 house;
    ASSERT_EQ(g.play().screenPoint("DogHouse", house), "");
    {
        test::HeldTool shower(g, "Shower", "DogHouse", {house.x, house.y - 500});
        // The first contact stays two seconds: still one contact, one raise.
        shower.raiseDropsTenTimes([&] { return alphaOf(g, "Drop1"); },
                                  [&] {
                                      EXPECT_TRUE(g.object("Shower").get<DragTool>().enabled());
                                      EXPECT_FALSE(buttonOn(g, "SoapBtn"));
                                  },
                                  2.0f);
        // Ten float additions of 0.1 end slightly above 1, so the check is for at least 1 and not
        // for equality.
        EXPECT_GE(alphaOf(g, "Drop1"), 1.0f);
        // The eleventh contact; the held tool then goes out of scope before the parking position
        // is checked.
        shower.touch();
    }
    g.seconds(0.6f);
    EXPECT_FALSE(g.object("Shower").get<DragTool>().enabled());
    EXPECT_EQ(g.object("Shower").transform().position(), DogHouseCleaning::kShowerParking);
    EXPECT_TRUE(buttonOn(g, "SoapBtn"));
    EXPECT_FALSE(buttonOn(g, "ShowerBtn"));
}

TEST_F(HouseCleaningTest, ScrubbingFadesStainsAndSoapWithTheDropsThenTheRinseErasesTheBubbles) {
    pick("Dirt1");
    pick("poop2");
    wet();
    soap();
    EXPECT_EQ(g.object("Foam").transform().localScale(), Vec3(1, 1, 1));
    EXPECT_TRUE(buttonOn(g, "BrushBtn"));
    scrub();
    // The shower left the drops just above 1, so they take eleven lowering steps; the stains and
    // the soap film fall by 0.5 on each from 5 and end below 0, unclamped.
    EXPECT_LE(alphaOf(g, "Drop1"), 0.0f);
    EXPECT_NEAR(alphaOf(g, "stnh"), -0.5f, 1e-4);
    EXPECT_NEAR(alphaOf(g, "SoapLayer"), -0.5f, 1e-4);
    ASSERT_EQ(g.play().tap("NextBtn"), "");
    EXPECT_EQ(bg().step(), 1);
    EXPECT_FALSE(g.object("Bubbles").get<MeshCollider>().enabled());
    // Byte 3 is the alpha of the first pixel, read here as a sample of the canvas.
    EXPECT_EQ(g.object("Bubbles2").get<MaskCanvas>().pixels().rgba[3], 0) << "the suds are gone";
    EXPECT_TRUE(g.object("BubParticle").get<ParticleSystem>().isEmitting());
    EXPECT_EQ(anyObject(g, "Bar").get<SpriteRenderer>().size.x, 0.0f);
    EXPECT_TRUE(buttonOn(g, "ShowerBtn"));

    ASSERT_EQ(g.play().tap("ShowerBtn"), "");
    g.seconds(0.6f);
    MaskCanvas& bubbles = g.object("Bubbles").get<MaskCanvas>();
    const uint64_t before = bubbles.pixels().version;
    ASSERT_EQ(g.play().rub("Shower1", "DogHouse", 14), "");
    EXPECT_GT(bubbles.pixels().version, before) << "the second canvas's surface still lets the rinse erase";
    ASSERT_TRUE(g.object("NextBtn").activeSelf());
    // The shower has now been pressed twice since the reset, so this tap finds the step count at 2
    // and ends the rinse, where the earlier one found 1 and prepared it.
    ASSERT_EQ(g.play().tap("NextBtn"), "");
    EXPECT_FALSE(g.object("BubParticle").get<ParticleSystem>().isEmitting());
    EXPECT_FALSE(g.object("Shower1").get<DragTool>().AllowToDrag);
    EXPECT_TRUE(g.object("NextSceneBtn").activeSelf());
    g.seconds(0.6f);
    EXPECT_EQ(g.object("Grid").transform().localPosition(), DogHouseCleaning::kGridEnd);
    ASSERT_EQ(g.play().tap("NextSceneBtn"), "");
    EXPECT_EQ(g.scene(), 14);
    // Scene 14 comes in between; sceneNumber already holds the scene to follow, 8, the one
    // HouseRepairTest starts.
    EXPECT_EQ(GameManager::Instance().sceneNumber, 8);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(g.settings().getInt("Button" + std::to_string(i)), 0);
}

// At any step count but 1 and 2 the next button only hides itself and cheers.
struct OtherCounter {
    const char* name;
    std::vector<const char*> before;   // operations called first
    int counter;
};
// Printed in words in the test list.
void PrintTo(const OtherCounter& c, std::ostream* os) { *os << c.name << ", counter " << c.counter; }

// WithParamInterface is used and not TestWithParam, because the base already derives from
// testing::Test and a second copy of it would be ambiguous.
class NextButtonAtOtherCounts : public HouseCleaningTest, public ::testing::WithParamInterface<OtherCounter> {};

TEST_P(NextButtonAtOtherCounts, OnlyHidesTheButtonAndCheers) {
    for (const char* op : GetParam().before) call(op);
    ASSERT_EQ(bg().step(), GetParam().counter);
    // Shown by hand, since the scrubbing that normally brings the button up has not happened and
    // its hiding could not be seen otherwise.
    anyObject(g, "NextBtn").setActive(true);
    const size_t cheers = sounding::played().size();
    call("NExtBtnCalling");
    EXPECT_FALSE(anyObject(g, "NextBtn").activeSelf());
    EXPECT_EQ(sounding::played().size(), cheers + 1);
    // The checks from here on cover what the next button does at counts 1 and 2; none of those
    // effects may show.
    EXPECT_TRUE(g.object("Bubbles").get<MeshCollider>().enabled());
    EXPECT_FALSE(g.object("BubParticle").get<ParticleSystem>().isEmitting());
    EXPECT_FALSE(anyObject(g, "NextSceneBtn").activeSelf());
    EXPECT_TRUE(g.object("Brush").get<DragTool>().AllowToDrag);
    EXPECT_TRUE(g.object("Shower1").get<DragTool>().AllowToDrag);
}

// The counts come from real operations. Three shower presses give 3; two picker presses give 2,
// and the operation that ends the second carry brings that back to 0, so the last case differs
// from AtStart in its history and not in its count.
INSTANTIATE_TEST_SUITE_P(HouseCleaning, NextButtonAtOtherCounts,
                         ::testing::Values(OtherCounter{"AtStart", {}, 0},
                                           OtherCounter{"ThreeShowerPresses", {"BtnForShower", "BtnForShower", "BtnForShower"}, 3},
                                           OtherCounter{"AfterBothPiecesAndNoShower", {"PickerBtnCalling", "PickerBtnCalling", "PlauseCallingAfterDone"}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pc
