/*
 * Adds the sorting rules to the shared bar game. The controller alternates the spawn side and
 * mirrors the sorter on taps; each dog falls by a tween and compares its tag with that of the
 * first thing it touches, then moves the controller's bar up or down.
 */
#include "minigames/dogsort/MiniGame.h"

#include "flow/SceneChange.h"
#include "minigames/PointerDown.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/scene/World.h"
#include "platform/tween/TweenRunner.h"

namespace pc {

void MiniGame::onCreate() {
    counter = 0;
    chek = true;
    chek1 = true;
    BarMiniGame::onCreate();
}

// Each call advances the side, so it must be called once per spawn: counter goes 0 to 1 for a left
// position, then reaches 2 and is reset to 0 for a right one.
float MiniGame::spawnX() {
    counter += 1;
    if (counter == 1) return random().range(kLeftFrom, kLeftTo);
    counter = 0;
    return random().range(kRightFrom, kRightTo);
}

void MiniGame::onUpdate() {
    if (pointerWentDown(input()) && chek1) {
        SceneObject& sorter = must(FlipingObject, "FlipingObject");
        // Taps set the x scale outright, 1 on the first and -1 on the second, whatever scale the
        // sorter had in the scene.
        sorter.transform().setLocalScale({chek ? 1.0f : -1.0f, 1, 1});
        chek = !chek;
    }
    BarMiniGame::onUpdate();
}

void MiniGame::NextBtn() { loadThroughLoadingScreen(scenes(), 1); }

void MiniGame::describe(ClassInfo<MiniGame>& c) {
    c.inherit<BarMiniGame>()
        .field("FlipingObject", &MiniGame::FlipingObject)
        .op("NextBtn", &MiniGame::NextBtn)
        .needs("bg", "Menu OK", "Menu Back");
}

void GeneratingDogs::onStart() {
    SceneObject& self = object();
    // A dog that finishes its fall untouched is removed without changing the bar.
    tweens()
        .moveAxis(self, 1, self.transform().position().y - kFall, kFallSeconds)
        .ease(Ease::Linear)
        .onComplete([this] { destroy(object()); });
}

void GeneratingDogs::onTriggerBegin(SceneObject& other) {
    if (caught_) return;
    caught_ = true;
    const std::string& tag = object().tag();
    const char* matching = tag == "GreenDog" ? "Green" : tag == "OrangeDog" ? "Orange" : nullptr;
    // A dog with any other tag is left falling and the bar stays as it is, though its one contact
    // is spent.
    if (!matching) return;
    MiniGame& game = must(world().find("bg")).get<MiniGame>();
    // GreenDog on Green grows the bar; GreenDog on Orange, or on an object with any other tag,
    // shrinks it.
    const bool right = other.tag() == matching;
    if (right) game.IncrementOFBar();
    else game.DecrementOFBar();
    destroy(object());
    must(world().find(right ? "Menu OK" : "Menu Back")).get<AudioSource>().play();
}

void GeneratingDogs::describe(ClassInfo<GeneratingDogs>& c) { c.needs("bg", "Menu OK", "Menu Back"); }

} // namespace pc
