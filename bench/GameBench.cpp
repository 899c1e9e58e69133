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

#include "support/Percentile.h"
#include "support/WholeGame.h"

namespace pc {
namespace {

using bench::percentile;

struct SceneTimes {
    std::vector<double> frameUs, loadUs;
};

// One whole game from a fresh, memory-only store; returns the frame times by scene.
std::map<int, SceneTimes> playWholeGame(std::string& outcome) {
    bench::GameContent game;
    std::map<int, SceneTimes> times;
    outcome = bench::playWholeGame(game, [&](const bench::FrameInfo& f) {
        auto& s = times[f.scene];
        (f.loaded ? s.loadUs : s.frameUs).push_back(f.logicUs);
    });
    return times;
}

void BM_WholeGameLogicPerScene(benchmark::State& state) {
    std::map<int, SceneTimes> times;
    std::string outcome;
    for (auto _ : state) times = playWholeGame(outcome);
    if (outcome != "done") state.SkipWithError(outcome.c_str());
    std::printf("\n%-6s %8s %12s %12s %12s %10s\n", "scene", "frames", "median (us)", "p99 (us)", "max (us)", "loads");
    size_t frames = 0;
    for (auto& [scene, t] : times) {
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
