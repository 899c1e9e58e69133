// The whole game as the built-in player plays it, headless, in this process, with the frame
// time of each scene: game logic only, per frame (median and 99th percentile), and the frames
// that load a scene apart (their cost is the load's). A table per scene follows the run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/Autoplayer.h"
#include "driver/Driver.h"
#include "game/Scripts.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/data/Assets.h"
#include "platform/data/BuildOrder.h"
#include "platform/data/Registry.h"
#include "platform/data/SceneLoader.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"

namespace pc {
namespace {

using Clock = std::chrono::steady_clock;

struct SceneTimes {
    // Microseconds per frame; a frame's time goes into one list or the other, so a slow load never
    // shifts the logic percentiles.
    std::vector<double> frameUs, loadUs;
};

// Takes the samples by value because it sorts them, which leaves the caller's list in frame order.
// The rank p * (n - 1) is rounded to the nearest index with no interpolation: four samples at p =
// 0.5 give 1.5 + 0.5 = 2, the upper of the two middle values. An empty list gives 0, as for a
// scene that only has load frames.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// One whole game from a fresh, memory-only store; returns the frame times by scene.
std::map<int, SceneTimes> playWholeGame(std::string& outcome) {
    Log::setEcho(false);
    Registry registry;
    registerAllScripts(registry);
    auto engine = std::make_unique<Engine>(registry);
    attachGameSystems(*engine);
    engine->assets().setRoot(PUPPY_SOURCE_CONTENT);
    engine->loader().setScenesFolder(std::string(PUPPY_SOURCE_CONTENT) + "/scenes");
    engine->app().setHeadless(true);
    engine->app().reachability().forceOffline(true);
    std::vector<SceneEntry> order;
    std::string error;
    readBuildOrder(std::string(PUPPY_SOURCE_CONTENT) + "/scenes/build-order.json", order, error);
    engine->scenes().setBuildOrder(order);
    engine->app().runStartupHooks();
    // Done before the driver exists, so this first load is in neither list.
    engine->scenes().load(0);
    engine->scenes().applyPending();

    // Declared before the driver, whose callback writes into it by reference.
    std::map<int, SceneTimes> times;
    Driver driver(*engine, [&] {
        // Scene and history length are read before the frame runs: a frame that switches scene is
        // charged to the scene it started in, and a changed length afterwards marks it as a load.
        const int scene = engine->scenes().activeIndex();
        const size_t loads = engine->scenes().history().size();
        const auto t0 = Clock::now();
        engine->frame(Driver::kFrame);
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        auto& s = times[scene];
        (engine->scenes().history().size() != loads ? s.loadUs : s.frameUs).push_back(us);
        return true;
    });
    Autoplayer player(*engine, driver, false);
    std::string message;
    // The caller compares this text with "done" exactly; anything else is reported as the error.
    outcome = player.playGame(message) == Autoplayer::Outcome::Done ? "done" : "not done: " + message;
    return times;
}

void BM_WholeGameLogicPerScene(benchmark::State& state) {
    std::map<int, SceneTimes> times;
    std::string outcome;
    for (auto _ : state) times = playWholeGame(outcome);
    // The table is still printed after a game that did not finish, from the frames played until
    // then.
    if (outcome != "done") state.SkipWithError(outcome.c_str());
    std::printf("\n%-6s %8s %12s %12s %12s %10s\n", "scene", "frames", "median (us)", "p99 (us)", "max (us)", "loads");
    size_t frames = 0;
    for (auto& [scene, t] : times) {
        // Frames that load a scene are left out of this total.
        frames += t.frameUs.size();
        std::printf("%-6d %8zu %12.1f %12.1f %12.1f %10zu\n", scene, t.frameUs.size(), percentile(t.frameUs, 0.5),
                    percentile(t.frameUs, 0.99), percentile(t.frameUs, 1.0), t.loadUs.size());
        const std::string key = "scene" + std::to_string(scene);
        state.counters[key + "_p50_us"] = percentile(t.frameUs, 0.5);
        state.counters[key + "_p99_us"] = percentile(t.frameUs, 0.99);
    }
    state.counters["frames"] = double(frames);
}
BENCHMARK(BM_WholeGameLogicPerScene)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pc

BENCHMARK_MAIN();
