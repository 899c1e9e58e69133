#pragma once
// A generic tool: its bar grows while it rubs over objects tagged "LayerToRemove" (its
// SecondObject is only where the hand points). Instead of particles it switches the animator
// of child 1 on while held. Once the bar is full, with a sound set, it switches the touched
// object's collider off, which ends that contact for good.
#include "tools/ToolKinds.h"

namespace pc {

class ToolDrag : public BarTool {
public:
    static void describe(ClassInfo<ToolDrag>& c);

protected:
    void pressEffect() override;
    void releaseEffect() override;
    bool counts(SceneObject& other) const override;
    void contactStep(SceneObject& other) override;

private:
    void childAnimator(bool on);
};

} // namespace pc
