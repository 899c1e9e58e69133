#include "flow/MainMenu.h"

#include "ads/VornAdHandler.h"
#include "flow/SceneChange.h"
#include "platform/render/Camera.h"

namespace pc {

void MainMenu::onCreate() {
    mainCamera().aspect = 1.5f;
    // The advertising starts here with consent true (only the first call in a process acts).
    VornAdHandler::initializeSDK(true);
    scenes().foresee(kLoadingScene);   // the way on: its pictures are made while the menu shows
}

void MainMenu::NextSceneCalling() { loadThroughLoadingScreen(scenes(), 1); }

void MainMenu::describe(ClassInfo<MainMenu>& c) { c.op("NextSceneCalling", &MainMenu::NextSceneCalling).loads(kLoadingScene, 1); }

} // namespace pc
