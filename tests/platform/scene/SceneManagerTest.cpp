/*
 * Drives scene requests against the real game content and checks the world on both sides of the
 * frame that carries them out. GameRun's start() applies its load at once, while the loads made
 * afterwards show no effect until a frame has run. Requests for unknown scenes must leave the
 * active scene alone.
 */
#include <gtest/gtest.h>

#include "support/GameRun.h"

namespace pc {
namespace {

TEST(SceneManagerTest, AdditiveUnloadAndAsynchronousLoadsFinishAtTheEndOfTheFrame) {
    test::GameRun g("scenes");
    g.start(13);  // "Mini Game 3"
    g.engine->scenes().loadAdditive("Loading");
    EXPECT_FALSE(g.engine->world().find("fillBar"));  // not before the end of the frame
    g.play().frame();
    EXPECT_TRUE(g.engine->world().find("fillBar"));
    EXPECT_TRUE(g.engine->scenes().isLoaded("Mini Game 3"));
    EXPECT_EQ(g.scene(), 13);  // an additive load is not a scene change

    g.engine->scenes().unload("Loading");
    g.play().frame();
    EXPECT_FALSE(g.engine->world().find("fillBar"));
    EXPECT_TRUE(g.engine->world().find("RestartBtn"));

    auto done = g.engine->scenes().loadAsync(0);
    EXPECT_FALSE(*done);
    g.play().frame();
    EXPECT_TRUE(*done);
    EXPECT_EQ(g.scene(), 0);
    EXPECT_FALSE(g.engine->scenes().isLoaded("Mini Game 3"));
    // Only 13 and 0 are listed: the additive load and its unload leave no entry.
    EXPECT_EQ(g.engine->scenes().history(), (std::vector<int>{13, 0}));
}

TEST(SceneManagerTest, AnUnknownIndexOrNameLoadsNothing) {
    test::GameRun g("unknown");
    g.start(0);
    g.engine->scenes().load(99);
    g.engine->scenes().loadAdditive("Nowhere");
    g.play().frame();
    EXPECT_EQ(g.scene(), 0);
    EXPECT_TRUE(g.engine->world().find("PlayBtn"));
}

} // namespace
} // namespace pc
