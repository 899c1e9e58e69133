#pragma once
// The feeding's milk bottle: locks on its first contact with the target, tilts while moving
// to InitialPosition, pours (particles of child 0, ThirdObject grows after 0.5 s), stands up
// again, moves to LastPosition and calls ForDrinkingMilk. The hand is left where it is.
#include "tools/DragTool.h"

namespace pc {

class BottleDrag : public DragTool {
public:
    SceneObject* ThirdObject = nullptr;   // what the pouring fills
    Vec3 InitialPosition{};               // where the bottle pours
    Vec3 LastPosition{};                  // where it goes afterwards
    Vec3 RotationasNeeded{};
    SceneObject* Indication = nullptr;

    static inline const Vec3 kTilt{0, 0, -78.71f};
    static constexpr float kStepSeconds = 0.5f;
    static constexpr float kPourDelay = 0.5f;
    static void describe(ClassInfo<BottleDrag>& c);

protected:
    SceneObject* indication() const override { return Indication; }
    bool quiet() const override { return true; }
    void newContact(SceneObject& other) override;
};

} // namespace pc
