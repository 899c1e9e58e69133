#pragma once
// A player for one scene: looks at the scene as a child sees it (what is shown, what pulses,
// where the hand points) and makes one move through the driver's moves, as a child would. A
// move is a frame task: the frame loop runs it one frame at a time.
#include <string>

#include "platform/core/Vec.h"
#include "platform/time/FrameTask.h"

namespace pc {

class Engine;
class Moves;
class SceneObject;

using PlayerMove = FrameTask<std::string>;

struct PlayContext {
    Engine& engine;
    Moves& moves;
    bool paced;                 // in a window: moves at a pace a person can follow
    std::string waitingFor;     // what the player waits for, for the "stuck" message

    // The active object of that name, or nullptr.
    SceneObject* visible(const std::string& name) const;
    // A usable UI button: active, enabled and interactable.
    bool usable(const std::string& name) const;
    // A pause between moves: a frame headless, longer in a window.
    PlayerMove pause(float paced = 0.4f);
    // A parent switched easy touch on (the stored "ParentsEasyTouch"): tools are used by taps.
    bool easyTouch() const;
    // Uses a tool by taps: a tap on the tool, a tap on `target`, then waits while the tool
    // works by itself. Both by name, looked up again after every frame.
    PlayerMove tapTool(std::string tool, std::string target);
    // The screen point a tap on `name` aims at: the centre of its collider, else its position.
    std::string aimAt(const std::string& name, Vec2& out) const;
    // A pause, then a tap on `name`, looked up after the pause. A copy: an object's own name
    // would go with the object.
    PlayerMove tapAfterPause(std::string name, float paced = 0.4f);
    // Presses `name` to hold it over the frames that follow: "" while the scene it was pressed
    // in is still there, else why not (the pointer lifted again). Whatever the move holds after
    // this frame it holds by name or by handle (ObjectHandle), never by address.
    PlayerMove pressToHold(std::string name);
};

class ScenePlayer {
public:
    virtual ~ScenePlayer() = default;
    // Makes one move (or waits a little); ends with "" or what went wrong.
    virtual PlayerMove act(PlayContext& ctx) = 0;
};

} // namespace pc
