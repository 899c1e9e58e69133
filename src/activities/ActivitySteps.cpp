#include "activities/ActivitySteps.h"

#include "flow/feedback/PointingHand.h"
#include "flow/feedback/Celebrate.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/MaskCanvas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/World.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Button.h"
#include "tools/DragTool.h"

namespace pc {

void cheer(World& world) { celebrate(world); }

void setToolButton(SceneObject& button, bool on) {
    button.get<Button>().setEnabled(on);
    button.get<Animator>().setEnabled(on);
}

void setToolLive(SceneObject& tool, bool scriptOn, bool colliderOn) {
    tool.get<DragTool>().setEnabled(scriptOn);
    tool.get<BoxCollider2D>().setEnabled(colliderOn);
}

void emptyBar(SceneObject& bar) {
    SpriteRenderer& r = bar.get<SpriteRenderer>();
    r.setSize({0, r.drawSize().y});
}

void lockTool(SceneObject& tool) {
    // The drag script stays enabled and only its permission is withdrawn; setToolLive, by
    // contrast, switches the script itself.
    tool.get<DragTool>().AllowToDrag = false;
    tool.get<BoxCollider2D>().setEnabled(false);
}

void placeHand(World& world, Vec3 at, const SceneObject* over) {
    SceneObject& hand = must(world.find("Indication"));
    hand.transform().setPosition(at);
    handPlacedOver(hand, over);
}

void closeBarStep(World& world, SceneObject* bar, SceneObject* barBackground, Vec3 handSpot) {
    emptyBar(must(bar, "LoadBar"));
    must(barBackground, "BarBg").setActive(false);
    placeHand(world, handSpot);
}

void slide(TweenRunner& tweens, SceneObject& o, Vec3 to) { tweens.move(o, to, 0.5f); }

void bringIn(TweenRunner& tweens, SceneObject& tool, Vec3 spot) {
    slide(tweens, tool, spot);
    // The tool goes live without waiting for the slide to complete, so it can be taken while still
    // on its way.
    setToolLive(tool, true, true);
}

void bringInShower(World& world, TweenRunner& tweens, int press, SceneObject* shower, SceneObject* rinse, Vec3 spot) {
    if (press == 1) {
        bringIn(tweens, must(shower, "Shower"), spot);
        return;
    }
    bringIn(tweens, must(rinse, "Shower1"), spot);
    MaskCanvas& bubbles = must(world.find("Bubbles")).get<MaskCanvas>();
    bubbles.setFollowed(rinse);
    bubbles.setPaintColor({0, 0, 0, 0});
}

} // namespace pc
