#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <thread>

#include "e2e/WindowRun.h"

namespace pc {
namespace {

// The real program in a window on a private X display, played with xdotool as a person would:
// the mouse onto the main menu's play button and a click, then the loading screen and the
// selection screen follow. The run ends as a closed window does (SDL turns SIGTERM into the
// same quit event), and the report lists the scenes entered.
TEST(WindowPlayTest, ClickingPlayLeadsThroughLoadingToSelection) {
    if (!test::WindowRun::available()) GTEST_SKIP() << "needs Xvfb and xdotool (scripts/install-deps)";
    test::WindowRun run("window");
    ASSERT_EQ(run.start({"--offline", "--seconds", "120"}), "");

    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(90);  // generous: a cold art cache on a slow machine
    while (!run.logSays("scene 14 \"Loading\"") && std::chrono::steady_clock::now() < until) {
        run.click(960, 700);  // the play button's centre
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    while (!run.logSays("scene 1 \"Selection\"") && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));

    ::kill(run.game, SIGTERM);
    ASSERT_EQ(test::waitFor(run.game, 20), 0) << test::readFile(run.gameLog());
    const auto r = nlohmann::json::parse(test::readFile(run.report()));
    EXPECT_EQ(r["scenes"], nlohmann::json::array({0, 14, 1})) << test::readFile(run.gameLog());
    EXPECT_EQ(r["result"], "quit");
}

} // namespace
} // namespace pc
