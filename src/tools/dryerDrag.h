#pragma once
// The spa's dryer: its particles are on child 1; a press stops its pulse (kills its tweens)
// and a release restarts the tweens still alive. Every contact step plays its sound if
// silent, fades the drops out and grows the bar.
#include "tools/ToolKinds.h"

namespace pc {

class dryerDrag : public DropBarTool {
public:
    static void describe(ClassInfo<dryerDrag>& c);

protected:
    void pressEffect() override;
    void releaseEffect() override;
    void afterPress() override;
    void beforeRelease() override;
    void contactStep(SceneObject& other) override;
};

} // namespace pc
