#pragma once
// A component is a part of a scene object: a sprite renderer, a collider, a script. Every
// component has an enabled flag; what "enabled" means is the component's own concern.
#include <memory>
#include <string>

#include "platform/scene/PointerCallbacks.h"
#include "platform/scene/Services.h"

namespace pc {

class SceneObject;
class Transform;
class World;
struct ClassDescription;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& object() const { return *owner_; }
    // The object's transform (kept at hand: scripts read it every frame).
    Transform& transform() const { return *transform_; }
    World& world() const;
    // What the engine provides for the layers above the scene layer (Services.h): the
    // interface T that this component's own layer, or one below, declares; null when the
    // engine has none (no physics world, no picture decoder).
    template <class T> T* findService() const { return services().find<T>(); }
    // The same, where the engine always provides it; Missing (the callback ends) otherwise.
    template <class T> T& service() const { return services().need<T>(); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);

    // The class this component was created as (name, operations); set by the world when the
    // component is added.
    const ClassDescription* descriptor() const { return descriptor_; }
    const std::string& className() const;

    // True once the world has begun destroying this component or its object.
    bool destroying() const { return destroying_; }

    // True when the component's class overrides a pointer callback (see PointerCallbacks.h).
    bool answersPointer() const { return answersPointer_; }

    // Creates a component of class T with its class facts filled in.
    template <class T> static std::unique_ptr<T> make() {
        auto c = std::make_unique<T>();
        static_cast<Component&>(*c).answersPointer_ = classAnswersPointer<T>();
        return c;
    }

protected:
    // Called after the enabled flag changed.
    virtual void enabledChanged() {}
    // Called once the component is on its object, and once when the world destroys it, so a
    // system that keeps its own list of such components (physics) never searches for them.
    virtual void attached() {}
    virtual void detached() {}

private:
    Services& services() const;
    friend class SceneObject;
    friend class World;
    SceneObject* owner_ = nullptr;
    Transform* transform_ = nullptr;
    const ClassDescription* descriptor_ = nullptr;
    bool enabled_ = true;
    bool destroying_ = false;
    bool answersPointer_ = false;
};

} // namespace pc
