#pragma once
// The house cleaning's brush: as the bath's brush, and it also fades "stnh" just before the
// drops.
#include "tools/ToolKinds.h"

namespace pc {

class BrushDrag1 : public BrushTool {
public:
    static constexpr float kLayerStep = -0.5f;
    static void describe(ClassInfo<BrushDrag1>& c);

protected:
    void contactStep(SceneObject& other) override;
};

} // namespace pc
