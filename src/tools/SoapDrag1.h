#pragma once
// The house cleaning's soap: locks on its first contact with the target (the hand stays),
// then moves in, tilts, runs its animator while ThirdObject grows, straightens, leaves and
// calls SoapWorkDone.
#include "tools/ToolKinds.h"

namespace pc {

class SoapDrag1 : public ThirdObjectTool {
public:
    static inline const Vec3 kRubAt{-1.39f, 0.98f, 0};
    static inline const Vec3 kTilt{0, 0, -78.71f};
    static inline const Vec3 kExit{-8.88f, -0.127f, 0};
    static constexpr float kStepSeconds = 0.5f;
    static void describe(ClassInfo<SoapDrag1>& c);

protected:
    void newContact(SceneObject& other) override;
};

} // namespace pc
