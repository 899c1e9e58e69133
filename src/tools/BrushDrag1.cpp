/*
 * Fades two layers along with the drops while the first drop is still visible; the bar grows on
 * later steps too.
 */
#include "tools/BrushDrag1.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace pc {

void BrushDrag1::contactStep(SceneObject&) {
    showLoading();
    scrubbing();
    SceneObject& drops = must(Alldrops, "Alldrops");
    if (drops.child(0).get<SpriteRenderer>().color.a > 0.0f) {
        // Looked up before the drops change, so a failed lookup leaves them as they were.
        fadeSprite(must(world().find("stnh")), kLayerStep);
        lowerDrops(drops);
        fadeSprite(must(world().find("SoapLayer")), kLayerStep);
    }
    growBar(LoadingBar, NextBtn);
}


void BrushDrag1::describe(ClassInfo<BrushDrag1>& c) { c.inherit<DropBarTool>().needs("stnh", "SoapLayer"); }

} // namespace pc
