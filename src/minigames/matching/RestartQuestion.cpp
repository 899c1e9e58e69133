#include "minigames/matching/RestartQuestion.h"

#include "flow/ObjectGroup.h"
#include "minigames/matching/Check.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"

namespace pc {

void RestartQuestion::onStart() { show(false); }

void RestartQuestion::onUpdate() {
    // The press closes the question and is claimed, so its release does not also take a
    // parent's home button home: one press, one thing.
    if (!open() || !input().backPressed()) return;
    input().claimBack();
    RestartNo();
}

bool RestartQuestion::open() const { return Panel && Panel->activeSelf(); }

void RestartQuestion::Ask() { show(true); }

void RestartQuestion::RestartYes() {
    show(false);
    must(Game, "Game").get<Check>().next1();
}

void RestartQuestion::RestartNo() { show(false); }

void RestartQuestion::show(bool open) { setPopUpOpen(must(Panel, "Panel"), must(Backdrop, "Backdrop"), ButtonsToHide, open); }

void RestartQuestion::describe(ClassInfo<RestartQuestion>& c) {
    c.field("Panel", &RestartQuestion::Panel)
        .field("Backdrop", &RestartQuestion::Backdrop)
        .field("Game", &RestartQuestion::Game)
        .field("ButtonsToHide", &RestartQuestion::ButtonsToHide)
        .op("Ask", &RestartQuestion::Ask)
        .op("RestartYes", &RestartQuestion::RestartYes)
        .op("RestartNo", &RestartQuestion::RestartNo);
}

} // namespace pc
