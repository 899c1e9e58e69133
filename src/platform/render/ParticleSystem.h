#pragma once
// A particle emitter: bursts and continuous emission with lifetime, speed, gravity, and colour
// and size over each particle's life. play() and stop() are what scripts use; the simulation
// and drawing of the particles live with the renderer.
#include "platform/data/Registry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class ParticleSystem : public Behaviour {
public:
    Sprite sprite;
    bool playOnAwake = false;
    bool loop = false;
    float duration = 1;          // seconds of emission per play
    float rate = 0;              // particles per second while emitting
    int burst = 10;              // particles emitted at once when play starts
    float lifetime = 1;
    float speed = 2;
    float spread = 360;          // degrees around `direction`
    float direction = 90;        // degrees, 90 is up
    float gravity = 0;           // world units per second squared, downwards
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    float startSize = 0.3f;      // world units
    float endSize = 0.1f;
    int sortingOrder = 50;

    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    // Number of times play() started the system (for tests and the report).
    int playCount() const { return plays_; }

    void onCreate() override;
    void onUpdate() override;

    static void describe(ClassInfo<ParticleSystem>& c);

private:
    bool playing_ = false;
    int plays_ = 0;
    double playedAt_ = 0;
};

} // namespace pc
