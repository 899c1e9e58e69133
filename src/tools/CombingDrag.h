#pragma once
// The spa's comb: silent and without particles; a press stops its pulse (kills its tweens),
// a release restarts the tweens still alive; every contact step grows the bar.
#include "tools/ToolKinds.h"

namespace pc {

class CombingDrag : public BarTool {
public:
    static void describe(ClassInfo<CombingDrag>& c);

protected:
    bool quiet() const override { return true; }
    void afterPress() override;
    void beforeRelease() override;
    void contactStep(SceneObject&) override { barStep(); }
};

} // namespace pc
