#pragma once
// The blink of BlinkEffect1 on the tint of its object's skinned sprite mesh renderer.
#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class BlinkEffect : public Behaviour {
public:
    void onStart() override;
    float waitInProgress() const { return time; }
    static void describe(ClassInfo<BlinkEffect>& c);

private:
    Sequence blink();
    float time = 0;   // seconds of the wait in progress
};

} // namespace pc
