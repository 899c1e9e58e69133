#pragma once
// Makes the sprite of its object blink for as long as it exists: transparent white for a
// random 0..1 s, opaque white for another random 0..1 s, then a new blink (any authored tint
// is lost at the first step).
#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class BlinkEffect1 : public Behaviour {
public:
    void onStart() override;
    float waitInProgress() const { return time; }
    static void describe(ClassInfo<BlinkEffect1>& c);

private:
    Sequence blink();
    float time = 0;   // seconds of the wait in progress
};

} // namespace pc
