#pragma once
// The house repair's hammer: locks on its first contact with the nail to drive in, moves to
// InitialPosition, strikes (its animator runs while the nail shrinks to nothing over 3 s),
// and after 3 s StopAnim sends it to LastPosition and raises the placement counter. A part
// still to be placed (a nail not yet at its spot) is never struck.
#include "tools/ToolKinds.h"

namespace pc {

class HammerDrag : public CarryTool {
public:
    // Class-wide, declared between AllowToDrag and SecondObject; nothing uses it.
    static int Number;

    static constexpr float kStepSeconds = 0.5f;
    static constexpr float kStrikeSeconds = 3.0f;

    // Ends a strike; called by the timer 3 s after it began.
    void StopAnim();
    // Plays "HammerSound" (bound in scene data, e.g. to an animation event).
    void SoundCalling();

    static void describe(ClassInfo<HammerDrag>& c);
    static void resetClassState() { Number = 0; }

protected:
    // Its target counts only once it stands at its spot: a loose nail struck would shrink to
    // nothing before it is placed, and the repair could never be finished.
    bool counts(SceneObject& other) const override;
    void newContact(SceneObject& other) override;
};

} // namespace pc
