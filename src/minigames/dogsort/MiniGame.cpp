#include "minigames/dogsort/MiniGame.h"

#include <algorithm>
#include <cmath>

#include "flow/SceneChange.h"
#include "minigames/PointerDown.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/scene/World.h"
#include "platform/time/FrameClock.h"
#include "platform/tween/TweenRunner.h"

namespace pc {

void MiniGame::onCreate() {
    counter = 0;
    chek = true;
    chek1 = true;
    BarMiniGame::onCreate();
}

float MiniGame::spawnX() {
    counter += 1;
    if (counter == 1) return random().range(kLeftFrom, kLeftTo);
    counter = 0;
    return random().range(kRightFrom, kRightTo);
}

void MiniGame::onUpdate() {
    if (pointerWentDown(input()) && chek1) {
        SceneObject& sorter = must(FlipingObject, "FlipingObject");
        sorter.transform().setLocalScale({chek ? 1.0f : -1.0f, 1, 1});
        chek = !chek;
    }
    poseBaskets();
    BarMiniGame::onUpdate();
}

void MiniGame::NextBtn() { loadThroughLoadingScreen(scenes(), 1); }

void MiniGame::describe(ClassInfo<MiniGame>& c) {
    c.inherit<BarMiniGame>()
        .loads(kLoadingScene, 1)
        .field("FlipingObject", &MiniGame::FlipingObject)
        .op("NextBtn", &MiniGame::NextBtn)
        .needs("bg", "Menu OK", "Menu Back");
}

void GeneratingDogs::onStart() {
    SceneObject& self = object();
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
    if (!matching) return;
    MiniGame& game = must(world().find("bg")).get<MiniGame>();
    const bool right = other.tag() == matching;
    if (right) game.IncrementOFBar();
    else game.DecrementOFBar();
    destroy(object());
    must(world().find(right ? "Menu OK" : "Menu Back")).get<AudioSource>().play();
    if (other.tag() == "Green" || other.tag() == "Orange") game.basketAnswers(other, right);
}

void MiniGame::basketAnswers(SceneObject& basket, bool right) {
    for (Answer& a : answers_)
        if (a.basket == &basket) {
            a = {&basket, right, time().time()};
            return;
        }
    answers_.push_back({&basket, right, time().time()});
}

void MiniGame::poseBaskets() {
    constexpr float kPi = 3.14159265f;
    for (Answer& a : answers_) {
        if (!a.basket) continue;
        const float t = std::min(1.0f, float(time().time() - a.since) / kAnswerSeconds);
        const float wave = std::sin(kPi * t);   // out and back once
        Transform& tr = a.basket->transform();
        if (a.right) {
            tr.setLocalScale({1 + (kBounce - 1) * wave, 1 - (kBounce - 1) * wave, 1});
            tr.setLocalEulerAngles({0, 0, 0});
        } else {
            tr.setLocalScale({1, 1, 1});
            tr.setLocalEulerAngles({0, 0, kShakeDegrees * std::sin(2 * kPi * t * 2) * (1 - t)});
        }
        if (t >= 1) a.basket = nullptr;
    }
}

void GeneratingDogs::describe(ClassInfo<GeneratingDogs>& c) { c.needs("bg", "Menu OK", "Menu Back"); }

} // namespace pc
