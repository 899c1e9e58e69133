#pragma once
// The dog house repair: the pliers pull two old nails, two broken boards are tapped and fall,
// the new board and two new nails are dragged into place and each nail is hammered in, then
// the roller paints the house until the bar is full; the final button goes on to the
// decoration through the loading screen. Nothing is stored.
//
// Most of it follows the shared placement counter (IndividualObjectPlacement::Number), which
// the placed parts and the hammer raise: once a frame the controller reads it and reacts once
// to each of the values 1 to 5 (a value passed within one frame is never seen).
#include <cstdint>

#include "platform/core/Vec.h"
#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class DogHouseRepair : public Behaviour {
public:
    SceneObject* NExtBtnAfterChosing = nullptr;
    SceneObject* NExtSCeneBtn = nullptr;
    SceneObject* LoadBar = nullptr;
    SceneObject* BarBg = nullptr;

    static inline const Vec3 kPliersSpot{-3.73f, -1.99f, 0};
    static inline const Vec3 kSecondGrip{2.02f, -0.53f, 0};
    static inline const Vec3 kBoardSpot{-3.08f, -2.59f, 0};
    static inline const Vec3 kNailSpot{-4.12f, -1.92f, 0};
    static inline const Vec3 kToolSpot{-3.46f, -1.64f, 0};
    static inline const Vec3 kSecondStrike{0.14f, 0.81f, 0};
    static inline const Vec3 kRollerParking{-6, -6, 0};
    static inline const Vec3 kHandBetweenSteps{6, 0, 0};
    static inline const Vec3 kGridEnd{568, -52, 0};
    static constexpr float kHandAboveNail = 0.5f;
    static constexpr float kHammerHeadSeconds = 0.1f;
    static constexpr int kNextScene = 7;

    void onCreate() override;
    void onUpdate() override;
    void PlasueBtn();
    void PlauseCallingAfterDone();
    void BrokenWoods();
    void HammerBtn();
    void PaintBtn();
    void NExtBtnCalling();
    void NextSceneCalling();

    int step() const { return counter; }
    static void describe(ClassInfo<DogHouseRepair>& c);

private:
    void reactTo(int placed);
    void slideNailIn(const char* name);

    int32_t counter = 0;  // pliers presses (1, 2), then fallen boards (3, 4)
    // One-shot guards for the placement counter's values 1..5.
    bool chek2 = false, chek3 = false, chek4 = false, chek5 = false, chek6 = false;
};

} // namespace pc
