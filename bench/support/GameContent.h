#pragma once
// The game's real content in an engine of its own, as the program sets it up (game systems,
// content folder, build order, offline), for benchmarks that load and draw real scenes.
#include <memory>
#include <string>
#include <vector>

#include "game/Scripts.h"
#include "platform/backend/desktop/DesktopDevices.h"
#include "platform/app/Application.h"
#include "platform/core/ClassState.h"
#include "platform/core/Log.h"
#include "platform/data/Assets.h"
#include "platform/data/BuildOrder.h"
#include "platform/data/Registry.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"

namespace pc::bench {

inline std::string contentFolder() { return PUPPY_SOURCE_CONTENT; }

inline std::vector<SceneEntry> buildOrder() {
    std::vector<SceneEntry> order;
    std::string error;
    readBuildOrder(contentFolder() + "/scenes/build-order.json", order, error);
    return order;
}

struct GameContent {
    Registry registry;
    std::unique_ptr<Engine> engine;
    GameContent() {
        // Scripts' class-wide state starts as in a new process, so a second engine in one run
        // finds nothing the first one left.
        ClassState::resetAll();
        Log::setEcho(false);
        registerAllScripts(registry);
        engine = std::make_unique<Engine>(registry, makeDesktopDevices());
        attachGameSystems(*engine);
        engine->assets().setRoot(contentFolder());
        engine->loader().setScenesFolder(contentFolder() + "/scenes");
        engine->app().reachability().forceOffline(true);
        engine->scenes().setBuildOrder(buildOrder());
    }
    // Loads a scene of the build order now, as the end of a frame does; false if it failed.
    bool load(int index) {
        engine->scenes().load(index);
        return engine->scenes().applyPending();
    }
};

} // namespace pc::bench
