/*
 * Runs the cleaning as a chain of steps with no per-frame update: a button handler switches its
 * button off and brings a tool in, and the handler for that tool's finished work switches the next
 * button on. The shared counter tells the first use of a step from the second, first for the
 * picker and then for the shower. NExtBtnCalling closes both the scrub and the rinse and picks the
 * branch by that counter, so the handlers have to run in the order of the chain.
 */
#include "doghouse/DogHouseCleaning.h"

#include "activities/ActivitySteps.h"
#include "flow/SceneChange.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/MaskCanvas.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/World.h"
#include "platform/tween/TweenRunner.h"
#include "tools/DragTool.h"

namespace pc {

void DogHouseCleaning::onCreate() {
    mainCamera().aspect = 1.5f;
    ScrapperBtnActive();
    // Both picker and shower handlers add one before they test, so the count has to start at 0 for
    // the first press to read as 1.
    counter = 0;
}

void DogHouseCleaning::ScrapperBtnActive() { setToolButton(must(PickerBtn, "PickerBtn"), true); }

void DogHouseCleaning::PickerBtnCalling() {
    counter += 1;
    setToolButton(must(PickerBtn, "PickerBtn"), false);
    // The tool becomes draggable only when the half-second move has ended, so a drag does not
    // compete with the tween for its position. The lambda reads counter at that moment, not at the
    // press.
    tweens().move(must(Picker, "Picker"), kPickerSpot, 0.5f).onComplete([this] {
        DragTool& picker = must(Picker, "Picker").get<DragTool>();
        // Without a "poop2" the picker still comes alive, with no target: no contact counts.
        if (counter != 1) picker.SecondObject = world().find("poop2").object;
        picker.AllowToDrag = true;
        Picker->get<BoxCollider2D>().setEnabled(true);
    });
}

void DogHouseCleaning::PlauseCallingAfterDone() {
    cheer(world());
    if (counter == 1) {
        // The first piece stays where it was carried; the picker goes back for the second.
        must(Picker, "Picker").child(0).transform().setParent(nullptr, true);
        // The counter stays at 1 here, so the next press makes it 2 and the next finished carry
        // takes the path below.
        ScrapperBtnActive();
        return;
    }
    // The same counter now counts showers: without the reset the first shower press would give 3,
    // and NExtBtnCalling would match neither of its branches.
    counter = 0;
    ShowerCalling();
}

void DogHouseCleaning::ShowerCalling() { setToolButton(must(ShowerBtn, "ShowerBtn"), true); }

// The first press makes the counter 1 and the second 2. The new value goes to bringInShower
// together with both showers, and it stays in place for NExtBtnCalling to read when the bar step
// ends.
void DogHouseCleaning::BtnForShower() {
    counter += 1;
    setToolButton(must(ShowerBtn, "ShowerBtn"), false);
    bringInShower(world(), tweens(), counter, Shower, Shower1, kWorkingSpot);
}

// Ends the first shower only: it parks Shower and leaves the counter at 1 through soap and brush.
// The second shower, Shower1, is put away by NExtBtnCalling instead.
void DogHouseCleaning::ShoweWorkDone() {
    placeHand(world(), kHandBetweenSteps);
    cheer(world());
    slide(tweens(), must(Shower, "Shower"), kShowerParking);
    setToolButton(must(SoapBtn, "SoapBtn"), true);
}

void DogHouseCleaning::BtnForSoap() {
    setToolButton(must(SoapBtn, "SoapBtn"), false);
    bringIn(tweens(), must(Soap, "Soap"), kWorkingSpot);
}

void DogHouseCleaning::SoapWorkDone() {
    placeHand(world(), kHandBetweenSteps);
    cheer(world());
    setToolButton(must(BrushBtn, "BrushBtn"), true);
}

void DogHouseCleaning::BtnForBrush() {
    setToolButton(must(BrushBtn, "BrushBtn"), false);
    bringIn(tweens(), must(Brush, "Brush"), kWorkingSpot);
}

// Serves two bar steps. With the counter at 1 it puts the brush away and offers the shower again;
// that press makes it 2, so the next call ends the rinse and shows the final button. With another
// value it only hides the button and cheers.
void DogHouseCleaning::NExtBtnCalling() {
    must(NExtBtnAfterChosing, "NExtBtnAfterChosing").setActive(false);
    cheer(world());
    if (counter == 1) {  // the scrubbing is done
        SceneObject& brush = must(Brush, "Brush");
        lockTool(brush);
        SceneObject& bubbles = must(world().find("Bubbles"));
        // The scrub ends in a fixed state however unevenly the brush was rubbed: the Bubbles image
        // is whole and Bubbles2 is clear, ready for the rinse.
        bubbles.get<MaskCanvas>().restoreImage();
        must(world().find("Bubbles2")).get<MaskCanvas>().makeImageTransparent();
        bubbles.get<MeshCollider>().setEnabled(false);
        slide(tweens(), brush, kToolParking);
        closeBarStep(world(), LoadBar, BarBg, kHandBetweenSteps);
        must(world().find("BubParticle")).get<ParticleSystem>().play();
        ShowerCalling();
    } else if (counter == 2) {  // the rinse is done
        // Stops the particles that the scrub branch started, which have been playing through the
        // whole rinse.
        must(world().find("BubParticle")).get<ParticleSystem>().stop();
        SceneObject& shower = must(Shower1, "Shower1");
        lockTool(shower);
        SceneObject& bubbles = must(world().find("Bubbles"));
        // Clears what the shower missed, so no patches of the image remain once the bar step is
        // closed.
        bubbles.get<MaskCanvas>().makeImageTransparent();
        bubbles.get<MeshCollider>().setEnabled(false);
        slide(tweens(), shower, kToolParking);
        closeBarStep(world(), LoadBar, BarBg, kHandBetweenSteps);
        tweens().localMove(must(world().find("Grid")), kGridEnd, 0.5f);
        Log::info("NExtBTn");
        must(NExtBtnScene, "NExtBtnScene").setActive(true);
    }
}

void DogHouseCleaning::NextsceneCAlling() { loadThroughLoadingScreen(scenes(), kNextScene); }

void DogHouseCleaning::describe(ClassInfo<DogHouseCleaning>& c) {
    // The scenes named here match those used by NextsceneCAlling. The needs list at the end
    // includes the objects this class finds by name, so a renamed object has to change in both
    // places.
    c.loads(kLoadingScene, kNextScene)
        .field("PickerBtn", &DogHouseCleaning::PickerBtn)
        .field("Picker", &DogHouseCleaning::Picker)
        .field("Shower", &DogHouseCleaning::Shower)
        .field("Shower1", &DogHouseCleaning::Shower1)
        .field("ShowerBtn", &DogHouseCleaning::ShowerBtn)
        .field("Soap", &DogHouseCleaning::Soap)
        .field("SoapBtn", &DogHouseCleaning::SoapBtn)
        .field("Brush", &DogHouseCleaning::Brush)
        .field("BrushBtn", &DogHouseCleaning::BrushBtn)
        .field("NExtBtnAfterChosing", &DogHouseCleaning::NExtBtnAfterChosing)
        .field("NExtBtnScene", &DogHouseCleaning::NExtBtnScene)
        .field("LoadBar", &DogHouseCleaning::LoadBar)
        .field("BarBg", &DogHouseCleaning::BarBg)
        .op("ScrapperBtnActive", &DogHouseCleaning::ScrapperBtnActive)
        .op("PickerBtnCalling", &DogHouseCleaning::PickerBtnCalling)
        .op("PlauseCallingAfterDone", &DogHouseCleaning::PlauseCallingAfterDone)
        .op("ShowerCalling", &DogHouseCleaning::ShowerCalling)
        .op("BtnForShower", &DogHouseCleaning::BtnForShower)
        .op("ShoweWorkDone", &DogHouseCleaning::ShoweWorkDone)
        .op("BtnForSoap", &DogHouseCleaning::BtnForSoap)
        .op("SoapWorkDone", &DogHouseCleaning::SoapWorkDone)
        .op("BtnForBrush", &DogHouseCleaning::BtnForBrush)
        .op("NExtBtnCalling", &DogHouseCleaning::NExtBtnCalling)
        .op("NextsceneCAlling", &DogHouseCleaning::NextsceneCAlling)
        .needs("particless", "Indication", "poop2", "Bubbles", "Bubbles2", "BubParticle", "Grid", "stnh", "SoapLayer", "Click");
}

} // namespace pc
