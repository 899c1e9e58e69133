#pragma once
// A broken board of the house repair, a tap tool: the first press switches its collider off,
// sends the hand to its parking spot and lets the board fall 5 units; once it has fallen it
// calls BrokenWoods on "bg". It has no fields and no AllowToDrag.
#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class WoodDrop : public Behaviour {
public:
    static constexpr float kFall = 5.0f;
    static constexpr float kFallSeconds = 0.5f;

    void onPress() override;
    static void describe(ClassInfo<WoodDrop>& c);
};

} // namespace pc
