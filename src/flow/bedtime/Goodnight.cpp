/*
 * Puts the puppy to sleep on a timed sequence while the lullaby fades frame by frame, with
 * play-time counting and the menu music off as long as the scene lives. onCreate switches both off
 * and onDestroy switches them back, so the two must stay a pair. The sequence and the fade run
 * independently of each other. CornerClosed asks the play time again before it loads the selection
 * screen.
 */
#include "flow/bedtime/Goodnight.h"

#include <algorithm>

#include "flow/BgSoundController.h"
#include "flow/GameManager.h"
#include "flow/SceneChange.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/FrameClock.h"
#include "platform/tween/TweenRunner.h"

namespace pc {

void Goodnight::onCreate() {
    GameManager::Instance().playTime.setAsleep(true);
    if (Dreams) Dreams->setActive(false);
    setMenuMusic(false);
}

void Goodnight::onStart() {
    if (Lullaby) Lullaby->play();
    startSequence(fallAsleep(), "fallAsleep");
}

Sequence Goodnight::fallAsleep() {
    co_await wait(YawnAfter);
    object().get<SpriteRenderer>().sprite = Yawning;
    tweens().scale(object(), {1.06f, 0.94f, 1}, 0.6f).loops(2);
    // Both times count from the scene's start, so the yawn's share is taken off: by default 2.5 -
    // 1 = 1.5 seconds.
    co_await wait(SleepAfter - YawnAfter);
    object().get<SpriteRenderer>().sprite = Asleep;
    object().transform().setLocalScale({1, 1, 1});
    asleep_ = true;
    SceneObject& dreams = must(Dreams, "Goodnight.Dreams");
    dreams.setActive(true);
    tweens().localMove(dreams, dreams.transform().localPosition() + Vec3{0.2f, 0.35f, 0}, 1.6f).ease(Ease::InOutSine).loops(-1);
}

void Goodnight::onUpdate() {
    if (!Lullaby || faded_ >= FadeSeconds) return;
    // Capped so that the last step lands exactly on FadeSeconds: the volume reaches 0, stop runs
    // once, and the guard above ends the fade. At 5 of 20 seconds the volume is 0.75.
    faded_ = std::min(FadeSeconds, faded_ + time().deltaTime());
    Lullaby->setVolume(1 - faded_ / FadeSeconds);
    if (faded_ >= FadeSeconds) Lullaby->stop();
}

void Goodnight::onPress() {
    if (Snore && !Snore->isPlaying()) Snore->play();
}

void Goodnight::CornerClosed() {
    // A raised limit can make timeUp false; a second close while the load is under way is ignored.
    if (leaving_ || GameManager::Instance().playTime.timeUp(settings())) return;
    leaving_ = true;
    Log::info("more play time given: on to the selection screen");
    loadThroughLoadingScreen(scenes(), kSelectionScene);
}

void Goodnight::onDestroy() {
    // The flag lives in the game state and outlasts this scene; left set, it would keep PlayTime
    // from counting the next games.
    GameManager::Instance().playTime.setAsleep(false);
    setMenuMusic(true);
}

// The music kept across scenes rests while the lullaby plays and starts again when play goes on.
void Goodnight::setMenuMusic(bool on) {
    BgSoundController* music = BgSoundController::Instance();
    AudioSource* source = music ? music->object().tryGet<AudioSource>() : nullptr;
    if (!source) return;
    if (!on) source->stop();
    else if (!source->isPlaying()) source->play();
}

void Goodnight::describe(ClassInfo<Goodnight>& c) {
    c.field("Yawning", &Goodnight::Yawning)
        .field("Asleep", &Goodnight::Asleep)
        .field("Dreams", &Goodnight::Dreams)
        .field("Lullaby", &Goodnight::Lullaby)
        .field("Snore", &Goodnight::Snore)
        .field("YawnAfter", &Goodnight::YawnAfter)
        .field("SleepAfter", &Goodnight::SleepAfter)
        .field("FadeSeconds", &Goodnight::FadeSeconds)
        .op("CornerClosed", &Goodnight::CornerClosed)
        .loads(kLoadingScene, kSelectionScene)
        .needsComponents([](const Goodnight& self, ComponentNeeds& n) { n.on<SpriteRenderer>(&self.object(), "the puppy's picture"); });
}

} // namespace pc
