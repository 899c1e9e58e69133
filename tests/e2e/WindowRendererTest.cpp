#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <thread>

#include "e2e/WindowRun.h"

namespace pc {
namespace {

// Under Xvfb the only OpenGL is Mesa's software rasteriser (and a machine without a GPU device
// has no other): the window draws with SDL's own software renderer and says so in the log;
// SDL_RENDER_DRIVER, when set, still decides. Either way the window draws frames until it is
// closed.
TEST(WindowRendererTest, SoftwareOpenGlGivesWayToTheSoftwareRendererUnlessTheDriverIsNamed) {
    if (!test::WindowRun::available()) GTEST_SKIP() << "needs Xvfb and xdotool (scripts/install-deps)";
    const struct {
        const char* name;
        std::vector<std::string> env;
        const char* logged;
    } cases[] = {
        {"software-gl", {}, "drawing with software, vsync ("},
        {"named-driver", {"SDL_RENDER_DRIVER=opengl"}, "drawing with opengl"},
    };
    for (const auto& c : cases) {
        test::WindowRun run(std::string("window-renderer-") + c.name);
        // The screenshot a quarter of a second in says frames were drawn: the scene's line in the
        // log comes before the first frame, and a close then would count none.
        const auto shot = run.scratch.path / "shot.png";
        ASSERT_EQ(run.start({"--offline", "--mute", "--seconds", "120", "--screenshot", shot.string(), "--screenshot-at", "0.25"}, c.env), "")
            << c.name;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(90);   // generous: a cold art cache
        while (!std::filesystem::exists(shot) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_TRUE(run.logSays(c.logged)) << c.name << "\n" << test::readFile(run.data() / "puppy-care.log");
        ::kill(run.game, SIGTERM);   // as a closed window
        ASSERT_EQ(test::waitFor(run.game, 20), 0) << c.name << "\n" << test::readFile(run.gameLog());
        const auto r = nlohmann::json::parse(test::readFile(run.report()));
        EXPECT_GT(r["frames"].get<int>(), 0) << c.name;
        EXPECT_EQ(r["result"], "quit") << c.name;
    }
}

} // namespace
} // namespace pc
