// Scene files with prefabs and the build order. The input is a scene file, optionally followed by
// prefab files and a build order, each after a line "@@prefab" or "@@order"; prefabs are named
// f0, f1... in the order they come and sit beside the game's own prefabs. A scene that loads is
// awakened and played for a few frames, so its numbers reach physics and drawing.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzFolder.h"
#include "game/Scripts.h"
#include "platform/core/ClassState.h"
#include "platform/core/Log.h"
#include "platform/data/BuildOrder.h"
#include "platform/data/Registry.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/scene/World.h"

#ifndef PUPPY_SOURCE_CONTENT
#define PUPPY_SOURCE_CONTENT ""
#endif

namespace fs = std::filesystem;

namespace {

struct Setup {
    pc::Registry registry;
    std::string scenes;
    Setup() {
        pc::Log::setEcho(false);
        pc::Log::setMinimumLevel(pc::LogLevel::Error);
        pc::registerAllScripts(registry);
        scenes = pc::fuzz::scratchFolder() + "/scenes";
        fs::create_directories(scenes + "/prefabs");
        for (auto& e : fs::directory_iterator(std::string(PUPPY_SOURCE_CONTENT) + "/scenes/prefabs"))
            fs::copy_file(e.path(), scenes + "/prefabs/" + e.path().filename().string(), fs::copy_options::overwrite_existing);
    }
};

// Splits the input at lines "@@prefab" and "@@order".
void split(const std::string& input, std::string& scene, std::vector<std::string>& prefabs, std::string& order) {
    std::string* into = &scene;
    size_t at = 0;
    while (at <= input.size()) {
        size_t end = input.find('\n', at);
        if (end == std::string::npos) end = input.size();
        const std::string line = input.substr(at, end - at);
        if (line == "@@prefab") {
            prefabs.emplace_back();
            into = &prefabs.back();
        } else if (line == "@@order") {
            into = &order;
        } else {
            *into += line;
            *into += '\n';
        }
        at = end + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    std::string scene, order;
    std::vector<std::string> prefabs;
    split(std::string(reinterpret_cast<const char*>(data), size), scene, prefabs, order);
    pc::fuzz::writeFile(setup.scenes + "/scene.json", scene);
    for (size_t i = 0; i < prefabs.size() && i < 4; ++i) pc::fuzz::writeFile(setup.scenes + "/prefabs/f" + std::to_string(i) + ".json", prefabs[i]);
    if (!order.empty()) {
        pc::fuzz::writeFile(setup.scenes + "/build-order.json", order);
        std::vector<pc::SceneEntry> entries;
        std::string error;
        pc::readBuildOrder(setup.scenes + "/build-order.json", entries, error);
    }

    pc::ClassState::resetAll();
    pc::Engine engine(setup.registry);
    pc::attachGameSystems(engine);
    engine.assets().setRoot(PUPPY_SOURCE_CONTENT);
    engine.loader().setScenesFolder(setup.scenes);
    auto result = engine.loader().instantiate(engine.world(), "scene.json", 1);
    if (result.ok) {
        engine.world().awaken(result.roots);
        for (int i = 0; i < 3; ++i) engine.frame(1.0f / 60.0f);
    }
    for (size_t i = 0; i < prefabs.size() && i < 4; ++i) fs::remove(setup.scenes + "/prefabs/f" + std::to_string(i) + ".json");
    return 0;
}
