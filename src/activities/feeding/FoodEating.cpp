/*
 * Feeds one choice at a time through a chain of named delayed calls and tween callbacks. GridBtn
 * locks the buttons and books EatingAnimation, which either plays the eating and books
 * StartEating, or slides the bottle in and leaves the rest to ForDrinkingMilk. StartEating shrinks
 * the bowl and unlocks the buttons. slections carries the choice along the whole chain, and the
 * strings given to callLater match the names registered in describe, so rename both together.
 */
#include "activities/feeding/FoodEating.h"

#include "activities/ActivitySteps.h"
#include "flow/SceneChange.h"
#include "flow/feedback/Celebrate.h"
#include "platform/anim/Animator.h"
#include "platform/app/SettingsStore.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Button.h"
#include "tools/BottleDrag.h"

namespace pc {

void FoodEating::onCreate() {
    mainCamera().aspect = 1.5f;
    a1 = b1 = c1 = d1 = false;
    chek = false;
    bottleOut = false;
}

// The first button speaks for all four, since setButtons switches them together; an empty list or
// a null first entry counts as not choosing.
bool FoodEating::choosing() const {
    return !ListOfButtons.empty() && ListOfButtons.front() && ListOfButtons.front()->get<Button>().interactable;
}

bool FoodEating::eaten(int choice) const {
    // The flags are not in choice order: 0 is c1, 1 is a1, 2 is b1. EatingAnimation uses the same
    // mapping, so change both together.
    switch (choice) {
    case 0: return c1;
    case 1: return a1;
    case 2: return b1;
    case kMilk: return d1;
    default: return false;
    }
}

void FoodEating::setButtons(bool interactable) {
    for (int j = 0; j < kChoices; ++j) entry(ListOfButtons, j, "ListOfButtons").get<Button>().interactable = interactable;
}

void FoodEating::GridBtn(int temp) {
    slections = temp;
    // A food may have been shrunk to zero by an earlier serving, so it is scaled up again.
    if (temp >= 0 && temp < kMilk) tweens().scale(entry(ListOfBowlContaintingFood, temp, "ListOfBowlContaintingFood"), {1, 1, 1}, kPopSeconds);
    // Locked before the delay, so that a second press cannot change slections while
    // EatingAnimation is pending.
    setButtons(false);
    for (int j = 0; j < kChoices; ++j) entry(ListOfBowlContaintingFood, j, "ListOfBowlContaintingFood").setActive(j == temp);
    callLater("EatingAnimation", kEatingDelay);
}

void FoodEating::startEatingAnimation() {
    must(world().find("DogCharacter")).get<Animator>().play("EatingAnimationEating");
}

void FoodEating::EatingAnimation() {
    if (slections >= 0 && slections < kMilk) {
        startEatingAnimation();
        callLater("StartEating", kShrinkDelay);
        must(world().find("EatingSound")).get<AudioSource>().play();
        (slections == 0 ? c1 : slections == 1 ? a1 : b1) = true;
    } else if (slections == kMilk) {
        SceneObject& bottle = must(world().find("Bottle"));
        tweens().move(bottle, kBottleSpot, kBottleSeconds).onComplete([this, &bottle] {
            // The bottle can be grabbed only after its slide, or the tween and the finger would
            // both move it.
            bottle.get<BoxCollider2D>().setEnabled(true);
            bottle.get<BottleDrag>().AllowToDrag = true;
            bottleOut = true;
            // The hand shows the waiting bottle, as a drag tool's release does.
            placeHand(world(), kBottleSpot + Vec3(0, 1, 0), &bottle);
        });
    }
}

// The milk's counterpart of the food branch in EatingAnimation; slections is still 3, so
// StartEating shrinks entry 3.
void FoodEating::ForDrinkingMilk() {
    startEatingAnimation();
    must(world().find("EatingSound")).get<AudioSource>().play();
    callLater("StartEating", kShrinkDelay);
    d1 = true;
    bottleOut = false;
    // The bottle left the hand above the bowl; nothing is to be done there now.
    placeHand(world(), DragTool::kHandParking);
}

void FoodEating::StartEating() {
    tweens().scale(entry(ListOfBowlContaintingFood, slections, "ListOfBowlContaintingFood"), {0, 0, 0}, kShrinkSeconds).onComplete([this] {
        setButtons(true);
        must(world().find("DogCharacter")).get<Animator>().play("EatingAnimationIdle");
    });
}

void FoodEating::onUpdate() {
    if (a1 && b1 && c1 && d1 && !chek) {
        // The four flags stay true, so without chek finishWith would run again each frame.
        chek = true;
        finishWith(world(), must(Nextbtn, "Nextbtn"));
    }
}

void FoodEating::NextSCeneCalling() {
    settings().setInt("Button4", 1);
    loadThroughLoadingScreen(scenes(), 1);
}

void FoodEating::describe(ClassInfo<FoodEating>& c) {
    c.loads(kLoadingScene, 1)
        .field("ListOfBowlContaintingFood", &FoodEating::ListOfBowlContaintingFood)
        .field("ListOfButtons", &FoodEating::ListOfButtons)
        .field("Nextbtn", &FoodEating::Nextbtn)
        .op("GridBtn", &FoodEating::GridBtn)
        .op("EatingAnimation", &FoodEating::EatingAnimation)
        .op("ForDrinkingMilk", &FoodEating::ForDrinkingMilk)
        .op("StartEating", &FoodEating::StartEating)
        .op("NextSCeneCalling", &FoodEating::NextSCeneCalling)
        .needs("DogCharacter", "EatingSound", "Bottle", "Indication");
}

} // namespace pc
