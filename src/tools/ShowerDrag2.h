#pragma once
// The first shower of the house cleaning: as the bath's wetting shower, but it writes the
// target's name to the log on every counting contact and stops its sound (which its scene must
// give it) before calling ShoweWorkDone.
#include "tools/ToolKinds.h"

namespace pc {

class ShowerDrag2 : public DropTool {
public:
    static void describe(ClassInfo<ShowerDrag2>& c);

protected:
    void newContact(SceneObject& other) override;
};

} // namespace pc
