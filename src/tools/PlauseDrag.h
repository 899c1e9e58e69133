#pragma once
// The house repair's pliers: lock on their first contact with the old nail, move to
// InitialPosition, start their animation and grip the nail (it becomes their child), pause
// there for one more move, carry it to LastPosition and call PlauseCallingAfterDone.
#include "tools/ToolKinds.h"

namespace pc {

class PlauseDrag : public CarryTool {
public:
    static constexpr float kStepSeconds = 0.5f;
    static void describe(ClassInfo<PlauseDrag>& c);

protected:
    void newContact(SceneObject& other) override;
};

} // namespace pc
