#pragma once
// Plays named animation states on its object. Scripts enable and disable it, play a state
// by name and rebind it (start again from the default state). The keyframed playback itself
// lives with the animation clips; here is the state every scene binds.
#include <string>
#include <vector>

#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class Animator : public Behaviour {
public:
    std::string defaultState = "idle";
    std::vector<std::string> states;   // names of the states it knows
    std::string clip;                  // content path of the animation clip file, if any

    void play(const std::string& state);
    void rebind();
    const std::string& currentState() const { return current_; }
    // Seconds the current state has played (scaled game time, while enabled).
    float stateTime() const { return stateTime_; }

    void onCreate() override;
    void onUpdate() override;

    static void describe(ClassInfo<Animator>& c);

private:
    std::string current_;
    float stateTime_ = 0;
};

} // namespace pc
