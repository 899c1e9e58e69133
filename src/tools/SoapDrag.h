#pragma once
// The bath's soap: locks on its first contact with the target, then moves in, tilts, grows
// ThirdObject, straightens, leaves and calls SoapWorkDone (2.5 s in all).
#include "tools/ToolKinds.h"

namespace pc {

class SoapDrag : public ThirdObjectTool {
public:
    static inline const Vec3 kRubAt{-0.88f, -0.127f, 0};
    static inline const Vec3 kTilt{0, 0, -78.71f};
    static inline const Vec3 kExit{-8.88f, -0.127f, 0};
    static constexpr float kStepSeconds = 0.5f;
    static void describe(ClassInfo<SoapDrag>& c);

protected:
    void newContact(SceneObject& other) override;
};

} // namespace pc
