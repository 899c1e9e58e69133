/*
 * A press disables the collider before the fall starts, so the board cannot be pressed again while
 * it drops; the controller is called when the tween completes.
 */
#include "tools/WoodDrop.h"

#include "platform/physics/Collider2D.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/tween/TweenRunner.h"
#include "tools/DragTool.h"

namespace pc {

void WoodDrop::onPress() {
    object().get<BoxCollider2D>().setEnabled(false);
    must(world().find("Indication")).transform().setPosition(DragTool::kHandParking);
    const Vec3 p = transform().position();
    // A board at y = 2 ends at y = -3, with z set to 0.
    tweens().move(object(), {p.x, p.y - kFall, 0}, kFallSeconds).onComplete([this] {
        callController(world(), "BrokenWoods");
    });
}

void WoodDrop::describe(ClassInfo<WoodDrop>& c) { c.needs("bg", "Indication"); }

} // namespace pc
