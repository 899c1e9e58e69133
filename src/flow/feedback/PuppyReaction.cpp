#include "flow/feedback/PuppyReaction.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/scene/World.h"
#include "platform/tween/TweenRunner.h"

namespace pc {
namespace {
constexpr float kUp = 0.14f, kDown = 0.2f;        // seconds of a hop's rise and fall
constexpr float kTiltDegrees = 9, kTiltSeconds = 0.18f;
constexpr float kWiggleDegrees = 5, kWiggleSeconds = 0.09f;
} // namespace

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
        const AudioClip& clip = Sounds[size_t(random().range(0, int(Sounds.size())))];
        must(object().tryGet<AudioSource>(), "an AudioSource on the puppy").playOneShot(clip);
    }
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
    auto done = [this, move, times] {
        reacting_ = false;
        if (times > 1) play(move, times - 1);
    };
    const Vec3 p = restPosition_, r = restRotation_;
    switch (move) {
    case Move::Hop:
        tweens().localMove(b, p + Vec3(0, Hop, 0), kUp).ease(Ease::OutQuad).onComplete([this, &b, p, done] {
            tweens().localMove(b, p, kDown).ease(Ease::InQuad).onComplete(done);
        });
        return;
    case Move::Tilt:
        tweens().rotate(b, r + Vec3(0, 0, kTiltDegrees), kTiltSeconds).onComplete([this, &b, r, done] {
            tweens().rotate(b, r, kTiltSeconds * 1.5f).onComplete(done);
        });
        return;
    case Move::Wiggle:
        tweens().rotate(b, r + Vec3(0, 0, -kWiggleDegrees), kWiggleSeconds).onComplete([this, &b, r, done] {
            tweens().rotate(b, r + Vec3(0, 0, kWiggleDegrees), kWiggleSeconds * 2).onComplete([this, &b, r, done] {
                tweens().rotate(b, r, kWiggleSeconds).onComplete(done);
            });
        });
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
