#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "e2e/WindowRun.h"

namespace pc {
namespace {

// Under Xvfb the only OpenGL is Mesa's software rasteriser (and a machine without a GPU device
// has no other): the window draws with SDL's own software renderer and says so in the log;
// SDL_RENDER_DRIVER, when set, still decides. Either way the run draws its frames and ends by
// itself.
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
        ASSERT_EQ(run.start({"--offline", "--mute", "--frames", "20"}, c.env), "") << c.name;
        ASSERT_EQ(test::waitFor(run.game, 120), 0) << c.name << "\n" << test::readFile(run.gameLog());
        EXPECT_TRUE(run.logSays(c.logged)) << c.name << "\n" << test::readFile(run.data() / "puppy-care.log");
        const auto r = nlohmann::json::parse(test::readFile(run.report()));
        EXPECT_EQ(r["frames"], 20) << c.name;
    }
}

} // namespace
} // namespace pc
