#include "flow/CameraController.h"
#include "flow/LoadingScene.h"
#include "flow/MainMenu.h"
#include "flow/PlaceholderScene.h"
#include "flow/SelectionEvent.h"
#include "game/Scripts.h"
#include "platform/data/Registry.h"

namespace pc {

void registerFlowScripts(Registry& r) {
    r.add<MainMenu>("MainMenu");
    r.add<SelectionEvent>("SelectionEvent");
    r.add<CameraController>("CameraController");
    r.add<UPixelPerfectCamera>("UPixelPerfectCamera");
    r.add<LoadingScene>("LoadingScene");
    r.add<SplashPanel>("SplashPanel");
    r.add<PlaceholderScene>("PlaceholderScene");
}

} // namespace pc
