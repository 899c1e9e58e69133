// Frame cost of the engine alone, and scene parsing, each beside a floor measured in the same
// run: what the same work costs written plainly, without the engine.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "game/Scripts.h"
#include "platform/core/Log.h"
#include "platform/data/Assets.h"
#include "platform/data/Registry.h"
#include "platform/data/SceneLoader.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/World.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenRunner.h"

namespace pc {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A script that does a little per frame, as game scripts do.
class Worker : public Behaviour {
public:
    float sum = 0;
    void Tick() { callLater("Tick", 1000.0f); }
    void onUpdate() override { sum += transform().position().x; }
    Sequence idle() {
        for (;;) co_await wait(1000.0f);
    }
    static void describe(ClassInfo<Worker>& c) { c.op("Tick", &Worker::Tick); }
};

struct EngineScene {
    Registry registry;
    std::unique_ptr<Engine> engine;
    EngineScene(int tweens) {
        Log::setEcho(false);
        registerAllScripts(registry);
        registry.add<Worker>("Worker");
        engine = std::make_unique<Engine>(registry);
        World& w = engine->world();
        std::vector<SceneObject*> roots;
        std::vector<Worker*> workers;
        for (int i = 0; i < 150; ++i) {
            // Chains of depth 3: a root, its child, and a grandchild.
            SceneObject* parent = (i % 3 == 0) ? nullptr : w.objects()[size_t(i - 1)].get();
            std::string name = "o";
            name += std::to_string(i);
            SceneObject& o = w.create(name, 1, parent);
            o.transform().setLocalPosition({float(i % 7), float(i % 5), 0});
            workers.push_back(&o.add<Worker>());
            if (!parent) roots.push_back(&o);
        }
        w.awaken(roots);
        engine->frame(kFrame);
        for (int i = 0; i < tweens; ++i)
            engine->tweens().move(*w.objects()[size_t(i % 150)], {5, 5, 0}, 0.5f + float(i % 10) * 0.1f).loops(-1);
        for (int i = 0; i < 10; ++i) workers[size_t(i)]->Tick();
        for (int i = 0; i < 5; ++i) engine->scheduler().start(*workers[size_t(i)], workers[size_t(i)]->idle(), "idle");
    }
};

void BM_EngineFrame(benchmark::State& state) {
    EngineScene s(int(state.range(0)));
    for (auto _ : state) s.engine->frame(kFrame);
    state.counters["tweens"] = double(s.engine->tweens().count());
}
BENCHMARK(BM_EngineFrame)->Arg(20)->Arg(1000);

// The floor: plain heap objects with a virtual update, a transform composed up a parent chain
// of depth 3, and out-quad tweens with completion callbacks.
struct PlainNode {
    virtual ~PlainNode() = default;
    virtual void update() { sum += world().x; }
    // Position, z rotation and scale composed up the chain, as a 2D scene graph does.
    Vec3 world() const {
        Vec3 p = local;
        for (const PlainNode* n = parent; n; n = n->parent) {
            Vec3 q{p.x * n->scale.x, p.y * n->scale.y, p.z * n->scale.z};
            if (n->rotation != 0) {
                const float r = n->rotation * 0.0174532925f, c = std::cos(r), s = std::sin(r);
                q = {q.x * c - q.y * s, q.x * s + q.y * c, q.z};
            }
            p = q + n->local;
        }
        return p;
    }
    PlainNode* parent = nullptr;
    Vec3 local{}, scale{1, 1, 1};
    float rotation = 0, sum = 0;
};
struct PlainTween {
    PlainNode* target;
    float from, to, duration, elapsed = 0;
    std::function<void()> done;
};

void BM_FloorFrame(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainNode>> nodes;
    for (int i = 0; i < 150; ++i) {
        nodes.push_back(std::make_unique<PlainNode>());
        nodes.back()->local = {float(i % 7), float(i % 5), 0};
        if (i % 3) nodes.back()->parent = nodes[size_t(i - 1)].get();
    }
    std::vector<PlainTween> tweens;
    int completions = 0;
    for (int i = 0; i < state.range(0); ++i)
        tweens.push_back({nodes[size_t(i % 150)].get(), 0, 5, 0.5f + float(i % 10) * 0.1f, 0, [&] { ++completions; }});
    for (auto _ : state) {
        for (auto& t : tweens) {
            t.elapsed += kFrame;
            if (t.elapsed >= t.duration) {
                t.elapsed = std::fmod(t.elapsed, t.duration);
                t.done();
            }
            const float u = t.elapsed / t.duration;
            const float e = -u * (u - 2);
            t.target->local = {t.from + (t.to - t.from) * e, t.from + (t.to - t.from) * e, 0};
        }
        for (auto& n : nodes) n->update();
        benchmark::DoNotOptimize(nodes.front()->sum);
    }
    benchmark::DoNotOptimize(completions);
}
BENCHMARK(BM_FloorFrame)->Arg(20)->Arg(1000);

// A 150-object scene file like the game's: sprites, colliders, a few references.
std::string sceneFile() {
    static const std::string path = [] {
        nlohmann::json objects = nlohmann::json::array();
        for (int i = 0; i < 150; ++i) {
            std::string name = "o";
            name += std::to_string(i);
            nlohmann::json o = {{"name", name},
                                {"position", {i % 7, i % 5, 0}},
                                {"components", {{{"type", "SpriteRenderer"}, {"sortingOrder", i}, {"color", {1, 1, 1, 0.5}}},
                                                {{"type", "BoxCollider2D"}, {"size", {1.5, 1.5}}, {"isTrigger", true}}}}};
            if (i % 10 == 0) o["components"].push_back({{"type", "Button"}, {"onClick", nlohmann::json::array()}});
            objects.push_back(o);
        }
        const auto p = std::filesystem::temp_directory_path() / "bench-scene-150.json";
        std::ofstream(p) << nlohmann::json({{"name", "Bench"}, {"objects", objects}}).dump(2);
        return p.string();
    }();
    return path;
}

void BM_SceneParseAndInstantiate(benchmark::State& state) {
    Log::setEcho(false);
    Registry registry;
    registerAllScripts(registry);
    Engine engine(registry);
    const std::string file = sceneFile();
    for (auto _ : state) {
        SceneLoader loader(registry, engine.assets());  // a new loader: no parse cache
        auto r = loader.instantiate(engine.world(), file, 3);
        if (!r.ok) state.SkipWithError("scene did not load");
        engine.world().destroyScene(3);
    }
}
BENCHMARK(BM_SceneParseAndInstantiate);

void BM_FloorSceneParse(benchmark::State& state) {
    const std::string file = sceneFile();
    for (auto _ : state) {
        std::ifstream in(file);
        auto j = nlohmann::json::parse(in);
        benchmark::DoNotOptimize(j);
    }
}
BENCHMARK(BM_FloorSceneParse);

} // namespace
} // namespace pc

BENCHMARK_MAIN();
