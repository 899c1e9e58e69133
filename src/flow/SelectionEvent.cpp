/*
 * Unlocks the activity buttons from stored settings and turns a press into a scene load. On
 * creation, a stored 1 under a button's key makes the object of the same name pressable; a press
 * locks all six buttons, picks a scene index and hands it to the loading screen through the game
 * state. The last button rotates through the mini games with a static counter, so the turn
 * survives reloading this screen. scenesOfChoice gives the same choice as data for the registry,
 * and the two must change together.
 */
#include "flow/SelectionEvent.h"

#include <iterator>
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
    // Written before the loop reads the keys, so button 1 passes the check below even on a first
    // start.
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
    // Locked before the scene change, so a second tap cannot advance the rotation or start another
    // load.
    for (int i = 1; i <= 6; ++i) must(world().find("Button" + std::to_string(i))).get<Button>().interactable = false;
    game.p1 = false;
    check = false;
    isOk = false;
    int scene;
    if (temp >= 1 && temp <= int(std::size(kActivityScenes))) {
        scene = kActivityScenes[temp - 1];
    } else if (temp == kMiniGameButton) {
        // Steps before it is used: the starting 9 gives scene 10 on the first press, and after 13
        // the 14 wraps back to 10.
        if (++minigamenumber > kLastMiniGame) minigamenumber = kFirstMiniGame;
        scene = minigamenumber;
    } else {
        return;  // no scene; the buttons stay locked
    }
    loadThroughLoadingScreen(scenes(), scene);
}

void SelectionEvent::scenesOfChoice(int choice, SceneTargets& out) {
    if (choice >= 1 && choice <= int(std::size(kActivityScenes))) out.index(kActivityScenes[choice - 1]);
    else if (choice == kMiniGameButton)
        for (int i = kFirstMiniGame; i <= kLastMiniGame; ++i) out.index(i);
    else out.none("buttonChoice " + std::to_string(choice) + " leads to no scene (the buttons pass 1 to 6)");
}

void SelectionEvent::describe(ClassInfo<SelectionEvent>& c) {
    ClassState::add(&SelectionEvent::resetClassState);
    c.field("FillingBar", &SelectionEvent::FillingBar)
        .field("LoadingBg", &SelectionEvent::LoadingBg)
        .op("buttonChoice", &SelectionEvent::buttonChoice)
        .argLoads(&SelectionEvent::scenesOfChoice)
        .loads(0, kLoadingScene)
        .needs("Button1", "Button2", "Button3", "Button4", "Button5", "Button6");
}

} // namespace pc
