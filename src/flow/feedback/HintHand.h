#pragma once
// The hint hand of the tool scenes and the mini games (on "Indication"). Once a next button
// shows it stands beside it, pointing at it; while a tool button waits to be pressed (its
// button enabled) it points at that button. Otherwise the scene's scripts place it (over a
// tool's target, above a part to drag, parked), and it stands upright where they put it.
#include <vector>

#include "flow/feedback/PointingHand.h"
#include "platform/data/Registry.h"

namespace pc {

class HintHand : public PointingHand {
public:
    std::vector<SceneObject*> NextButtons;   // the first one shown is pointed at
    std::vector<SceneObject*> ToolButtons;   // one waits while its button component is enabled
    float Reach = 1.15f;                     // from the button's centre to the hand's centre

    void onUpdate() override;
    void placedByScript(const SceneObject* target) override;
    // The button the hand shows now, or nullptr when the scripts place it.
    const SceneObject* wanted() const;

    static void describe(ClassInfo<HintHand>& c);

private:
    bool showing_ = false;          // the hand stands beside a button
    Vec3 placed_{};                 // where it stood last frame while showing
    Vec3 scriptPlace_{};            // where the scripts last put it
    const SceneObject* scriptTarget_ = nullptr;
    uint64_t scriptTargetId_ = 0;
};

} // namespace pc
