/*
 * Watches the back key every frame and opens the exit question only when nothing else is in front
 * of the menu. Opening and the no button go through setPopUpOpen with opposite flags, so the
 * panel, the backdrop and the menu buttons change together.
 */
#include "flow/ExitPopUp.h"

#include "flow/ObjectGroup.h"
#include "flow/parents/ParentsGate.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"

namespace pc {

// Hides the two objects directly, which leaves the menu buttons as the scene set them.
void ExitPopUp::onStart() {
    must(ExitPopBg, "ExitPopBg").setActive(false);
    must(blackTexture, "blackTexture").setActive(false);
}

void ExitPopUp::onUpdate() {
    if (!input().backHeld()) return;
    // The key can stay held for many frames; the panel's own active flag keeps the later ones from
    // opening it again.
    if (must(ExitPopBg, "ExitPopBg").activeSelf() || must(pp_Page, "pp_Page").activeSelf()) return;
    // Unlike the panel and the page, this one may be null and is then skipped.
    if (ParentsCorner && ParentsCorner->activeSelf()) return;
    if (ParentsGate::openIn(world())) return;
    Log::info("Exit Button Pressed");
    setPopUpOpen(*ExitPopBg, must(blackTexture, "blackTexture"), arrayOfButtonsToHide, true);
}

void ExitPopUp::YesButton() {
    must(buttonAudioSource, "buttonAudioSource").playOneShot(buttonClickSound);
    app().quit();
}

void ExitPopUp::NoButton() {
    must(buttonAudioSource, "buttonAudioSource").playOneShot(buttonClickSound);
    setPopUpOpen(must(ExitPopBg, "ExitPopBg"), must(blackTexture, "blackTexture"), arrayOfButtonsToHide, false);
}

void ExitPopUp::describe(ClassInfo<ExitPopUp>& c) {
    c.field("ExitPopBg", &ExitPopUp::ExitPopBg)
        .field("blackTexture", &ExitPopUp::blackTexture)
        .field("arrayOfButtonsToHide", &ExitPopUp::arrayOfButtonsToHide)
        .field("pp_Page", &ExitPopUp::pp_Page)
        .field("ParentsCorner", &ExitPopUp::ParentsCorner)
        .field("buttonAudioSource", &ExitPopUp::buttonAudioSource)
        .field("buttonClickSound", &ExitPopUp::buttonClickSound)
        .op("YesButton", &ExitPopUp::YesButton)
        .op("NoButton", &ExitPopUp::NoButton);
}

} // namespace pc
