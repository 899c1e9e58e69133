// One frame of game logic through the engine beside a floor that does the same work written
// plainly, measured in the same run. Both have N objects in parent chains of depth 3, each with
// a script that reads its world position every frame; M endless out-quad tweens of world
// positions (a write through the parent's inverse that marks the subtree for recomputing);
// ten delayed calls that fire every 0.1 s and schedule themselves again; five timed sequences
// that wait 0.05 s at a time. The engine does this through its world, scheduler and tween
// runner; the floor through plain heap nodes with a virtual update, a cached world transform,
// a list of due times with callbacks and a list of coroutines with wake-up times.
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/Scripts.h"
#include "platform/core/Log.h"
#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/scene/World.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenRunner.h"
#include "support/Ratios.h"

namespace pc {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kTimers = 10, kSequences = 5;
constexpr float kTimerPeriod = 0.1f, kSequenceWait = 0.05f;

Vec3 startOf(int i) { return {float(i % 7), float(i % 5), 0}; }
float durationOf(int i) { return 0.5f + float(i % 10) * 0.1f; }
// Objects in chains of depth 3: a root, its child and its grandchild.
int parentOf(int i) { return i % 3 == 0 ? -1 : i - 1; }

// A script that does a little per frame, as game scripts do.
class Worker : public Behaviour {
public:
    float sum = 0;
    long ticks = 0, wakes = 0;
    void Tick() {
        ++ticks;
        callLater("Tick", kTimerPeriod);
    }
    void onUpdate() override { sum += transform().position().x; }
    Sequence pace() {
        for (;;) {
            ++wakes;
            co_await wait(kSequenceWait);
        }
    }
    static void describe(ClassInfo<Worker>& c) { c.op("Tick", &Worker::Tick); }
};

void BM_EngineFrame(benchmark::State& state) {
    const int objects = int(state.range(0)), tweens = int(state.range(1));
    Log::setEcho(false);
    Registry registry;
    registerAllScripts(registry);
    registry.add<Worker>("Worker");
    Engine engine(registry);
    World& w = engine.world();
    std::vector<SceneObject*> all, roots;
    std::vector<Worker*> workers;
    for (int i = 0; i < objects; ++i) {
        SceneObject* parent = parentOf(i) < 0 ? nullptr : all[size_t(parentOf(i))];
        std::string name = "o";
        name += std::to_string(i);
        SceneObject& o = w.create(std::move(name), 1, parent);
        o.transform().setLocalPosition(startOf(i));
        workers.push_back(&o.add<Worker>());
        all.push_back(&o);
        if (!parent) roots.push_back(&o);
    }
    w.awaken(roots);
    engine.frame(kFrame);
    for (int i = 0; i < tweens; ++i) engine.tweens().move(*all[size_t(i % objects)], {5, 5, 0}, durationOf(i)).loops(-1);
    for (int i = 0; i < kTimers; ++i) workers[size_t(i)]->Tick();
    for (int i = 0; i < kSequences; ++i) engine.scheduler().start(*workers[size_t(i)], workers[size_t(i)]->pace(), "pace");
    for (auto _ : state) engine.frame(kFrame);
    long ticks = 0, wakes = 0;
    for (auto* k : workers) ticks += k->ticks, wakes += k->wakes;
    state.counters["tweens"] = double(engine.tweens().count());
    state.counters["calls/frame"] = double(ticks + wakes) / double(state.iterations());
    state.SetItemsProcessed(int64_t(state.iterations()) * (objects + tweens));
}

// The floor's scene graph: a node caches its local-to-world map (2D rotation and scale, z apart)
// and recomputes it after it or an ancestor moved; a world-position write goes through the
// parent's inverse and marks the subtree.
struct PlainNode {
    struct Map {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
    };
    virtual ~PlainNode() = default;
    virtual void update() { sum += world().tx; }

    const Map& world() {
        if (dirty) {
            const Map l{scale.x, 0, 0, scale.y, local.x, local.y, local.z};
            if (!parent) {
                cached = l;
            } else {
                const Map& p = parent->world();
                cached = {p.a * l.a + p.c * l.b, p.b * l.a + p.d * l.b, p.a * l.c + p.c * l.d, p.b * l.c + p.d * l.d,
                          p.a * l.tx + p.c * l.ty + p.tx, p.b * l.tx + p.d * l.ty + p.ty, l.tz + p.tz};
            }
            dirty = false;
        }
        return cached;
    }
    void markDirty() {
        if (dirty) return;
        dirty = true;
        for (PlainNode* k : children) k->markDirty();
    }
    void setWorldPosition(Vec3 p) {
        if (parent) {
            const Map& m = parent->world();
            const float x = p.x - m.tx, y = p.y - m.ty, det = m.a * m.d - m.b * m.c;
            local = {(m.d * x - m.c * y) / det, (-m.b * x + m.a * y) / det, p.z - m.tz};
        } else {
            local = p;
        }
        markDirty();
    }

    PlainNode* parent = nullptr;
    std::vector<PlainNode*> children;
    Vec3 local{}, scale{1, 1, 1};
    Map cached;
    bool dirty = true;
    float sum = 0;
};

struct PlainTween {
    PlainNode* target;
    Vec3 from, to;
    float duration, elapsed = 0;
    bool started = false;
};

struct PlainTimer {
    double due;
    std::function<void()> call;
};

void BM_FloorFrame(benchmark::State& state) {
    const int objects = int(state.range(0)), count = int(state.range(1));
    std::vector<std::unique_ptr<PlainNode>> nodes;
    for (int i = 0; i < objects; ++i) {
        nodes.push_back(std::make_unique<PlainNode>());
        nodes.back()->local = startOf(i);
        if (parentOf(i) >= 0) {
            nodes.back()->parent = nodes[size_t(parentOf(i))].get();
            nodes.back()->parent->children.push_back(nodes.back().get());
        }
    }
    std::vector<PlainTween> tweens;
    for (int i = 0; i < count; ++i) tweens.push_back({nodes[size_t(i % objects)].get(), {}, {5, 5, 0}, durationOf(i)});
    double now = 0;
    long ticks = 0, wakes = 0;
    std::vector<PlainTimer> timers;
    std::function<void()> tick = [&] {
        ++ticks;
        timers.push_back({now + kTimerPeriod, tick});
    };
    for (int i = 0; i < kTimers; ++i) tick();
    struct Sleeper {
        Sequence body;
        double wakeAt;
    };
    std::vector<Sleeper> sleepers;
    auto pace = [&wakes]() -> Sequence {
        for (;;) {
            ++wakes;
            co_await wait(kSequenceWait);
        }
    };
    for (int i = 0; i < kSequences; ++i) {
        Sequence s = pace();
        const float first = s.resume();
        sleepers.push_back({std::move(s), now + first});
    }
    ticks = 0, wakes = 0;
    std::vector<PlainTimer> due;
    for (auto _ : state) {
        now += kFrame;
        for (size_t i = 0; i < timers.size();) {
            if (timers[i].due <= now) {
                due.push_back(std::move(timers[i]));
                timers[i] = std::move(timers.back());
                timers.pop_back();
            } else {
                ++i;
            }
        }
        for (auto& t : due) t.call();
        due.clear();
        for (auto& s : sleepers)
            if (s.wakeAt <= now) s.wakeAt = now + s.body.resume();
        for (auto& t : tweens) {
            if (!t.started) {
                t.started = true;
                const auto& m = t.target->world();
                t.from = {m.tx, m.ty, m.tz};
            }
            t.elapsed += kFrame;
            if (t.elapsed >= t.duration) t.elapsed = std::fmod(t.elapsed, t.duration);
            const float u = t.elapsed / t.duration, e = -u * (u - 2);
            t.target->setWorldPosition(t.from + (t.to - t.from) * e);
        }
        for (auto& n : nodes) n->update();
        benchmark::DoNotOptimize(nodes.front()->sum);
    }
    state.counters["calls/frame"] = double(ticks + wakes) / double(state.iterations());
    state.SetItemsProcessed(int64_t(state.iterations()) * (objects + count));
}

// 150 objects with a few tweens and with a thousand; then objects and tweens together at 150,
// 1,500 and 15,000 for the slope.
void sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"objects", "tweens"});
    b->Args({150, 20})->Args({150, 1000});
    for (int n : {150, 1500, 15000}) b->Args({n, n});
}
BENCHMARK(BM_EngineFrame)->Apply(sizes);
BENCHMARK(BM_FloorFrame)->Apply(sizes);

} // namespace
} // namespace pc

int main(int argc, char** argv) { return pc::bench::runWithRatios(argc, argv, {{"BM_EngineFrame", "BM_FloorFrame"}}); }
