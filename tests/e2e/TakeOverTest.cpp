#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "autoplay/Autoplayer.h"
#include "flow/SceneChange.h"
#include "support/GameRun.h"
#include "support/RunProgram.h"

namespace pc {
namespace {

// The built-in player takes over while a child holds the home button down: the player's first
// press lifts that finger, the home button answers, and the scene unloads under whatever move
// the player has begun. The player must end that move and go on in the scene that follows,
// never touching what the old scene held. Every activity is open and the home button is on.
// Run under the sanitizers in CI, where a freed object read is a failure: every whole second of
// the three scenes, each a fresh game state (the whole sweep takes seconds even there).
constexpr int kLastSecond = 40;
constexpr int kMaxScenes = 8;   // scene changes allowed from the take-over to the selection screen

struct TakeOver {
    int scene;
    int second;   // game seconds the player plays before the button is held
};
void PrintTo(const TakeOver& t, std::ostream* os) { *os << "scene " << t.scene << " at " << t.second << " s"; }

class TakeOverTest : public ::testing::TestWithParam<TakeOver> {};

TEST_P(TakeOverTest, WithTheHomeButtonHeldThePlayerGoesOnInTheNextScene) {
    const TakeOver c = GetParam();
    test::GameRun g("take-over-" + std::to_string(c.scene) + "-" + std::to_string(c.second));
    for (int i = 1; i <= 6; ++i) g.settings().setInt("Button" + std::to_string(i), 1);
    g.settings().setInt("ParentsHome", 1);
    g.start(c.scene);
    Autoplayer player(*g.engine, g.play(), false);
    std::string message;
    if (c.second > 0) player.playScene(float(c.second), message);
    // Held only where it shows: the scene may be finished by now.
    const bool held = g.play().press("HomeBtn").empty();

    // From the take-over the player reaches the selection screen (through the loading screen),
    // each scene it plays ending in a change of scene, never in a crash or a give-up.
    std::vector<int> road{g.scene()};
    for (int changes = 0; g.scene() != 1; ++changes) {
        ASSERT_LT(changes, kMaxScenes) << "no selection screen after scenes " << testing::PrintToString(road);
        const Autoplayer::Outcome outcome = player.playScene(0, message);
        ASSERT_EQ(outcome, Autoplayer::Outcome::SceneChanged)
            << "in scene " << road.back() << " (home button held: " << held << "): " << message;
        road.push_back(g.scene());
    }
    if (held) {
        // The held button took the child home: through the loading screen, never finishing the activity.
        EXPECT_EQ(road.at(1), kLoadingScene) << testing::PrintToString(road);
    }
}

std::vector<TakeOver> sweep() {
    std::vector<TakeOver> out;
    for (int scene : {4, 6, 8})
        for (int second = 0; second <= kLastSecond; ++second) out.push_back({scene, second});
    return out;
}

INSTANTIATE_TEST_SUITE_P(HomeButtonHeld, TakeOverTest, ::testing::ValuesIn(sweep()), [](const ::testing::TestParamInfo<TakeOver>& i) {
    return "Scene" + std::to_string(i.param.scene) + "At" + std::to_string(i.param.second) + "s";
});

// Runs of the program found to read freed memory once: a script holds a press, the built-in
// player takes over and the scene unloads (or an object goes) under its move.
struct Reproducer {
    const char* name;
    int scene;
    int seed;
    bool homeButton;
    const char* script;
};
void PrintTo(const Reproducer& r, std::ostream* os) { *os << r.name; }

class TakeOverRunTest : public ::testing::TestWithParam<Reproducer> {};

TEST_P(TakeOverRunTest, TheRunEndsDoneInTheNextScene) {
    const Reproducer& r = GetParam();
    test::ScratchDir s(std::string("take-over-") + r.name);
    nlohmann::json stored = nlohmann::json::object();
    for (int i = 1; i <= 6; ++i) stored["Button" + std::to_string(i)] = 1;
    if (r.homeButton) stored["ParentsHome"] = 1;
    auto [run, report] =
        test::runScriptText(s, r.script, "--log-level error --scene " + std::to_string(r.scene) + " --seed " + std::to_string(r.seed), stored.dump());
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(report["result"], "done") << report["message"];
    const auto& scenes = report["scenes"];
    ASSERT_GE(scenes.size(), 2u) << scenes;
    EXPECT_EQ(scenes[0], r.scene);
    EXPECT_EQ(scenes[1], kLoadingScene) << scenes;
}

INSTANTIATE_TEST_SUITE_P(
    FoundOnce, TakeOverRunTest,
    ::testing::Values(Reproducer{"CleaningAPickerHeld", 6, 1, true, "tap PickerBtn\npress HomeBtn\nautoplay\n"},
                      Reproducer{"RepairSixSeconds", 8, 7, true, "? autoplay 6\n? press HomeBtn\nautoplay\n"},
                      Reproducer{"NailCareSevenSeconds", 4, 8, true, "? autoplay 7\n? press HomeBtn\nautoplay\n"},
                      Reproducer{"SpaDryerHeld", 3, 1, false, "autoplay 12\npress dryer\nautoplay\n"}),
    [](const ::testing::TestParamInfo<Reproducer>& i) { return std::string(i.param.name); });

} // namespace
} // namespace pc
