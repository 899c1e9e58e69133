/*
 * Drops and soap layer fade together until the first drop is at alpha 0 or below; the bar grows
 * either way.
 */
#include "tools/BrushDrag.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace pc {

void BrushDrag::contactStep(SceneObject&) {
    showLoading();
    scrubbing();
    if (lowerDrops(must(Alldrops, "Alldrops"))) fadeSprite(must(world().find("SoapLayer")), kSoapLayerStep);
    growBar(LoadingBar, NextBtn);
}


void BrushDrag::describe(ClassInfo<BrushDrag>& c) { c.inherit<DropBarTool>().needs("SoapLayer"); }

} // namespace pc
