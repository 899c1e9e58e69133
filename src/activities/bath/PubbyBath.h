#pragma once
// The bath: wet the puppy with the shower, soap it, scrub it with the brush, rinse the bubbles
// off with the second shower; the next button then stores "Button2" and goes back to the
// selection screen through the loading screen.
#include <cstdint>

#include "platform/core/Vec.h"
#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class PubbyBath : public Behaviour {
public:
    SceneObject* Shower = nullptr;
    SceneObject* Shower1 = nullptr;
    SceneObject* ShowerBtn = nullptr;
    SceneObject* Soap = nullptr;
    SceneObject* SoapBtn = nullptr;
    SceneObject* Brush = nullptr;
    SceneObject* BrushBtn = nullptr;
    SceneObject* NExtBtnAfterChosing = nullptr;
    SceneObject* LoadBar = nullptr;
    SceneObject* BarBg = nullptr;

    static inline const Vec3 kWorkingSpot{-4.13f, -0.83f, 0};
    static inline const Vec3 kShowerParking{-8.13f, -0.83f, 0};
    static inline const Vec3 kToolParking{-6, -6, 0};
    static inline const Vec3 kHandBetweenSteps{6, 0, 0};
    static inline const Vec3 kGridEnd{568, -52, 0};

    void onCreate() override;
    void ShowerCalling();
    void BtnForShower();
    void BtnForSoap();
    void BtnForBrush();
    void ShoweWorkDone();
    void SoapWorkDone();
    void NExtBtnCalling();

    int step() const { return counter; }
    static void describe(ClassInfo<PubbyBath>& c);

private:
    int32_t counter = 0;  // shower-button presses, then 3 when the bath ends
};

} // namespace pc
