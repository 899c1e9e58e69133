/*
 * Reads the parents' setting once, on creation, so a later change counts only when the scene is
 * created again.
 */
#include "flow/HomeButton.h"

#include "flow/SceneChange.h"
#include "platform/app/SettingsStore.h"
#include "platform/input/Input.h"

namespace pc {

void HomeButton::onCreate() {
    switchedOn_ = settings().getInt("ParentsHome") == 1;
    must(Button, "HomeButton.Button").setActive(switchedOn_);
}

void HomeButton::onUpdate() {
    if (switchedOn_ && input().backReleased()) GoHome();
}

void HomeButton::GoHome() {
    // Tested here too, because GoHome is also an op, reachable without onUpdate.
    if (!switchedOn_ || leaving_) return;
    leaving_ = true;
    loadThroughLoadingScreen(scenes(), 1);
}

void HomeButton::describe(ClassInfo<HomeButton>& c) {
    c.field("Button", &HomeButton::Button).op("GoHome", &HomeButton::GoHome).loads(kLoadingScene, 1);
}

} // namespace pc
