/*
 * Runs the loop that the bar mini games share. onCreate shows the pop-up and schedules step, which
 * spawns the first copy and sets the game state's p1; after that Step1 and step2 call each other
 * through a one-second delay. Derived classes supply the template count and the spawn x, and their
 * objects move the bar. onUpdate watches the width and clears p1 at the goal, which ends both
 * spawning and scoring.
 */
#include "minigames/BarMiniGame.h"

#include <algorithm>

#include "flow/GameManager.h"
#include "flow/feedback/Celebrate.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/World.h"

namespace pc {

void BarMiniGame::onCreate() {
    mainCamera().aspect = 1.5f;
    must(PopUp, "PopUp").get<Animator>().setEnabled(true);
    callLater("step", 2.0f);
}

void BarMiniGame::step() {
    must(PopUp, "PopUp").setActive(false);
    Step1();
    GameManager::Instance().p1 = true;
}

void BarMiniGame::Step1() {
    const int index = random().range(0, templateCount());
    // An index past the end of Objs is turned into null, so must handles a short list and nothing
    // is read out of bounds.
    SceneObject& original = must(index < int(Objs.size()) ? Objs[size_t(index)] : nullptr, "a template in Objs");
    const Vec3 at = must(point, "point").transform().position();
    SceneObject& copy = instantiate(original, at);
    copy.transform().setPosition({spawnX(), copy.transform().position().y, 0});
    callLater("step2", 1.0f);
}

void BarMiniGame::step2() {
    // p1 is read when the delay ends, so a spawn already scheduled at the win makes no copy and
    // schedules no other.
    if (GameManager::Instance().p1) Step1();
    else Log::info("gameover");
}

float BarMiniGame::barWidth() const { return must(FillingBar, "FillingBar").get<SpriteRenderer>().drawSize().x; }

void BarMiniGame::setBarWidth(float w) {
    auto& r = must(FillingBar, "FillingBar").get<SpriteRenderer>();
    r.setSize({w, r.drawSize().y});
}

void BarMiniGame::IncrementOFBar() {
    // From an empty bar, ten steps give 2.7 and the eleventh 2.97, which passes kFull; onUpdate
    // then sets the width to 2.87.
    if (GameManager::Instance().p1 && barWidth() <= kFull) setBarWidth(barWidth() + kStep);
}

void BarMiniGame::DecrementOFBar() {
    // Steps of 0.27 in single precision leave a tiny positive rest above 0; the bar stops at 0.
    if (GameManager::Instance().p1 && barWidth() > 0) setBarWidth(std::max(0.0f, barWidth() - kStep));
}

void BarMiniGame::onUpdate() {
    GameManager& game = GameManager::Instance();
    if (!game.p1 || barWidth() < kFull) return;
    Log::info("barcheck");
    // Clearing p1 makes the finish run once, as the check above returns from then on.
    game.p1 = false;
    setBarWidth(kFullWidth);
    finishWith(world(), must(Next, "Next"));
}

void BarMiniGame::describe(ClassInfo<BarMiniGame>& c) {
    c.field("FillingBar", &BarMiniGame::FillingBar)
        .field("Objs", &BarMiniGame::Objs)
        .field("point", &BarMiniGame::point)
        .field("Next", &BarMiniGame::Next)
        .field("PopUp", &BarMiniGame::PopUp)
        .op("step", &BarMiniGame::step)
        .op("Step1", &BarMiniGame::Step1)
        .op("step2", &BarMiniGame::step2)
        .op("IncrementOFBar", &BarMiniGame::IncrementOFBar)
        .op("DecrementOFBar", &BarMiniGame::DecrementOFBar);
}

} // namespace pc
