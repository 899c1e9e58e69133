#pragma once
// A player for one scene: looks at the scene as a child sees it (what is shown, what pulses,
// where the hand points) and makes one move through the driver, as a child would.
#include <string>

#include "platform/core/Vec.h"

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
    // A parent switched easy touch on (the stored "ParentsEasyTouch"): tools are used by taps.
    bool easyTouch() const;
    // Uses a tool by taps: a tap on the tool, a tap on `target`, then waits while the tool
    // works by itself (looked up by name each frame).
    std::string tapTool(const std::string& tool, const SceneObject& target);
    // The screen point a tap on `o` aims at: the centre of its collider, else its position.
    std::string aimAt(const SceneObject& o, Vec2& out) const;
};

class ScenePlayer {
public:
    virtual ~ScenePlayer() = default;
    // Makes one move (or waits a little); returns "" or what went wrong.
    virtual std::string act(PlayContext& ctx) = 0;
};

} // namespace pc
