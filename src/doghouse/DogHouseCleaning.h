#pragma once
// The dog house cleaning: the picker carries two pieces of dirt away, the first shower wets the
// house, the soap is rubbed on, the brush scrubs (stains, soap and drops fade while the bar
// fills), the second shower rinses the bubbles off; the final button goes on to the repair
// through the loading screen. Nothing is stored.
#include <cstdint>

#include "platform/core/Vec.h"
#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class DogHouseCleaning : public Behaviour {
public:
    SceneObject* PickerBtn = nullptr;
    SceneObject* Picker = nullptr;
    SceneObject* Shower = nullptr;
    SceneObject* Shower1 = nullptr;
    SceneObject* ShowerBtn = nullptr;
    SceneObject* Soap = nullptr;
    SceneObject* SoapBtn = nullptr;
    SceneObject* Brush = nullptr;
    SceneObject* BrushBtn = nullptr;
    SceneObject* NExtBtnAfterChosing = nullptr;
    SceneObject* NExtBtnScene = nullptr;
    SceneObject* LoadBar = nullptr;
    SceneObject* BarBg = nullptr;

    static inline const Vec3 kPickerSpot{-3.98f, -2.46f, 0};
    static inline const Vec3 kWorkingSpot{-4.13f, -0.83f, 0};
    static inline const Vec3 kShowerParking{-8.13f, -0.83f, 0};
    static inline const Vec3 kToolParking{-6, -6, 0};
    static inline const Vec3 kHandBetweenSteps{6, 0, 0};
    static inline const Vec3 kGridEnd{568, -52, 0};
    static constexpr int kNextScene = 8;

    void onCreate() override;
    void ScrapperBtnActive();
    void PickerBtnCalling();
    void PlauseCallingAfterDone();
    void ShowerCalling();
    void BtnForShower();
    void ShoweWorkDone();
    void BtnForSoap();
    void SoapWorkDone();
    void BtnForBrush();
    void NExtBtnCalling();
    void NextsceneCAlling();

    int step() const { return counter; }
    static void describe(ClassInfo<DogHouseCleaning>& c);

private:
    // Picker presses (1, 2), back to 0 after the second piece, then shower presses (1, 2).
    int32_t counter = 0;
};

// Carried by the cleaning scene; it has no fields and does nothing.
class PuppyHouseClean : public Behaviour {
public:
    static void describe(ClassInfo<PuppyHouseClean>&) {}
};

} // namespace pc
