#pragma once
// The wetting shower of the bath: each new contact with the target raises the drops' alpha by
// 0.1; the new contact after they are opaque finishes the step and calls ShoweWorkDone.
#include "tools/ToolKinds.h"

namespace pc {

class ShowerDrag : public DropTool {
public:
    static void describe(ClassInfo<ShowerDrag>& c);

protected:
    void newContact(SceneObject& other) override;
};

} // namespace pc
