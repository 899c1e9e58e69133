#pragma once
// The bath's brush: silent on press, its sound starts on contact with the target and stops
// when any contact ends. Every contact step fades the drops out (and "SoapLayer" with them)
// and grows the bar.
#include "tools/ToolKinds.h"

namespace pc {

class BrushDrag : public DropBarTool {
public:
    static constexpr float kSoapLayerStep = -0.5f;
    static void describe(ClassInfo<BrushDrag>& c);

protected:
    bool pressPlaysSound() const override { return false; }
    void pressEffect() override {}
    void releaseEffect() override {}
    void contactStep(SceneObject& other) override;
    void contactEnded(SceneObject& other) override;
};

} // namespace pc
