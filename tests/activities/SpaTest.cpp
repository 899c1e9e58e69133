/*
 * Plays the spa scene once from drying to the hand-over. The order is fixed: the comb stays locked
 * until the dryer has done its work and the next button is tapped, which also locks the dryer.
 */
#include <gtest/gtest.h>

#include "activities/spa/PuppySpa.h"
#include "flow/GameManager.h"
#include "platform/render/SpriteRenderer.h"
#include "support/GameRun.h"
#include "tools/DragTool.h"

namespace pc {
namespace {

TEST(SpaTest, DryThenCombThenHandOverToNailCareWithoutAnUnlock) {
    test::GameRun g("spa");
    g.start(3);
    SceneObject& comb = g.object("Brush1");
    EXPECT_FALSE(comb.get<DragTool>().AllowToDrag);
    ASSERT_EQ(g.play().rub("dryer", "Puppy", 10), "");
    EXPECT_LE(g.object("Drop1").get<SpriteRenderer>().color.a, 0.0f);
    ASSERT_EQ(g.play().until("NextBtn", 1), "");
    ASSERT_EQ(g.play().tap("NextBtn"), "");
    EXPECT_TRUE(comb.get<DragTool>().AllowToDrag);
    EXPECT_FALSE(g.object("dryer").get<DragTool>().AllowToDrag);
    g.seconds(0.6f);
    EXPECT_EQ(g.object("dryer").transform().position(), PuppySpa::kDryerParking);
    // Pressing the pulsing comb stops its pulse for good, at the scale it had then.
    g.seconds(0.3f);
    ASSERT_EQ(g.play().press("Brush1"), "");
    // Read while the comb is pressed and compared a second after the release; a pulse still
    // running would have changed the scale.
    const Vec3 held = comb.transform().localScale();
    EXPECT_EQ(g.engine->tweens().countOn(comb), 0);
    ASSERT_EQ(g.play().release(), "");
    g.seconds(1);
    EXPECT_EQ(comb.transform().localScale(), held);
    ASSERT_EQ(g.play().rub("Brush1", "Puppy", 10), "");
    ASSERT_EQ(g.play().tap("NextBtn"), "");
    // 4 is the scene NailCareTest starts in, while the scene now running is 14.
    EXPECT_EQ(GameManager::Instance().sceneNumber, 4);
    EXPECT_EQ(g.scene(), 14);
    // NailCareTest finds this key set at its own end, so the spa must not write it.
    EXPECT_TRUE(g.settings().values().count("Button3") == 0);
}

} // namespace
} // namespace pc
