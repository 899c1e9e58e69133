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

namespace pc {

class World;
class Registry;
class AssetCatalogue;
class SceneObject;

class SceneLoader {
public:
    SceneLoader(Registry& registry, AssetCatalogue& assets);
    ~SceneLoader();

    // The folder scene files and prefabs/ are found in.
    void setScenesFolder(std::string folder) { folder_ = std::move(folder); }
    const std::string& scenesFolder() const { return folder_; }

    struct Result {
        bool ok = false;
        std::string name;                       // the scene's own "name"
        std::vector<SceneObject*> roots;        // dormant: the caller awakens them
        std::vector<std::string> errors;
    };
    // Builds the scene in `file` (relative to the scenes folder, or absolute) under the scene
    // handle; on any error nothing of it stays in the world.
    Result instantiate(World& world, const std::string& file, int sceneHandle);
    // A copy of an object the loader built, made from the same scene data: same name, tag,
    // components, field values and children, a root of the original's scene, dormant (the
    // caller sets its place and awakens it). References resolve in the original's scene.
    // nullptr when the object was not built from scene data.
    SceneObject* copyOf(World& world, const SceneObject& original);
    // Builds and discards: the errors a load of the file would give.
    std::vector<std::string> validate(World& world, const std::string& file);
    // The scene's "name" without building it ("" when the file cannot be read).
    std::string sceneName(const std::string& file, std::string& error);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Registry& registry_;
    AssetCatalogue& assets_;
    std::string folder_;
};

} // namespace pc
