#pragma once
// A checked reference to a scene object, for whoever holds one across frames (the built-in
// player, a script runner): it keeps the object's id, never its address, and answers nullptr
// once the object is destroyed or on its way out, so an object that goes (its scene unloaded,
// say) is seen to be gone and never read.
#include <cstdint>

#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace pc {

class ObjectHandle {
public:
    ObjectHandle() = default;
    explicit ObjectHandle(const SceneObject& o) : world_(&o.world()), id_(o.id()) {}

    // The object while it lives, else nullptr. Look it up again after every frame.
    SceneObject* get() const { return world_ ? world_->byId(id_) : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

private:
    const World* world_ = nullptr;
    uint64_t id_ = 0;
};

// A component by its object's handle: nullptr once the object or the component is gone.
template <class T>
class ComponentHandle {
public:
    ComponentHandle() = default;
    explicit ComponentHandle(const T& c) : object_(c.object()) {}

    T* get() const {
        SceneObject* o = object_.get();
        return o ? o->tryGet<T>() : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    const ObjectHandle& object() const { return object_; }

private:
    ObjectHandle object_;
};

} // namespace pc
