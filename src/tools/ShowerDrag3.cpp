/*
 * On each contact step the bar grows whether or not the drops are already opaque.
 */
#include "tools/ShowerDrag3.h"

#include "platform/scene/SceneObject.h"

namespace pc {

void ShowerDrag3::contactStep(SceneObject&) {
    showLoading();
    raiseDrops(must(Alldrops, "Alldrops"));
    growBar(LoadingBar, NextBtn);
}

void ShowerDrag3::describe(ClassInfo<ShowerDrag3>& c) { c.inherit<DropBarTool>(); }

} // namespace pc
