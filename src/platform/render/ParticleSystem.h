#pragma once
// A particle emitter. play() emits a burst at once and then, while emitting, `rate`
// particles per second: for `duration` seconds, or for ever when it loops. stop() ends the
// emission; the particles alive fly on until their lifetime is over. Each particle starts at
// the emitter's world position, flies off at `speed` in a random direction within `spread`
// degrees around `direction`, falls with `gravity`, and fades from startColor/startSize to
// endColor/endSize over its life. Simulated in scaled game time, in world space; random draws
// come from the engine's seeded Random, so a run repeats exactly. Deactivating the object or
// disabling the system clears its particles.
#include <vector>

#include "platform/data/Registry.h"
#include "platform/render/DrawSource.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class ParticleSystem : public Behaviour, public DrawSource {
public:
    Sprite sprite;               // drawn for each particle; none: a plain square
    bool playOnAwake = false;
    bool loop = false;
    float duration = 1;          // seconds of emission per play
    float rate = 0;              // particles per second while emitting
    int burst = 10;              // particles emitted at once when play starts
    float lifetime = 1;          // seconds
    float speed = 2;             // world units per second
    float spread = 360;          // degrees around `direction`
    float direction = 90;        // degrees, 90 is up
    float gravity = 0;           // world units per second squared, downwards
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    float startSize = 0.3f;      // world units
    float endSize = 0.1f;
    int sortingOrder = 50;

    struct Particle {
        Vec2 position, velocity;
        float age = 0, life = 1;
    };
    static constexpr size_t kMaxParticles = 2000;

    void play();
    void stop();
    // Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    // Number of times play() started the system (for tests and the report).
    int playCount() const { return plays_; }
    const std::vector<Particle>& particles() const { return particles_; }
    // Colour and size of a particle at its age.
    Color colorOf(const Particle& p) const;
    float sizeOf(const Particle& p) const;

    void onCreate() override;
    void onUpdate() override;
    void onDisable() override;
    void addDrawCommands(DrawList& list, const Camera& camera, const Screen& screen) const override;

    static void describe(ClassInfo<ParticleSystem>& c);

private:
    void emit(int count);
    void simulate(float dt);

    std::vector<Particle> particles_;
    bool emitting_ = false;
    int plays_ = 0;
    float emittedFor_ = 0;       // seconds of emission since play
    float owed_ = 0;             // fraction of a particle carried to the next frame
};

} // namespace pc
