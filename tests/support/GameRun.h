#pragma once
// The real game content in a test: the build order, a data folder of its own, a driver that
// plays through the pointer, and restart() to simulate a fresh launch over the same folder.
#include <filesystem>
#include <memory>
#include <string>

#include "driver/Driver.h"
#include "game/Scripts.h"
#include "platform/backend/desktop/DesktopDevices.h"
#include "platform/app/Application.h"
#include "platform/app/SettingsStore.h"
#include "platform/core/ClassState.h"
#include "platform/core/Log.h"
#include "platform/data/Assets.h"
#include "platform/data/BuildOrder.h"
#include "platform/data/Registry.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/input/Input.h"
#include "platform/time/FrameClock.h"
#include "platform/tween/TweenRunner.h"

namespace pc::test {

class GameRun {
public:
    explicit GameRun(const std::string& name)
        : dataDir_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dataDir_);
        Log::setEcho(false);
        launch();
    }
    ~GameRun() {
        engine.reset();
        std::filesystem::remove_all(dataDir_);
        Log::setEcho(true);
    }

    // A new process state over the same data folder: class state reset, a new engine.
    void restart() {
        engine.reset();
        launch();
    }

    // Loads a scene directly (as the program's start scene) and runs its first frame.
    void start(int index) {
        engine->scenes().load(index);
        engine->scenes().applyPending();
        driver->frame();
    }

    Driver& play() { return *driver; }
    int scene() const { return engine->scenes().activeIndex(); }
    SceneObject& object(const std::string& name) { return must(engine->world().find(name)); }
    SettingsStore& settings() { return engine->settings(); }
    void seconds(float s) { driver->wait(s); }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    std::unique_ptr<Registry> registry;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Driver> driver;

private:
    void launch() {
        ClassState::resetAll();
        driver.reset();
        registry = std::make_unique<Registry>();
        registerAllScripts(*registry);
        engine = std::make_unique<Engine>(*registry, makeDesktopDevices());
        attachGameSystems(*engine);
        engine->assets().setRoot(PUPPY_SOURCE_CONTENT);
        engine->loader().setScenesFolder(std::string(PUPPY_SOURCE_CONTENT) + "/scenes");
        engine->settings().open(dataDir_.string());
        engine->app().setHeadless(true);
        engine->app().reachability().forceReach(NetworkReach::NotReachable);
        std::vector<SceneEntry> order;
        std::string error;
        if (!readBuildOrder(std::string(PUPPY_SOURCE_CONTENT) + "/scenes/build-order.json", order, error)) throw std::runtime_error(error);
        engine->scenes().setBuildOrder(order);
        driver = std::make_unique<Driver>(*engine, [this] {
            engine->frame(Driver::kFrame);
            return true;
        });
    }

    std::filesystem::path dataDir_;
};

} // namespace pc::test
