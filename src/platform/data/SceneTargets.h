#pragma once
// The scenes a class can load, listed where the class is described so that the start-up check
// finds every index (and name) missing from the build order before a child taps into it:
//
//   c.loads(kLoadingScene, 1)                 // indices in the code
//    .loadsNamed("Mini Game 3")               // an additive load by name
//    .op("loadScene", &cpManager::loadScene).argLoads(&sceneOfArg);   // a scene number in scene data
//
// A class whose targets depend on its fields lists them with loadsFrom (Registry.h).
#include <string>
#include <vector>

namespace pc {

class SceneTargets {
public:
    SceneTargets& index(int i) {
        indices_.push_back(i);
        return *this;
    }
    SceneTargets& name(std::string n) {
        names_.push_back(std::move(n));
        return *this;
    }
    // A value of the scene data that loads no scene at all (a choice with no scene, say).
    SceneTargets& none(std::string why) {
        refused_.push_back(std::move(why));
        return *this;
    }

    const std::vector<int>& indices() const { return indices_; }
    const std::vector<std::string>& names() const { return names_; }
    const std::vector<std::string>& refused() const { return refused_; }

private:
    std::vector<int> indices_;
    std::vector<std::string> names_;
    std::vector<std::string> refused_;
};

// What an operation's int argument loads (a button's "arg" in scene data).
using ArgSceneTargets = void (*)(int arg, SceneTargets& out);

} // namespace pc
