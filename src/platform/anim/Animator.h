#pragma once
// Plays named animation states on its object and its children: keyframed position, rotation,
// scale, colour and sprite, loaded from a clip file (see AnimationClip.h). Enabled, it advances
// the current state in scaled game time and poses the objects each frame; disabled, the pose
// stays where it was and enabling again continues from there. play() starts a state from its
// beginning; rebind() starts again from the default state. A state's events call an operation
// by name on the first component of the animator's object that has it, once each time the
// state passes the event's time. A state the clip does not hold just becomes current.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

// The object a track's path names below `root` ("" is `root` itself; nullptr when none).
SceneObject* animationTarget(SceneObject& root, const std::string& path);

class Animator : public Behaviour {
public:
    std::string defaultState = "idle";
    std::vector<std::string> states;   // names of the states it knows (the clip's are added)
    std::string clip;                  // content path of the animation clip file, if any

    void play(const std::string& state);
    void rebind();
    const std::string& currentState() const { return current_; }
    // Seconds the current state has played (scaled game time, while enabled).
    float stateTime() const { return stateTime_; }
    // Enabled with a state that loops or has not reached its end yet.
    bool running() const { return enabled() && state_ && (state_->loop || stateTime_ < state_->length); }
    bool hasState(const std::string& name) const;
    // Loads `clip` now (done on creation; tests may call it for an animator made in code).
    bool loadClip();

    void onCreate() override;
    void onUpdate() override;

    static void describe(ClassInfo<Animator>& c);

private:
    void pose();
    void fireEvents(float from, float to);

    std::shared_ptr<const AnimationClip> clip_;
    const AnimationState* state_ = nullptr;
    std::string current_;
    float stateTime_ = 0;
    bool fresh_ = false;   // the state has not been advanced yet: events at time 0 are due
};

} // namespace pc
