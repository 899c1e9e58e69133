#pragma once
// The house repair's paint roller: silent, no particles; every contact step grows the bar.
#include "tools/ToolKinds.h"

namespace pc {

class PaintRoller : public BarTool {
public:
    static void describe(ClassInfo<PaintRoller>& c);

protected:
    bool quiet() const override { return true; }
    void contactStep(SceneObject&) override { barStep(); }
};

} // namespace pc
