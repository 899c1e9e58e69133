/*
 * Each contact step shows the bar's background, raises the drops and grows the bar, using neither
 * result.
 */
#include "tools/ShowerDrag1.h"

#include "platform/scene/SceneObject.h"

namespace pc {

void ShowerDrag1::contactStep(SceneObject&) {
    showLoading();
    raiseDrops(must(Alldrops, "Alldrops"));
    growBar(LoadingBar, NextBtn);
}

void ShowerDrag1::describe(ClassInfo<ShowerDrag1>& c) { c.inherit<DropBarTool>(); }

} // namespace pc
