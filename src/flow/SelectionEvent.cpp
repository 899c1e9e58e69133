#include "flow/SelectionEvent.h"

#include <string>

#include "flow/CameraController.h"
#include "flow/SceneChange.h"
#include "platform/anim/Animator.h"
#include "platform/app/SettingsStore.h"
#include "platform/core/ClassState.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"

namespace pc {

int32_t SelectionEvent::currentaddnumber = 0;
int32_t SelectionEvent::minigamenumber = 9;

void SelectionEvent::resetClassState() {
    currentaddnumber = 0;
    minigamenumber = 9;
}

void SelectionEvent::onCreate() {
    mainCamera().aspect = 1.5f;
    check = true;
    settings().setInt("Button1", 1);  // button 1 is always usable
    for (int i = 1; i <= 6; ++i) {
        const std::string key = "Button" + std::to_string(i);
        const int value = settings().getInt(key);
        if (value != 1) continue;
        Log::info(std::to_string(value));
        SceneObject& button = must(world().find(key));
        button.get<Button>().interactable = true;
        button.get<Animator>().setEnabled(true);
    }
}

void SelectionEvent::onUpdate() {
    screen().setOrientation(ScreenOrientation::LandscapeLeft);
    if (!input().backReleased()) return;
    // The camera controller is disabled while a pop-up is open, and then the key does nothing.
    if (must(mainCamera().object().tryGet<CameraController>(), "CameraController on the main camera").enabled())
        scenes().load(0);
}

void SelectionEvent::buttonChoice(int temp) {
    GameManager& game = GameManager::Instance();
    game.lv = temp;
    for (int i = 1; i <= 6; ++i) must(world().find("Button" + std::to_string(i))).get<Button>().interactable = false;
    game.p1 = false;
    check = false;
    isOk = false;
    int scene;
    switch (temp) {
    case 1: scene = 2; break;
    case 2: scene = 3; break;
    case 3: scene = 5; break;
    case 4: scene = 6; break;
    case 5: scene = 9; break;
    case 6:
        if (++minigamenumber > 13) minigamenumber = 10;
        scene = minigamenumber;
        break;
    default: return;  // no scene; the buttons stay locked
    }
    loadThroughLoadingScreen(scenes(), scene);
}

void SelectionEvent::describe(ClassInfo<SelectionEvent>& c) {
    ClassState::add(&SelectionEvent::resetClassState);
    c.field("FillingBar", &SelectionEvent::FillingBar)
        .field("LoadingBg", &SelectionEvent::LoadingBg)
        .op("buttonChoice", &SelectionEvent::buttonChoice)
        .needs("Button1", "Button2", "Button3", "Button4", "Button5", "Button6");
}

} // namespace pc
