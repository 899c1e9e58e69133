#pragma once
// The house cleaning's picker: locks on its first contact with a piece of dirt, goes to it,
// takes it as a child and carries it to LastPosition, then calls PlauseCallingAfterDone.
#include "tools/ToolKinds.h"

namespace pc {

class PickerDrag : public CarryTool {
public:
    static inline const Vec3 kHandAside{6, 0, 0};
    static constexpr float kStepSeconds = 0.5f;
    static void describe(ClassInfo<PickerDrag>& c);

protected:
    void newContact(SceneObject& other) override;
};

} // namespace pc
