/*
 * Plays the tool bench scene through simulated pointer gestures, in process for the fixture tests
 * and once as a separate headless program fed a script. The fixture loads the scene and gives the
 * driver a callback that steps the engine by one frame, so gestures and checks work on the same
 * engine. An empty string from a driver call counts as success. Results are read from scene
 * objects, the played sounds and the scene history, or from the program's exit code and error
 * output.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/Driver.h"
#include "flow/sounding.h"
#include "platform/data/Assets.h"
#include "platform/render/SpriteRenderer.h"
#include "support/RunProgram.h"
#include "support/TestEngine.h"
#include "tools/dryerDrag.h"

namespace pc {
namespace {

// Notes the dryer's contact step at the moment its object is activated.
class ShownAt : public Behaviour {
public:
    // Has to be set before the object is activated, because onEnable dereferences it.
    DragTool* tool = nullptr;
    std::vector<int> steps;
    void onEnable() override { steps.push_back(tool->contactSteps()); }
};

// The tool bench scene, played only through the pointer by object name.
class ToolSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.engine->assets().setRoot(PUPPY_SOURCE_CONTENT);
        t.engine->loader().setScenesFolder(std::string(PUPPY_SOURCE_CONTENT) + "/scenes");
        t.engine->scenes().loadFile("tool-scene.json");
        // The load is only pending until this call applies it, so it must come before the wait and
        // any lookup by name.
        ASSERT_TRUE(t.engine->scenes().applyPending());
        ASSERT_EQ(driver.wait(0.2f), "");
    }
    SceneObject& find(const char* name) { return must(t.world().find(name)); }
    // A failed ASSERT returns from this helper only, so the calling test carries on with its next
    // line.
    void ok(const std::string& result) { ASSERT_EQ(result, ""); }

    // Declared before the driver, whose initializer dereferences the engine; members are built in
    // declaration order.
    test::TestEngine t;
    Driver driver{*t.engine, [this] {
                      t.engine->frame(Driver::kFrame);
                      return true;
                  }};
};

TEST_F(ToolSceneTest, RubbingTheDryerShowsTheNextButtonOnTheStepAfter288) {
    SceneObject* next = t.world().findAny("NextBtn");
    ASSERT_NE(next, nullptr);
    ShownAt& probe = next->add<ShownAt>();
    probe.tool = &find("Dryer").get<dryerDrag>();
    ok(driver.rub("Dryer", "Puppy", 12));
    // Stops the test here if the button was never activated, since front() on an empty vector is
    // undefined.
    ASSERT_FALSE(probe.steps.empty());
    EXPECT_EQ(probe.steps.front(), 289);
    SceneObject& wet = *t.world().findAny("WetDrops");
    // Strictly below zero: a drop whose alpha stopped at exactly 0 would fail.
    for (int i = 0; i < wet.childCount(); ++i) EXPECT_LT(wet.child(i).get<SpriteRenderer>().color.a, 0.0f);
    ok(driver.tap("NextBtn"));
    EXPECT_FALSE(next->activeSelf());
    EXPECT_EQ(sounding::played(), std::vector<int>{1});
}

TEST_F(ToolSceneTest, TheSoapLocksOnThePuppyAndItsChainEndsInACheer) {
    ok(driver.drag("Soap", "Puppy", 0.5f));
    ok(driver.wait(3.0f));
    EXPECT_EQ(sounding::played(), std::vector<int>{1});
    EXPECT_LT(find("Soap").transform().position().x, -7.5f);  // parked off screen
}

TEST_F(ToolSceneTest, TheCheerPlaysItsTenVariantsInOrderAcrossAReload) {
    for (int i = 0; i < 5; ++i) ok(driver.tap("CheerBtn"));
    SceneObject* music = &find("Music");
    ok(driver.tap("ReloadBtn"));
    ok(driver.wait(0.3f));
    for (int i = 0; i < 5; ++i) ok(driver.tap("CheerBtn"));
    // Five taps on each side of the reload: a counter reset by it would give 1 to 5 twice.
    EXPECT_EQ(sounding::played(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(&find("Music"), music);
    int musics = 0;
    // Each match adds 1; objects already marked for destruction are left out of the count.
    for (auto& o : t.world().objects()) musics += o->name() == "Music" && !o->destroying();
    EXPECT_EQ(musics, 1);
    EXPECT_EQ(t.engine->scenes().history(), (std::vector<int>{-1, -1}));
}

TEST(ToolSceneProgram, AHeadlessScriptedRubNamesTheStepInTheDebugLog) {
    test::ScratchDir dir("tool-scene");
    {
        // The inner scope closes the stream, which flushes the script to disk before the program
        // starts.
        std::ofstream s(dir.path / "rub.txt");
        s << "wait 0.5\nrub Comb Puppy 12\nuntil NextBtn 2\n";
    }
    const auto r = test::runProgram("--headless --scene '" + std::string(PUPPY_SOURCE_CONTENT) +
                                        "/scenes/tool-scene.json' --script '" + (dir.path / "rub.txt").string() +
                                        "' --data-dir '" + dir.str() + "/data' --log-level debug --report '" + dir.str() +
                                        "/r.json'",
                                    dir.path / "out");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("CombingDrag \"Comb\": bar full at contact step 288"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("next button \"NextBtn\" shown at contact step 289"), std::string::npos) << r.err;
}

} // namespace
} // namespace pc
