// Loading every scene of the build order, beside nlohmann-json parsing the same file's bytes
// from memory, measured in the same run:
//   - first: the first load of the scene in a process (a new engine: its file, prefabs and
//     references read, checked and bound, assets looked up, the objects built and woken);
//   - cached: the scene loaded again in the same engine, replacing the one before it, as a
//     return to a scene does (files parsed before are not read again);
//   - floor: json::parse of the scene file's bytes, already in memory.
// The art cache on disk is warm after the first iteration, as on any machine that has run
// the game once.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "support/GameContent.h"
#include "support/Ratios.h"

namespace pc {
namespace {

using bench::GameContent;

void BM_SceneFirstLoad(benchmark::State& state) {
    const int index = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<GameContent>();
        state.ResumeTiming();
        if (!game->load(index)) state.SkipWithError("scene did not load");
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}

void BM_SceneCachedLoad(benchmark::State& state) {
    const int index = int(state.range(0));
    GameContent game;
    if (!game.load(index)) state.SkipWithError("scene did not load");
    for (auto _ : state)
        if (!game.load(index)) state.SkipWithError("scene did not load");
}

void BM_FloorJsonParse(benchmark::State& state) {
    const int index = int(state.range(0));
    for (auto& e : bench::buildOrder())
        if (e.index == index) {
            std::ifstream in(bench::contentFolder() + "/scenes/" + e.file, std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            const std::string text = bytes.str();
            state.counters["bytes"] = double(text.size());
            for (auto _ : state) {
                auto j = nlohmann::json::parse(text);
                benchmark::DoNotOptimize(j);
            }
            return;
        }
    state.SkipWithError("no such scene");
}

void everyScene(benchmark::internal::Benchmark* b) {
    b->ArgName("scene");
    for (auto& e : bench::buildOrder()) b->Arg(e.index);
    b->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_SceneFirstLoad)->Apply(everyScene)->Iterations(20);
BENCHMARK(BM_SceneCachedLoad)->Apply(everyScene);
BENCHMARK(BM_FloorJsonParse)->Apply(everyScene);

} // namespace
} // namespace pc

int main(int argc, char** argv) {
    return pc::bench::runWithRatios(argc, argv, {{"BM_SceneFirstLoad", "BM_FloorJsonParse"}, {"BM_SceneCachedLoad", "BM_FloorJsonParse"}});
}
