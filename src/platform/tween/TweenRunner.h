#pragma once
// Tweens of positions, rotations, scales, colours and fill amounts over scaled game time.
//
// A tween takes its start value at the moment it starts (after its delay), eases towards its
// end value (out-quadratic unless told otherwise) and, when it ends, sets the exact end value
// and runs its completion action. In one long frame every completion is delivered in the
// order the tweens end, and a tween started by a completion counts from the moment the one
// before it ended. Tweens belong to their target: they die with it, and killing the tweens
// of a target stops them where they stand without completing them. A completion action made
// inside a script's callback belongs to that script too and is dropped if it goes first.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Vec.h"
#include "platform/tween/Ease.h"

namespace pc {

class SceneObject;
class Component;
class SceneHost;
class TweenRunner;

// Builder of one tween, valid right after it is made: tweens().move(o, p, 0.5f).delay(1).
class TweenHandle {
public:
    TweenHandle(TweenRunner* runner, uint32_t id) : runner_(runner), id_(id) {}
    TweenHandle& ease(Ease e);
    TweenHandle& delay(float seconds);
    // Number of plays; -1 repeats for ever (restarting from the start value each time).
    TweenHandle& loops(int count);
    TweenHandle& onComplete(std::function<void()> action);
    bool alive() const;
    void kill();
    uint32_t id() const { return id_; }

private:
    TweenRunner* runner_;
    uint32_t id_;
};

// Where a colour or fill tween reads and writes its value.
struct TweenChannel {
    void* target = nullptr;
    int size = 4;                                   // floats: 4 for colours, 1 for a fill
    void (*read)(void* target, float* out) = nullptr;
    void (*write)(void* target, const float* in) = nullptr;
};

// The colour of any component with a `Color color` member, as a tween channel.
template <class T>
TweenChannel colorChannelOf(T& target) {
    TweenChannel ch;
    ch.target = &target;
    ch.size = 4;
    ch.read = [](void* t, float* v) {
        const Color c = static_cast<T*>(t)->color;
        v[0] = c.r, v[1] = c.g, v[2] = c.b, v[3] = c.a;
    };
    ch.write = [](void* t, const float* v) { static_cast<T*>(t)->color = {v[0], v[1], v[2], v[3]}; };
    return ch;
}

class TweenRunner {
public:
    explicit TweenRunner(SceneHost& host) : host_(host) {}

    TweenHandle move(SceneObject& o, Vec3 to, float seconds);
    TweenHandle localMove(SceneObject& o, Vec3 to, float seconds);
    // One axis of the world position: 0 x, 1 y, 2 z.
    TweenHandle moveAxis(SceneObject& o, int axis, float to, float seconds);
    // World rotation in Euler degrees, each axis the shortest way round.
    TweenHandle rotate(SceneObject& o, Vec3 toEuler, float seconds);
    TweenHandle scale(SceneObject& o, Vec3 to, float seconds);
    // A colour or fill of a component (sprite renderer, UI image...): see TweenChannel.
    TweenHandle channel(Component& c, TweenChannel ch, const float* to, float seconds);

    // Stops every tween on the object's transform without completing it; returns how many.
    int kill(SceneObject& o);
    // The same for tweens on a component (colours, fills).
    int kill(Component& c);
    // Restarts every live tween of the object's transform from its start value, delay included.
    int restart(SceneObject& o);

    // Advances to `until` (the engine's scaled time), delivering completions in order.
    void update(double until);
    size_t count() const;
    int countOn(const SceneObject& o) const;
    // Whether a live tween is moving the object (a scale or colour tween does not count).
    bool isMoving(const SceneObject& o) const;

    // Engine hooks: a target or a completion's owner is going away.
    void forgetObject(SceneObject& o);
    void forgetComponent(Component& c);

private:
    friend class TweenHandle;
    enum class Kind : uint8_t { Position, LocalPosition, Axis, Rotation, Scale, Channel };
    struct Tween {
        uint32_t id;
        Kind kind;
        int8_t axis = 0;
        bool started = false;
        bool dead = false;
        Ease ease = Ease::OutQuad;
        int loops = 1;
        SceneObject* object = nullptr;     // the target object (transform tweens and channels)
        Component* component = nullptr;    // channel tweens: the component
        Component* owner = nullptr;        // whose callback made it
        TweenChannel ch;
        float from[4]{}, to[4]{};
        double begin = 0;                  // when it was made (or restarted)
        float delay = 0, duration = 0;
        std::function<void()> done;
        double startTime() const { return begin + delay; }
        double endTime() const { return startTime() + double(duration) * (loops < 0 ? 1e30 : loops); }
    };
    TweenHandle make(Tween t);
    TweenHandle transformTween(Kind kind, SceneObject& o, Vec3 to, float seconds);
    Tween* find(uint32_t id);
    void begin(Tween& t);
    void apply(Tween& t, double at);
    void read(const Tween& t, float* out) const;
    void write(Tween& t, const float* v);

    static constexpr double kNever = 1e300;
    SceneHost& host_;
    std::vector<Tween> tweens_;
    double nextEnd_ = kNever;   // no live tween that ends can end before this
    bool anyDead_ = false;
    uint32_t nextId_ = 1;
};

} // namespace pc
