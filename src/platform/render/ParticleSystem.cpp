/*
 * Keeps live particles in one vector, in order of birth, and advances them once a frame. Starting
 * a play resets the emission clock and sends the burst through the same emit routine that the
 * per-frame rate uses. An update moves the old particles before it adds new ones, so a newborn is
 * first drawn at the emitter with age 0. Drawing only reads the vector and derives size and colour
 * from age over life.
 */
#include "platform/render/ParticleSystem.h"

#include <cmath>

#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/FrameClock.h"

namespace pc {
namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}

// Particles of an earlier play stay alive; only the clock and the carried fraction start again.
void ParticleSystem::play() {
    emitting_ = true;
    ++plays_;
    emittedFor_ = 0;
    owed_ = 0;
    emit(burst);
}

void ParticleSystem::stop() { emitting_ = false; }

void ParticleSystem::emit(int count) {
    if (count <= 0) return;
    Random& rnd = random();
    const Vec2 at = transform().position().xy();
    // Particles over the limit are dropped, not owed to a later frame.
    for (int i = 0; i < count && particles_.size() < kMaxParticles; ++i) {
        // Half the spread lies on each side: direction 90 with spread 60 gives 60 to 120 degrees.
        const float angle = (direction + rnd.range(-0.5f, 0.5f) * spread) * kDegToRad;
        Particle p;
        p.position = at;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        // Life must stay above zero, because colour and size divide by it.
        p.life = lifetime > 0 ? lifetime : 0.0001f;
        particles_.push_back(p);
    }
}

void ParticleSystem::simulate(float dt) {
    size_t w = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.life) continue;
        p.velocity.y -= gravity * dt;
        p.position = p.position + p.velocity * dt;
        // Survivors move down in place; `w` never passes `i`, so no unread particle is overwritten
        // and the order holds.
        particles_[w++] = p;
    }
    particles_.resize(w);
}

void ParticleSystem::onUpdate() {
    const float dt = time().deltaTime();
    simulate(dt);
    if (!emitting_) return;
    // Emission for the part of this frame that lies inside the duration (all of it when looping).
    float span = dt;
    // With duration 1, 0.95 already emitted and a frame of 0.1, only 0.05 counts, so a slow last
    // frame does not emit extra particles.
    if (!loop) span = std::max(0.0f, std::min(dt, duration - emittedFor_));
    emittedFor_ += dt;
    owed_ += rate * span;
    // At rate 30 and 0.02-second frames, 0.6 is owed and none is emitted; the next frame owes 1.2,
    // emits one and carries 0.2.
    const int n = int(owed_);
    owed_ -= float(n);
    emit(n);
    if (!loop && emittedFor_ >= duration) emitting_ = false;
}

void ParticleSystem::onCreate() {
    if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
    particles_.clear();
    // Without this, enabling the system again would resume the interrupted play.
    emitting_ = false;
}

Color ParticleSystem::colorOf(const Particle& p) const { return lerp(startColor, endColor, p.age / p.life); }

float ParticleSystem::sizeOf(const Particle& p) const {
    const float t = p.age / p.life;
    return startSize + (endSize - startSize) * t;
}

void ParticleSystem::addDrawCommands(DrawList& list, const Camera& camera, const Screen& screen) const {
    const float pxX = float(screen.width()) / (2 * camera.orthographicSize * camera.aspect);
    const float pxY = float(screen.height()) / (2 * camera.orthographicSize);
    const float z = transform().position().z;
    for (const Particle& p : particles_) {
        const float s = sizeOf(p);
        if (s <= 0) continue;
        const Vec3 at = camera.worldToScreenPoint({p.position.x, p.position.y, z});
        DrawCommand c;
        c.image = sprite.info();
        c.dest = {at.x - s * pxX * 0.5f, at.y - s * pxY * 0.5f, s * pxX, s * pxY};
        c.color = Color32::from(colorOf(p));
        c.order = sortingOrder;
        list.add(std::move(c));
    }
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
