#pragma once
// The hint hand of the tool scenes and the mini games (on "Indication"). Once a next button
// shows it stands beside it, pointing at it; while a tool button waits to be pressed (its
// button enabled) it points at that button. Otherwise the scene's scripts place it (over a
// tool's target, above a part to drag, parked), and it stands upright where they put it.
// With easy touch on, where it shows a tool or its target it taps: its size dips and comes back
// about its fingertip once every kTapPeriod, as a finger taps, instead of standing still.
#include <vector>

#include "flow/feedback/PointingHand.h"
#include "platform/data/Registry.h"

namespace pc {

class HintHand : public PointingHand {
public:
    std::vector<SceneObject*> NextButtons;   // the first one shown is pointed at
    std::vector<SceneObject*> ToolButtons;   // one waits while its button component is enabled
    float Reach = 1.15f;                     // from the button's centre to the hand's centre
    static constexpr float kTapPeriod = 1.0f;
    static constexpr float kTapSeconds = 0.3f;   // the dip of one tap
    static constexpr float kTapDip = 0.8f;       // the size at the bottom of the dip
    // The hand's size `t` seconds into tapping.
    static float tapScale(double t);

    void onUpdate() override;
    void placedByScript(const SceneObject* target) override;
    // The button the hand shows now, or nullptr when the scripts place it.
    const SceneObject* wanted() const;

    static void describe(ClassInfo<HintHand>& c);

private:
    bool showing_ = false;          // the hand stands beside a button
    Vec3 placed_{};                 // where it stood last frame while showing
    Vec3 scriptPlace_{};            // where the scripts last put it
    void tapWhileShowingATool();
    Vec3 size_{1, 1, 1};            // the size scene data gave it
    bool tapping_ = false;
    double tapsSince_ = 0;
    const SceneObject* scriptTarget_ = nullptr;
    uint64_t scriptTargetId_ = 0;
};

} // namespace pc
