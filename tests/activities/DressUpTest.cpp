/*
 * Plays the dress-up scene (index 9) and the decoration scene (index 7) through simulated taps and
 * checks what the controller on "bg" did. Both activities follow one pattern: four different
 * choices bring up the next button with a single cheer, and that button stores a settings key and
 * leads to scene 14. Cases no button can produce, such as an index outside a list or a missing
 * selection, are driven by calling the controller directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "activities/dressup/DecorScene.h"
#include "activities/dressup/DressUpScene.h"
#include "flow/sounding.h"
#include "platform/anim/Animator.h"
#include "platform/ui/PointerRouter.h"
#include "platform/render/SpriteMeshRenderer.h"
#include "platform/engine/Engine.h"
#include "support/GameRun.h"

namespace pc {
namespace {

// Fills the float as well as the integer, so the argument holds the same number whichever member
// is read.
OpArg intArg(int v) {
    OpArg a;
    a.kind = OpArg::Kind::Int;
    a.i = v;
    a.f = float(v);
    return a;
}

// The order matters: the position is the category index given to dressed and MainGridBtbCalling
// and the child index under OptionalGrid, and the word is the prefix of the button names.
const char* kCategories[] = {"Shirts", "Shoes", "Glasses", "Hats"};

class DressUpTest : public ::testing::Test {
protected:
    void SetUp() override { g.start(9); }
    DressUpScene& dressUp() { return g.object("bg").get<DressUpScene>(); }
    SpriteMeshRenderer& slot(const char* name) { return g.object(name).get<SpriteMeshRenderer>(); }
    // Items count from 0 here but from 1 in the scene, so choose(0, 2) taps ShirtsBtn and then
    // ShirtsItem3. The pause lets the grid open before the item is tapped. A failed ASSERT leaves
    // only this helper; the calling test runs on.
    void choose(int category, int item) {
        ASSERT_EQ(g.play().tap(std::string(kCategories[category]) + "Btn"), "");
        g.seconds(0.35f);
        ASSERT_EQ(g.play().tap(std::string(kCategories[category]) + "Item" + std::to_string(item + 1)), "");
    }
    // Relies on find not returning the button while it is hidden.
    bool nextShown() { return bool(g.engine->world().find("NextBtn")); }
    test::GameRun g{"dressup"};
};

TEST_F(DressUpTest, SlotsStartTransparentAndAShirtSetsBothHalvesFromOneIndex) {
    for (const char* s : {"ShirtsBack", "ShirtsFront", "Shoe", "Glasses", "Hats"}) EXPECT_EQ(slot(s).color.a, 0.0f) << s;
    choose(0, 2);
    EXPECT_EQ(slot("ShirtsBack").color, DressUpScene::kDressed);
    EXPECT_EQ(slot("ShirtsFront").color, DressUpScene::kDressed);
    // Back and front come from separate lists, so both are compared at the same index to catch
    // halves of different shirts.
    EXPECT_EQ(slot("ShirtsBack").mesh, dressUp().ShirtsList[2]);
    EXPECT_EQ(slot("ShirtsFront").mesh, dressUp().ShirtsFrontList[2]);
    EXPECT_TRUE(dressUp().dressed(0));
    // Another shirt replaces the first; the slots stay visible.
    choose(0, 0);
    EXPECT_EQ(slot("ShirtsFront").mesh, dressUp().ShirtsFrontList[0]);
    EXPECT_EQ(slot("ShirtsBack").color.a, 1.0f);
}

TEST_F(DressUpTest, OpeningACategoryShowsOnlyItsGridAndReplaysTheOpening) {
    SceneObject& grid = g.object("OptionalGrid");
    for (int c = 0; c < 4; ++c) {
        ASSERT_EQ(g.play().tap(std::string(kCategories[c]) + "Btn"), "");
        for (int i = 0; i < 4; ++i) EXPECT_EQ(grid.child(i).activeSelf(), i == c) << "open " << c << ", grid " << i;
        EXPECT_TRUE(grid.get<Animator>().enabled());
        // From the second category on the animator is already enabled, so only a state time near
        // zero, after 0.4 s of running, shows that the opening began again.
        EXPECT_LT(grid.get<Animator>().stateTime(), 0.05f);
        g.seconds(0.4f);
    }
    dressUp().MainGridBtbCalling(7);  // a category that does not exist hides all four
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(grid.child(i).activeSelf());
}

// Index 9 is past the end of the shirt list. The category still counts as dressed and both halves
// are tinted, but the mesh stays as it was.
TEST_F(DressUpTest, AnItemIndexOutsideItsListStopsAfterTheFlagAndTints) {
    dressUp().MainGridBtbCalling(0);
    const Mesh before = slot("ShirtsBack").mesh;
    g.engine->callOperation(dressUp(), "OptionalGridBTnCalling", intArg(9));
    EXPECT_TRUE(dressUp().dressed(0));
    EXPECT_EQ(slot("ShirtsBack").color, DressUpScene::kDressed);
    EXPECT_EQ(slot("ShirtsFront").color, DressUpScene::kDressed);
    EXPECT_EQ(slot("ShirtsBack").mesh, before);
}

// Six choices over shoes, glasses and hats cover only three categories, so neither the button nor
// the cheer may come yet. The first shirt is the fourth category and completes the scene.
TEST_F(DressUpTest, RepeatedChoicesNeverCompleteAndEveryCategoryCompletesOnceWithOneCheer) {
    for (int k = 0; k < 3; ++k) choose(1, k);
    choose(2, 0);
    choose(2, 1);
    choose(3, 2);
    g.seconds(0.2f);
    EXPECT_FALSE(nextShown());
    EXPECT_TRUE(sounding::played().empty());
    ASSERT_EQ(g.play().tap("ShirtsBtn"), "");
    g.seconds(0.35f);
    ASSERT_EQ(g.play().tap("ShirtsItem1"), "");
    EXPECT_TRUE(nextShown());
    EXPECT_EQ(sounding::played().size(), 1u);
    // A choice after completion must not cheer again, so the count of played sounds stays at 1.
    choose(0, 1);
    g.seconds(0.2f);
    EXPECT_EQ(sounding::played().size(), 1u);
    ASSERT_EQ(g.play().tap("NextBtn"), "");
    g.play().frame();
    EXPECT_EQ(g.settings().getInt("Button6"), 1);
    EXPECT_EQ(g.scene(), 14);
}

class DecorationTest : public ::testing::Test {
protected:
    void SetUp() override { g.start(7); }
    DecorScene& decor() { return g.object("bg").get<DecorScene>(); }
    test::GameRun g{"decoration"};
};

TEST_F(DecorationTest, EachButtonStopsItsOwnPulseAndStartsItsItemsAnimation) {
    struct Case {
        const char* button;
        const char* item;
        int flag;
    };
    // The flags are taken in the order 2, 0, 3, 1, so completion cannot depend on placing items in
    // index order.
    const Case cases[] = {{"DogTagBtn", "DogTag", 2}, {"MealPlateBtn", "mealPlate", 0}, {"FlagBtn", "Flag", 3}, {"HutPlateBtn", "huttplate", 1}};
    int placed = 0;
    for (const Case& c : cases) {
        EXPECT_FALSE(g.object(c.item).get<Animator>().enabled()) << c.item;
        ASSERT_EQ(g.play().tap(c.button), "");
        EXPECT_FALSE(g.object(c.button).get<Animator>().enabled()) << c.button;
        EXPECT_TRUE(g.object(c.item).get<Animator>().enabled()) << c.item;
        EXPECT_TRUE(decor().placed(c.flag));
        g.seconds(1.0f);
        // After a second the item's animation has run out and must leave it at full size.
        EXPECT_EQ(g.object(c.item).transform().localScale(), Vec3(1, 1, 1)) << c.item;
        ++placed;
        g.play().frame();
        // Comparing with placed == 4 checks both sides: no button after one, two or three items,
        // and the button after the fourth.
        EXPECT_EQ(bool(g.engine->world().find("NextBtn")), placed == 4);
    }
    EXPECT_EQ(sounding::played().size(), 1u);
    // Pressing a placed item's button again changes nothing.
    ASSERT_EQ(g.play().tap("FlagBtn"), "");
    g.seconds(0.2f);
    EXPECT_EQ(sounding::played().size(), 1u);
    ASSERT_EQ(g.play().tap("NextBtn"), "");
    g.play().frame();
    EXPECT_EQ(g.settings().getInt("Button5"), 1);
    EXPECT_EQ(g.scene(), 14);
}

// The operation's argument names the item, but the pulse to stop belongs to the selected button.
// Without a selection the call must end before it sets the flag or starts the item's animator.
TEST_F(DecorationTest, WithoutASelectedButtonNothingIsPlaced) {
    g.engine->pointer().setSelected(nullptr);
    g.engine->callOperation(decor(), "btnCalling", intArg(0));
    EXPECT_FALSE(decor().placed(0));
    EXPECT_FALSE(g.object("mealPlate").get<Animator>().enabled());
    // A selected object without an animator (the home button's canvas, say) stops it too.
    g.engine->pointer().setSelected(&g.object("bg"));
    g.engine->callOperation(decor(), "btnCalling", intArg(1));
    EXPECT_FALSE(decor().placed(1));
}

} // namespace
} // namespace pc
