#pragma once
// A soap bubble that floats up and down where it stands and pops at a tap (a pop sound, gone
// in a blink), then comes back a moment later, growing from nothing. The loading screen's
// puppy has a few around it for a child to pop while the bar fills.
#include "platform/core/Vec.h"
#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class AudioSource;

class PoppingBubble : public Behaviour {
public:
    AudioSource* PopSound = nullptr;
    float BackAfter = 1.5f;      // seconds until a popped bubble comes back
    float Bob = 0.12f;           // world units up and down
    float BobSeconds = 2.2f;     // one float up and down

    static constexpr float kPopSeconds = 0.12f, kGrowSeconds = 0.35f;

    void onCreate() override;
    void onPress() override;
    void onUpdate() override;
    bool popped() const { return popped_; }
    int pops() const { return pops_; }

    static void describe(ClassInfo<PoppingBubble>& c);

private:
    Vec3 home_{};
    Vec3 scale_{1, 1, 1};
    float phase_ = 0;
    bool popped_ = false;
    double since_ = 0;   // scaled game time of the pop
    int pops_ = 0;
};

} // namespace pc
