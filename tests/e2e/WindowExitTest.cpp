#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <thread>

#include "e2e/WindowRun.h"

namespace pc {
namespace {

// In a real window: holding Escape on the main menu brings up the exit question, and a click on
// its yes button ends the program by itself, with exit code 0 and the result "quit".
TEST(WindowExitTest, HoldingEscapeAsksToLeaveAndYesEndsTheProgram) {
    if (!test::WindowRun::available()) GTEST_SKIP() << "needs Xvfb and xdotool (scripts/install-deps)";
    test::WindowRun run("window-exit");
    ASSERT_EQ(run.start({"--offline", "--seconds", "120"}), "");

    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(90);  // generous: a cold art cache
    while (!run.logSays("scene 0 \"Main Menu\"") && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    run.x.xdotool("windowfocus --sync " + run.window);
    run.x.xdotool("keydown --window " + run.window + " Escape");
    while (!run.logSays("Exit Button Pressed") && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    run.x.xdotool("keyup --window " + run.window + " Escape");
    ASSERT_TRUE(run.logSays("Exit Button Pressed")) << test::readFile(run.gameLog());

    int code = -1;
    while (code == -1 && std::chrono::steady_clock::now() < until) {
        run.click(780, 780);  // the yes button
        code = test::waitFor(run.game, 0.5);
    }
    if (code == -1) {
        ::kill(run.game, SIGKILL);
        test::waitFor(run.game, 5);
    }
    ASSERT_EQ(code, 0) << test::readFile(run.gameLog());
    const auto r = nlohmann::json::parse(test::readFile(run.report()));
    EXPECT_EQ(r["result"], "quit");
    EXPECT_EQ(r["scenes"], nlohmann::json::array({0}));
}

} // namespace
} // namespace pc
