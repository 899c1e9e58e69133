#pragma once
// The engine as the scene layer sees it. Scene, time, tween and input code, and Behaviour's
// services for scripts, reach each other only through this; the composition root
// (engine/Engine.h) implements it, so these folders never include what lies above them.
// What the layers above need (the screen, the sound service, the physics world's collider
// list, ...) the root provides in services(), by interfaces those layers declare.
namespace pc {

class World;
class Scheduler;
class TweenRunner;
class Input;
class FrameClock;
class Random;
class SceneManager;
class SceneSource;
class ClassCatalogue;
class CallbackBoundary;
class Camera;
class Component;
class SceneObject;
class Services;

class SceneHost {
public:
    virtual World& world() const = 0;
    virtual Scheduler& scheduler() const = 0;
    virtual TweenRunner& tweens() const = 0;
    virtual Input& input() const = 0;
    virtual FrameClock& clock() const = 0;
    virtual Random& random() const = 0;
    virtual SceneManager& scenes() const = 0;
    virtual SceneSource& sceneSource() const = 0;
    virtual const ClassCatalogue& classes() const = 0;
    virtual CallbackBoundary& callbacks() const = 0;
    // The first enabled camera on an active object tagged "MainCamera" (else any camera).
    virtual Camera* mainCamera() const = 0;
    // A component or an object is going away: its timers, tweens and pointer state go too.
    virtual void forgetComponent(Component& c) = 0;
    virtual void forgetObject(SceneObject& o) = 0;

    // The interfaces of the layers above, by type (Services.h).
    virtual Services& services() const = 0;

protected:
    ~SceneHost() = default;
};

} // namespace pc
