// One physics step with 50 moving trigger colliders over 5 targets: the engine's physics
// world (taking the colliders from its list, moving stand-ins, stepping Box2D, delivering
// contacts to scripts) beside the same step written against Box2D alone (the same bodies,
// moved by hand, touching contacts counted after the step), measured in the same run.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <vector>

#include "game/Scripts.h"
#include "platform/core/Log.h"
#include "platform/data/Registry.h"
#include "platform/physics/Collider2D.h"
#include "platform/engine/AttachPhysics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/scene/World.h"
#include "support/Ratios.h"

namespace pc {
namespace {

constexpr float kStep = 1.0f / 50.0f;
constexpr int kTargets = 5;
constexpr int kMovers = 50;

// Where target t and mover m stand at step n: movers sweep across their target and beyond.
Vec2 targetAt(int t) { return {-6.0f + 3.0f * float(t), 0}; }
Vec2 moverAt(int m, int n) {
    const Vec2 c = targetAt(m % kTargets);
    const float phase = 0.37f * float(m) + 0.05f * float(n);
    return {c.x + 1.6f * std::sin(phase), c.y - 1.2f + 0.25f * float(m / kTargets)};
}

// Counts what a tool script would react to.
class Counter : public Behaviour {
public:
    long stays = 0, begins = 0, ends = 0;
    void onTriggerBegin(SceneObject&) override { ++begins; }
    void onTriggerStay(SceneObject&) override { ++stays; }
    void onTriggerEnd(SceneObject&) override { ++ends; }
};

void BM_StepEngine(benchmark::State& state) {
    Log::setEcho(false);
    Registry registry;
    registerAllScripts(registry);
    Engine engine(registry);
    PhysicsWorld& physics = attachPhysics(engine);
    std::vector<SceneObject*> roots, movers;
    std::vector<Counter*> counters;
    for (int t = 0; t < kTargets; ++t) {
        SceneObject& o = engine.world().create("target" + std::to_string(t), 1);
        const Vec2 p = targetAt(t);
        o.transform().setLocalPosition({p.x, p.y, 0});
        o.add<BoxCollider2D>().size = {1.5f, 1.5f};
        roots.push_back(&o);
    }
    for (int m = 0; m < kMovers; ++m) {
        SceneObject& o = engine.world().create("tool" + std::to_string(m), 1);
        auto& c = o.add<BoxCollider2D>();
        c.size = {0.5f, 0.5f};
        c.isTrigger = true;
        counters.push_back(&o.add<Counter>());
        roots.push_back(&o);
        movers.push_back(&o);
    }
    engine.world().awaken(roots);
    int n = 0;
    for (auto _ : state) {
        for (int m = 0; m < kMovers; ++m) {
            const Vec2 p = moverAt(m, n);
            movers[size_t(m)]->transform().setLocalPosition({p.x, p.y, 0});
        }
        physics.fixedStep(kStep);
        ++n;
    }
    long stays = 0;
    for (auto* c : counters) stays += c->stays;
    state.counters["stays/step"] = double(stays) / double(n);
}

class Listener : public b2ContactListener {
public:
    std::vector<b2Contact*> begun, ended;
    void BeginContact(b2Contact* c) override { begun.push_back(c); }
    void EndContact(b2Contact* c) override { ended.push_back(c); }
    void PreSolve(b2Contact* c, const b2Manifold*) override { c->SetEnabled(false); }
};

// The same bodies as the engine makes for these colliders, moved and stepped by hand; the
// touching trigger contacts are counted after each step, as the engine delivers them.
void BM_StepBox2DAlone(benchmark::State& state) {
    b2World world(b2Vec2(0, -9.81f));
    Listener listener;
    world.SetContactListener(&listener);
    std::vector<long> stays(kTargets + kMovers, 0);
    auto makeBody = [&](Vec2 p, float half, bool sensor, uintptr_t id) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(p.x, p.y);
        def.allowSleep = false;
        def.fixedRotation = true;
        def.gravityScale = 0;
        def.userData.pointer = id;
        b2Body* b = world.CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(half, half);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.isSensor = sensor;
        fd.userData.pointer = id;
        b->CreateFixture(&fd);
        b2MassData m{1e6f, b2Vec2(0, 0), 1e6f};
        b->SetMassData(&m);
        return b;
    };
    for (int t = 0; t < kTargets; ++t) makeBody(targetAt(t), 0.75f, false, uintptr_t(t));
    std::vector<b2Body*> movers;
    for (int m = 0; m < kMovers; ++m) movers.push_back(makeBody(moverAt(m, 0), 0.25f, true, uintptr_t(kTargets + m)));
    int n = 0;
    for (auto _ : state) {
        for (int m = 0; m < kMovers; ++m) {
            const Vec2 p = moverAt(m, n);
            movers[size_t(m)]->SetTransform(b2Vec2(p.x, p.y), 0);
            movers[size_t(m)]->SetLinearVelocity(b2Vec2(0, 0));
        }
        listener.begun.clear();
        listener.ended.clear();
        world.Step(kStep, 8, 3);
        for (b2Contact* c = world.GetContactList(); c; c = c->GetNext())
            if (c->IsTouching()) {
                ++stays[c->GetFixtureA()->GetUserData().pointer];
                ++stays[c->GetFixtureB()->GetUserData().pointer];
            }
        benchmark::DoNotOptimize(listener.begun.data());
        ++n;
    }
    long moverStays = 0;
    for (int m = 0; m < kMovers; ++m) moverStays += stays[size_t(kTargets + m)];
    state.counters["stays/step"] = double(moverStays) / double(n);
}

BENCHMARK(BM_StepBox2DAlone);
BENCHMARK(BM_StepEngine);

} // namespace
} // namespace pc

int main(int argc, char** argv) { return pc::bench::runWithRatios(argc, argv, {{"BM_StepEngine", "BM_StepBox2DAlone"}}); }
