#pragma once
// A player for one scene: looks at the scene as a child sees it (what is shown, what pulses,
// where the hand points) and makes one move through the driver, as a child would.
#include <string>

namespace pc {

class Engine;
class Driver;
class SceneObject;

struct PlayContext {
    Engine& engine;
    Driver& driver;
    bool paced;                 // in a window: moves at a pace a person can follow
    std::string waitingFor;     // what the player waits for, for the "stuck" message

    // The active object of that name, or nullptr.
    SceneObject* visible(const std::string& name) const;
    // A usable UI button: active, enabled and interactable.
    bool usable(const std::string& name) const;
    // A pause between moves: a frame headless, longer in a window.
    std::string pause(float paced = 0.4f);
};

class ScenePlayer {
public:
    virtual ~ScenePlayer() = default;
    // Makes one move (or waits a little); returns "" or what went wrong.
    virtual std::string act(PlayContext& ctx) = 0;
};

} // namespace pc
