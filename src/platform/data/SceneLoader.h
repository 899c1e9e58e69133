#pragma once
// Reads scene files and builds their objects. Loading is in two phases: every object is
// created and its plain fields set, then object and component references and click bindings
// are resolved. Every error is collected with file, object path, component and field, so a
// broken file is refused whole with messages that say where and what. Files are parsed once
// and cached. Prefab instances ({"prefab": "puppy"}) are expanded before building.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/SceneSource.h"

namespace pc {

class World;
class Registry;
class AssetCatalogue;
class SceneObject;
struct SceneEntry;

class SceneLoader : public SceneSource {
public:
    SceneLoader(Registry& registry, AssetCatalogue& assets);
    ~SceneLoader() override;

    // The folder scene files and prefabs/ are found in.
    void setScenesFolder(std::string folder) { folder_ = std::move(folder); }
    const std::string& scenesFolder() const { return folder_; }

    // SceneSource: builds a scene file, or a copy of an object this loader built.
    Result instantiate(World& world, const std::string& file, int sceneHandle) override;
    SceneObject* copyOf(World& world, const SceneObject& original) override;
    // Builds and discards: the errors a load of the file would give. With `order`, also each
    // scene its classes can load that the build order lacks (SceneTargets.h).
    std::vector<std::string> validate(World& world, const std::string& file, const std::vector<SceneEntry>* order = nullptr);
    // Every file the loader and its asset catalogue have read so far (absolute paths, sorted):
    // scene files, prefabs, and the asset files scenes named.
    std::vector<std::string> filesRead() const;
    // The scene's "name" without building it ("" when the file cannot be read).
    std::string sceneName(const std::string& file, std::string& error);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Registry& registry_;
    AssetCatalogue& assets_;
    std::string folder_;
    const std::vector<SceneEntry>* checkTargets_ = nullptr;   // set while validate checks them
};

} // namespace pc
