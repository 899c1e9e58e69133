#include "flow/MainMenu.h"

#include "flow/SceneChange.h"
#include "platform/render/Camera.h"

namespace pc {

void MainMenu::onCreate() {
    mainCamera().aspect = 1.5f;
    // Ad start-up point: the advertising starts here with consent true (only the first call in
    // a process has an effect).
}

void MainMenu::NextSceneCalling() { loadThroughLoadingScreen(scenes(), 1); }

void MainMenu::describe(ClassInfo<MainMenu>& c) { c.op("NextSceneCalling", &MainMenu::NextSceneCalling); }

} // namespace pc
