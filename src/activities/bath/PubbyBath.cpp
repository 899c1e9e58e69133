#include "activities/bath/PubbyBath.h"

#include "activities/ActivitySteps.h"
#include "flow/SceneChange.h"
#include "platform/app/SettingsStore.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/MaskCanvas.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/World.h"
#include "platform/tween/TweenRunner.h"

namespace pc {

void PubbyBath::onCreate() {
    mainCamera().aspect = 1.5f;
    counter = 0;
    // Wakes the shower button for the first press; the same operation runs again after the
    // scrubbing to allow the second.
    ShowerCalling();
}

void PubbyBath::ShowerCalling() { setToolButton(must(ShowerBtn, "ShowerBtn"), true); }

void PubbyBath::BtnForShower() {
    // Counted before the tool is chosen: press 1 brings in Shower and press 2 brings in Shower1,
    // and NExtBtnCalling later branches on the same number.
    counter += 1;
    setToolButton(must(ShowerBtn, "ShowerBtn"), false);
    bringInShower(world(), tweens(), counter, Shower, Shower1, kWorkingSpot);
}

void PubbyBath::ShoweWorkDone() {
    cheer(world());
    slide(tweens(), must(Shower, "Shower"), kShowerParking);
    setToolButton(must(SoapBtn, "SoapBtn"), true);
}

void PubbyBath::BtnForSoap() {
    setToolButton(must(SoapBtn, "SoapBtn"), false);
    bringIn(tweens(), must(Soap, "Soap"), kWorkingSpot);
}

void PubbyBath::SoapWorkDone() {
    cheer(world());
    setToolButton(must(BrushBtn, "BrushBtn"), true);
}

void PubbyBath::BtnForBrush() {
    setToolButton(must(BrushBtn, "BrushBtn"), false);
    bringIn(tweens(), must(Brush, "Brush"), kWorkingSpot);
}

void PubbyBath::NExtBtnCalling() {
    must(NExtBtnAfterChosing, "NExtBtnAfterChosing").setActive(false);
    cheer(world());
    if (counter == 2) {  // the rinse is done
        SceneObject& shower = must(Shower1, "Shower1");
        lockTool(shower);
        must(world().find("BubParticle")).get<ParticleSystem>().stop();
        SceneObject& bubbles = must(world().find("Bubbles"));
        bubbles.get<MaskCanvas>().makeImageTransparent();
        bubbles.get<MeshCollider>().setEnabled(false);
        slide(tweens(), shower, kToolParking);
        closeBarStep(world(), LoadBar, BarBg, kHandBetweenSteps);
        tweens().localMove(must(world().find("Grid")), kGridEnd, 0.5f);
        Log::info("NextSceneCalling");
        // Moves counter past both branch values, which also opens the last block of this method.
        counter = 3;
        NExtBtnAfterChosing->setActive(true);
    } else if (counter == 1) {  // the scrubbing is done
        SceneObject& brush = must(Brush, "Brush");
        lockTool(brush);
        must(world().find("Bubbles")).get<MaskCanvas>().restoreImage();
        slide(tweens(), brush, kToolParking);
        closeBarStep(world(), LoadBar, BarBg, kHandBetweenSteps);
        must(world().find("BubParticle")).get<ParticleSystem>().play();
        // Wakes the shower button again; its next press makes counter 2 and so brings in the
        // rinsing shower.
        ShowerCalling();
    }
    // A separate test, not another else: the call that ends the rinse has just set counter to 3,
    // so it also stores the result and starts the scene change. After the scrubbing counter is
    // still 1 and this is passed over.
    if (counter == 3) {
        settings().setInt("Button2", 1);
        loadThroughLoadingScreen(scenes(), 1);
    }
}

void PubbyBath::describe(ClassInfo<PubbyBath>& c) {
    c.loads(kLoadingScene, 1)
        .field("Shower", &PubbyBath::Shower)
        .field("Shower1", &PubbyBath::Shower1)
        .field("ShowerBtn", &PubbyBath::ShowerBtn)
        .field("Soap", &PubbyBath::Soap)
        .field("SoapBtn", &PubbyBath::SoapBtn)
        .field("Brush", &PubbyBath::Brush)
        .field("BrushBtn", &PubbyBath::BrushBtn)
        .field("NExtBtnAfterChosing", &PubbyBath::NExtBtnAfterChosing)
        .field("LoadBar", &PubbyBath::LoadBar)
        .field("BarBg", &PubbyBath::BarBg)
        .op("ShowerCalling", &PubbyBath::ShowerCalling)
        .op("BtnForShower", &PubbyBath::BtnForShower)
        .op("BtnForSoap", &PubbyBath::BtnForSoap)
        .op("BtnForBrush", &PubbyBath::BtnForBrush)
        .op("ShoweWorkDone", &PubbyBath::ShoweWorkDone)
        .op("SoapWorkDone", &PubbyBath::SoapWorkDone)
        .op("NExtBtnCalling", &PubbyBath::NExtBtnCalling)
        .needs("particless", "Bubbles", "BubParticle", "Indication", "Grid", "SoapLayer", "Click");
}

} // namespace pc
