#include <gtest/gtest.h>

#include <string>

#include "driver/Driver.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"

namespace pc {
namespace {

// The built-in player's moves in the log: a press that lifts where it went down is a tap, one
// that moved on the way is a drag, named by what it went down on; nothing while logging is off.
TEST(DriverMovesLogTest, NamesEachPressAndReleaseAsATapOrADrag) {
    test::TestEngine t;
    SceneObject& cam = t.spawn("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setLocalPosition({0, 0, -10});
    cam.add<Camera>();
    t.spawn("Ball").add<BoxCollider2D>();
    SceneObject& goal = t.spawn("Goal");
    goal.transform().setLocalPosition({3, 0, 0});
    t.awaken();
    Driver driver(*t.engine, [&t] {
        t.engine->frame(Driver::kFrame);
        return true;
    });
    Log::setMinimumLevel(LogLevel::Debug);
    test::LogCapture log;
    ASSERT_EQ(driver.tap("Ball"), "");   // logging off
    driver.logMoves(true);
    ASSERT_EQ(driver.tap("Ball"), "");
    ASSERT_EQ(driver.drag("Ball", "Goal", 0.2f), "");
    ASSERT_EQ(driver.rub("Ball", "Goal", 0.5f), "");
    ASSERT_EQ(driver.pressAt({100, 100}), "");
    ASSERT_EQ(driver.release(), "");
    ASSERT_EQ(driver.pressAt({100, 100}, "Somewhere"), "");
    ASSERT_EQ(driver.release(), "");
    driver.logMoves(false);
    ASSERT_EQ(driver.drag("Ball", "Goal", 0.2f), "");
    Log::setMinimumLevel(LogLevel::Info);
    std::vector<std::string> moves;
    for (auto& l : log.lines())
        if (l.level == LogLevel::Debug && l.text.rfind("player ", 0) == 0) moves.push_back(l.text);
    EXPECT_EQ(moves, (std::vector<std::string>{"player tap Ball", "player drag Ball", "player drag Ball", "player tap at 100 100",
                                                "player tap Somewhere"}));
}

} // namespace
} // namespace pc
