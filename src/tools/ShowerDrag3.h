#pragma once
// A rinsing shower: on every contact step with the target the bar's background is shown, the
// drops fade in and the bar grows; it never finishes by itself (the next button ends the step).
#include "tools/ToolKinds.h"

namespace pc {

class ShowerDrag3 : public DropBarTool {
public:
    static void describe(ClassInfo<ShowerDrag3>& c);

protected:
    void contactStep(SceneObject& other) override;
};

} // namespace pc
