/*
 * Answers a press with a random clip and a short move posed from elapsed time. react() and happy()
 * both go through play(), which notes the move, how often to make it and when it began. onUpdate()
 * turns the time since into 0..1 and pose() offsets the rest pose by it. While reacting_ is set,
 * new calls to either are dropped.
 */
#include "flow/feedback/PuppyReaction.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/scene/World.h"
#include "platform/time/FrameClock.h"

namespace pc {
namespace {
constexpr float kHopSeconds = 0.34f;
constexpr float kTiltDegrees = 9, kTiltSeconds = 0.45f;
constexpr float kWiggleDegrees = 6, kWiggleSeconds = 0.5f;
} // namespace

// play() calls this again when body() has changed, so it must stay repeatable. The pose read here
// is what moves are offset from; read in the middle of a move, it would leave the puppy askew.
void PuppyReaction::onCreate() {
    SceneObject& b = body();
    rested_ = &b;
    restPosition_ = b.transform().localPosition();
    restRotation_ = b.transform().eulerAngles();
}

SceneObject& PuppyReaction::body() {
    if (Rig && Hips && Rig->activeInHierarchy()) return *Hips;
    return object();
}

void PuppyReaction::onPress() { react(); }

void PuppyReaction::react() {
    if (reacting_) return;
    if (!Sounds.empty()) {
        // Relies on range() leaving out its upper bound: three clips give 0 to 2.
        const AudioClip& clip = Sounds[size_t(random().range(0, int(Sounds.size())))];
        must(object().tryGet<AudioSource>(), "an AudioSource on the puppy").playOneShot(clip);
    }
    // The cast needs Move's values to run from 0 to kMoves - 1 without gaps.
    play(Move(random().range(0, kMoves)), 1);
}

void PuppyReaction::happy() {
    if (reacting_) return;
    play(Move::Hop, 2);
}

void PuppyReaction::play(Move move, int times) {
    SceneObject& b = body();
    // The rig may have been switched on since the rest pose was taken.
    if (&b != rested_) onCreate();
    reacting_ = true;
    move_ = move;
    left_ = times;
    since_ = time().time();
}

void PuppyReaction::onUpdate() {
    if (!reacting_) return;
    SceneObject& b = body();
    const float length = move_ == Move::Hop ? kHopSeconds : move_ == Move::Tilt ? kTiltSeconds : kWiggleSeconds;
    // Capped at 1 so that a late frame still ends the move at rest: 0.4 s into a 0.34 s hop is
    // 1.18, posed as 1.
    const float t = std::min(1.0f, float(time().time() - since_) / length);
    pose(b, t);
    if (t < 1) return;
    // For happy(), left_ goes from 2 to 1 and the hop starts over, then to 0 and the reaction
    // ends.
    if (--left_ > 0) since_ = time().time();
    else reacting_ = false;
}

void PuppyReaction::pose(SceneObject& b, float t) const {
    constexpr float kPi = 3.14159265f;
    Transform& tr = b.transform();
    switch (move_) {
    case Move::Hop:   // up and down once, quick off the ground, softer on landing
        tr.setLocalPosition(restPosition_ + Vec3(0, Hop * std::sin(kPi * t), 0));
        return;
    case Move::Tilt:  // lean to one side and back
        tr.setEulerAngles(restRotation_ + Vec3(0, 0, kTiltDegrees * std::sin(kPi * t)));
        return;
    case Move::Wiggle:  // two quick sways that die away
        // The sways shrink with 1 - t: about 5.25 degrees at t = 0.125, 2.25 at t = 0.625.
        tr.setEulerAngles(restRotation_ + Vec3(0, 0, kWiggleDegrees * std::sin(4 * kPi * t) * (1 - t)));
        return;
    }
}

void puppiesHappy(World& world) {
    for (auto& o : world.objects()) {
        if (!o->activeInHierarchy() || o->destroying()) continue;
        if (auto* p = o->tryGet<PuppyReaction>(); p && p->enabled()) p->happy();
    }
}

void PuppyReaction::describe(ClassInfo<PuppyReaction>& c) {
    c.field("Sounds", &PuppyReaction::Sounds)
        .field("Rig", &PuppyReaction::Rig)
        .field("Hips", &PuppyReaction::Hips)
        .field("Hop", &PuppyReaction::Hop)
        .op("react", &PuppyReaction::react)
        .op("happy", &PuppyReaction::happy);
}

} // namespace pc
