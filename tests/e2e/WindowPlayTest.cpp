#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <thread>

#include "e2e/XSession.h"
#include "platform/backend/sdl/Letterbox.h"
#include "support/RunProgram.h"

namespace pc {
namespace {

bool logSays(const std::filesystem::path& log, const std::string& line) {
    return test::readFile(log).find(line) != std::string::npos;
}

// The real program in a window on a private X display, played with xdotool as a person would:
// the mouse onto the main menu's play button and a click, then the loading screen and the
// selection screen follow. The run ends as a closed window does (SDL turns SIGTERM into the
// same quit event), and the report lists the scenes entered.
TEST(WindowPlayTest, ClickingPlayLeadsThroughLoadingToSelection) {
    if (!test::onPath("Xvfb") || !test::onPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool (scripts/install-deps)";
    test::ScratchDir s("window");
    test::XSession x((s.path / "xvfb.log").string());
    ASSERT_TRUE(x.ok()) << test::readFile(s.path / "xvfb.log");

    const auto data = s.path / "data", report = s.path / "report.json", log = data / "puppy-care.log";
    const pid_t game = test::spawnWith({PUPPY_PROGRAM, "--data-dir", data.string(), "--report", report.string(), "--offline", "--seconds", "120"},
                                       // Mesa and D-Bus keep allocations of their own to the end.
                                       {"DISPLAY=" + x.display(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"},
                                       (s.path / "game.log").string());
    ASSERT_GT(game, 0);
    const std::string window = x.xdotool("search --sync --name 'Puppy Care'");
    ASSERT_FALSE(window.empty()) << test::readFile(s.path / "game.log");

    // The play button's centre, reference pixel (960, 700) of 1920x1280, in the window.
    const Letterbox box = Letterbox::fit(1280, 853, 1280, 853);
    const int px = box.viewX + int(960.0f / 1920 * float(box.viewW)), py = box.viewY + int(700.0f / 1280 * float(box.viewH));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(90);  // generous: a cold art cache on a slow machine
    while (!logSays(log, "scene 14 \"Loading\"") && std::chrono::steady_clock::now() < until) {
        x.xdotool("mousemove --window " + window + " " + std::to_string(px) + " " + std::to_string(py) + " click 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    while (!logSays(log, "scene 1 \"Selection\"") && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));

    ::kill(game, SIGTERM);
    ASSERT_EQ(test::waitFor(game, 20), 0) << test::readFile(s.path / "game.log");
    const auto r = nlohmann::json::parse(test::readFile(report));
    EXPECT_EQ(r["scenes"], nlohmann::json::array({0, 14, 1})) << test::readFile(s.path / "game.log");
    EXPECT_EQ(r["result"], "quit");
}

} // namespace
} // namespace pc
