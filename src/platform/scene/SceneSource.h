#pragma once
// Where scene objects come from: builds the objects of a scene file into the world, or a copy
// of an object that was built from scene data. The scene loader (data/SceneLoader.h)
// implements it; the scene manager and Behaviour::instantiate ask it.
#include <string>
#include <vector>

namespace pc {

class World;
class SceneObject;

class SceneSource {
public:
    struct Result {
        bool ok = false;
        std::string name;                       // the scene's own "name"
        std::vector<SceneObject*> roots;        // dormant: the caller awakens them
        std::vector<std::string> errors;
    };

    virtual ~SceneSource() = default;
    // Builds the scene in `file` (relative to the scenes folder, or absolute) under the scene
    // handle; on any error nothing of it stays in the world.
    virtual Result instantiate(World& world, const std::string& file, int sceneHandle) = 0;
    // A copy of an object built from scene data: same name, tag, components, field values and
    // children, a root of the original's scene, dormant (the caller sets its place and awakens
    // it). References resolve in the original's scene. nullptr when the object was not built
    // from scene data.
    virtual SceneObject* copyOf(World& world, const SceneObject& original) = 0;
};

} // namespace pc
