#pragma once
// A small engine for tests: the game's registry, a quiet log, fresh class state, and frames of
// 1/60 s. Objects are made in code or loaded from fixture files.
#include <memory>
#include <string>
#include <vector>

#include "game/Scripts.h"
#include "platform/backend/desktop/DesktopDevices.h"
#include "platform/core/ClassState.h"
#include "platform/core/Log.h"
#include "platform/data/Registry.h"
#include "platform/data/SceneLoader.h"
#include "platform/scene/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/time/FrameClock.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenRunner.h"

namespace pc::test {

class TestEngine {
public:
    TestEngine() {
        Log::setEcho(false);
        ClassState::resetAll();
        registerAllScripts(registry);
        engine = std::make_unique<Engine>(registry, makeDesktopDevices());
        attachGameSystems(*engine);
    }
    ~TestEngine() {
        engine.reset();
        Log::setEcho(true);
    }

    World& world() { return engine->world(); }

    // An object of scene handle 1, active and awake.
    SceneObject& spawn(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject& o = world().create(name, 1, parent);
        pendingRoots.push_back(&o);
        return o;
    }
    // Runs onCreate/onEnable for what spawn() made.
    void awaken() {
        std::vector<SceneObject*> roots;
        for (auto* o : pendingRoots)
            if (!o->parent()) roots.push_back(o);
        pendingRoots.clear();
        world().awaken(roots);
    }
    void frames(int n = 1, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine->frame(seconds);
    }
    void seconds(float s) { frames(int(s * 60.0f + 0.5f)); }

    Registry registry;
    std::unique_ptr<Engine> engine;
    std::vector<SceneObject*> pendingRoots;
};

} // namespace pc::test
