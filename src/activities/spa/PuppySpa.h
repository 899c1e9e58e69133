#pragma once
// The spa: dry the puppy with the dryer, then comb it, each until the bar is full; the next
// button ends each step, and after the comb the spa hands over to nail care.
#include <cstdint>

#include "platform/core/Vec.h"
#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class PuppySpa : public Behaviour {
public:
    SceneObject* dryer = nullptr;
    SceneObject* Brush1 = nullptr;
    SceneObject* NExtBtnAfterChosing = nullptr;
    SceneObject* LoadBar = nullptr;
    SceneObject* BarBg = nullptr;

    static inline const Vec3 kPulse{0.77f, 0.77f, 0};
    static inline const Vec3 kDryerParking{-3.279f, 1.754f, 0};
    static inline const Vec3 kCombParking{-3.35f, 0.16f, 0};
    static inline const Vec3 kHandBetweenSteps{6, 0, 0};

    void onCreate() override;
    void DryerCalling();
    void NExtBtnCalling();

    int step() const { return counter; }
    static void describe(ClassInfo<PuppySpa>& c);

private:
    static constexpr int kNextScene = 4;   // the nail care
    int32_t counter = 0;  // steps completed
};

} // namespace pc
