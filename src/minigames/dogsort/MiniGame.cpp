/*
 * Sorts falling dogs into two baskets that a tap swaps by mirroring their parent object. MiniGame
 * spawns dogs on alternating sides, animates the baskets and shows a hint hand after a quiet
 * spell, on top of the base class's bar and spawn loop. Each GeneratingDogs compares its tag with
 * what it first touches, moves the bar and passes the verdict to basketAnswers, which poseBaskets
 * plays out over the next frames.
 */
#include "minigames/dogsort/MiniGame.h"

#include <algorithm>
#include <cmath>

#include "flow/SceneChange.h"
#include "flow/feedback/PointingHand.h"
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
    // The start time serves both the wait for a hint and the phase of the hand's tapping; the hand
    // shows from the start, without that wait.
    quietSince_ = time().time();
    hinting_ = true;
}

float MiniGame::spawnX() {
    // The counter goes to 1 for a left spawn, then to 2 and back to 0 for a right one, so the
    // sides strictly alternate.
    counter += 1;
    if (counter == 1) return random().range(kLeftFrom, kLeftTo);
    counter = 0;
    return random().range(kRightFrom, kRightTo);
}

void MiniGame::onUpdate() {
    const bool tapped = pointerWentDown(input());
    if (tapped && chek1) {
        SceneObject& sorter = must(FlipingObject, "FlipingObject");
        sorter.transform().setLocalScale({chek ? 1.0f : -1.0f, 1, 1});
        chek = !chek;
    }
    poseBaskets();
    BarMiniGame::onUpdate();
    const bool finished = Next && Next->activeInHierarchy();   // the hand shows the next button now
    if (hinting_ && (tapped || finished)) hint(false);
    // Has to come before the next check: with the old time still in place, a tap after a long
    // quiet spell would hide the hand and show it again in the same frame.
    if (tapped) quietSince_ = time().time();
    if (!hinting_ && !finished && time().time() - quietSince_ >= kHintAfter) hint(true);
    if (hinting_) poseHint();
}

void MiniGame::hint(bool on) {
    hinting_ = on;
    Found found = world().find("Indication");   // a scene without a hint hand plays on without hints
    if (!found) return;
    if (on) return poseHint();
    SceneObject& hand = *found.object;
    // Leaving the hint parks the hand and clears the object it was placed over.
    hand.transform().setPosition(PointingHand::kParked);
    hand.transform().setEulerAngles({0, 0, 0});
    handPlacedOver(hand, nullptr);
}

// The hand over the baskets, pressing down and lifting again, once every kTapSeconds.
void MiniGame::poseHint() {
    Found found = world().find("Indication");
    if (!found) return;
    SceneObject& hand = *found.object;
    SceneObject& sorter = must(FlipingObject, "FlipingObject");
    // The remainder is taken in double precision and then scaled to 0..1. The lift is 0 at phase
    // 0, full at 0.5 and near 0 again at 1, so the motion repeats without a jump.
    const float phase = float(std::fmod(time().time() - quietSince_, double(kTapSeconds))) / kTapSeconds;
    const float lift = kTapLift * std::abs(std::sin(3.14159265f * phase));
    const Vec3 at = sorter.transform().position();
    hand.transform().setPosition({at.x, at.y + kTapHeight + lift, 0});
    hand.transform().setEulerAngles({0, 0, 0});
    handPlacedOver(hand, &sorter);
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
    // A dog that falls all the way is removed without touching the bar, unlike a good balloon that
    // escapes.
    tweens()
        .moveAxis(self, 1, self.transform().position().y - kFall, kFallSeconds)
        .ease(Ease::Linear)
        .onComplete([this] { destroy(object()); });
}

void GeneratingDogs::onTriggerBegin(SceneObject& other) {
    if (caught_) return;
    // Set before the tags are compared, so the first contact decides and a dog that brushes both
    // baskets counts once.
    caught_ = true;
    const std::string& tag = object().tag();
    const char* matching = tag == "GreenDog" ? "Green" : tag == "OrangeDog" ? "Orange" : nullptr;
    if (!matching) return;
    MiniGame& game = must(world().find("bg")).get<MiniGame>();
    // A "GreenDog" is right only on "Green"; a contact with any other tag shrinks the bar.
    const bool right = other.tag() == matching;
    if (right) game.IncrementOFBar();
    else game.DecrementOFBar();
    destroy(object());
    must(world().find(right ? "Menu OK" : "Menu Back")).get<AudioSource>().play();
    if (other.tag() == "Green" || other.tag() == "Orange") game.basketAnswers(other, right);
}

void MiniGame::basketAnswers(SceneObject& basket, bool right) {
    // A right answer counts as activity and puts off the hint; a wrong one does not.
    if (right) quietSince_ = time().time();
    // A basket still animating gets its entry overwritten, so the new answer starts over and two
    // animations never pose the same basket.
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
        // Capping t at 1 makes the last pose the rest pose, even when a long frame overshoots the
        // end.
        const float t = std::min(1.0f, float(time().time() - a.since) / kAnswerSeconds);
        const float wave = std::sin(kPi * t);   // out and back once
        Transform& tr = a.basket->transform();
        if (a.right) {
            // Widens as much as it flattens: a kBounce of 1.2 would give 1.2 by 0.8 halfway
            // through.
            tr.setLocalScale({1 + (kBounce - 1) * wave, 1 - (kBounce - 1) * wave, 1});
            tr.setLocalEulerAngles({0, 0, 0});
        } else {
            tr.setLocalScale({1, 1, 1});
            // Two full swings that fade out: at t 0.125 the sine is 1 and the angle is 0.875 of
            // kShakeDegrees.
            tr.setLocalEulerAngles({0, 0, kShakeDegrees * std::sin(2 * kPi * t * 2) * (1 - t)});
        }
        // Released only after the final pose is written, so the basket is not left stretched or
        // tilted.
        if (t >= 1) a.basket = nullptr;
    }
}

void GeneratingDogs::describe(ClassInfo<GeneratingDogs>& c) { c.needs("bg", "Menu OK", "Menu Back"); }

} // namespace pc
