#include "platform/render/ParticleSystem.h"

#include "platform/scene/Engine.h"
#include "platform/time/FrameClock.h"

namespace pc {

void ParticleSystem::play() {
    playing_ = true;
    ++plays_;
    playedAt_ = engine().clock().time();
}

void ParticleSystem::stop() { playing_ = false; }

void ParticleSystem::onCreate() {
    if (playOnAwake) play();
}

void ParticleSystem::onUpdate() {
    // A one-shot system stops emitting after its duration (its particles fade on their own).
    if (playing_ && !loop && engine().clock().time() - playedAt_ >= duration) playing_ = false;
}

void ParticleSystem::describe(ClassInfo<ParticleSystem>& c) {
    c.field("sprite", &ParticleSystem::sprite)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("loop", &ParticleSystem::loop)
        .field("duration", &ParticleSystem::duration)
        .field("rate", &ParticleSystem::rate)
        .field("burst", &ParticleSystem::burst)
        .field("lifetime", &ParticleSystem::lifetime)
        .field("speed", &ParticleSystem::speed)
        .field("spread", &ParticleSystem::spread)
        .field("direction", &ParticleSystem::direction)
        .field("gravity", &ParticleSystem::gravity)
        .field("startColor", &ParticleSystem::startColor)
        .field("endColor", &ParticleSystem::endColor)
        .field("startSize", &ParticleSystem::startSize)
        .field("endSize", &ParticleSystem::endSize)
        .field("sortingOrder", &ParticleSystem::sortingOrder);
}

} // namespace pc
