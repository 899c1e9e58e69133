#pragma once
// A Behaviour is a component with a life: every game script derives from it.
//
// Lifecycle, for the objects of a newly loaded scene (and for an object added later):
//   1. every object of the scene is created and its fields are bound;
//   2. onCreate() for each behaviour, in scene order, when its object is active in the
//      hierarchy (an object that starts inactive gets it when first activated);
//   3. onEnable() for each enabled behaviour on an active object;
//   4. onStart() once, just before that behaviour's first onUpdate() (so a behaviour created
//      during a frame starts in the next one).
// Then every frame, in this order: input; pointer callbacks (onPress, onDrag, onRelease);
// fixed physics steps, each followed by its contact callbacks; delayed calls and sequences;
// tweens; onStart for behaviours not yet started, then onUpdate(); at the end of the frame,
// destroys (onDisable, then onDestroy) and scene loads.
// onDisable() runs when the behaviour is disabled or its object leaves the active hierarchy.
// Every callback runs inside the engine's boundary: a failed lookup (Missing) ends just that
// callback, is logged at debug level and counted.
#include <coroutine>
#include <string>
#include <string_view>

#include "platform/core/Vec.h"
#include "platform/scene/Component.h"
#include "platform/time/Sequence.h"

namespace pc {

class TweenRunner;
class Input;
class SettingsStore;
class Random;
class SceneManager;
class Application;
class Screen;
class Camera;
class FrameClock;

class Behaviour : public Component {
public:
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Pointer callbacks on objects with an enabled collider.
    virtual void onPress() {}
    virtual void onDrag() {}
    virtual void onRelease() {}

    // Contact callbacks, delivered after the physics step.
    virtual void onTriggerBegin(SceneObject& /*other*/) {}
    virtual void onTriggerStay(SceneObject& /*other*/) {}
    virtual void onTriggerEnd(SceneObject& /*other*/) {}
    virtual void onCollisionBegin(SceneObject& /*other*/) {}

    bool started() const { return started_; }
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

protected:
    // Engine services, for scripts (the settings, the application and the screen are the
    // engine's Services, handed through here untouched).
    TweenRunner& tweens() const;
    Input& input() const;
    SettingsStore& settings() const;
    Random& random() const;
    SceneManager& scenes() const;
    Application& app() const;
    Screen& screen() const;
    FrameClock& time() const;
    // The main camera, or Missing when the scene has none.
    Camera& mainCamera() const;

    // Calls this behaviour's operation `op` (by name, through the class registry) after
    // `seconds` of scaled game time. Cancelled when the behaviour is destroyed.
    void callLater(std::string_view op, float seconds);
    void cancelCalls(std::string_view op);
    // Runs a timed sequence owned by this behaviour; its first step runs at once. It ends when
    // the object is deactivated or destroyed.
    void startSequence(Sequence sequence, std::string_view name = {});
    void stopSequences();

    // Destroys an object (or one component) at the end of the frame.
    void destroy(SceneObject& object) const;
    void destroy(Component& component) const;
    // A copy of an object built from scene data (a template, often kept inactive), made active
    // at `position` with no rotation, as a root of the original's scene, with its own name;
    // its onCreate and onEnable run now. Missing when the original has no scene data.
    SceneObject& instantiate(const SceneObject& original, Vec3 position) const;
    // Keeps the object (its root) across single scene loads.
    void keepAcrossLoads(SceneObject& object) const;

private:
    friend class World;
    void enabledChanged() override;
    bool created_ = false;
    bool started_ = false;
    bool enableSent_ = false;
};

} // namespace pc
