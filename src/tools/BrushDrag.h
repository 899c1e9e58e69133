#pragma once
// The bath's brush: every contact step fades the drops out (and "SoapLayer" with them) and
// grows the bar.
#include "tools/ToolKinds.h"

namespace pc {

class BrushDrag : public BrushTool {
public:
    static constexpr float kSoapLayerStep = -0.5f;
    static void describe(ClassInfo<BrushDrag>& c);

protected:
    void contactStep(SceneObject& other) override;
};

} // namespace pc
