/*
 * Links a scene object to its transform, which holds the hierarchy, and to the world, which runs
 * the callbacks. Parent and child lookups go through the transform and map back to the owning
 * object. Adding a component or changing the active flag updates the state here first and then
 * notifies World.
 */
#include "platform/scene/SceneObject.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/scene/World.h"

namespace pc {

SceneObject::SceneObject(World& world, std::string name, int scene)
    : world_(&world), name_(std::move(name)), transform_(*this), scene_(scene) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::parent() const {
    return transform_.parent() ? &transform_.parent()->object() : nullptr;
}

SceneObject* SceneObject::tryChild(int index) const {
    Transform* t = transform_.child(index);
    return t ? &t->object() : nullptr;
}

SceneObject& SceneObject::child(int index) const {
    if (SceneObject* c = tryChild(index)) return *c;
    throw Missing("child " + std::to_string(index) + " of \"" + name_ + "\"");
}

Component& SceneObject::addComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Owner and transform must be set before componentAdded, which on an active object runs
    // onCreate and onEnable straight away.
    c.owner_ = this;
    c.transform_ = &transform_;
    components_.push_back(std::move(component));
    world_->componentAdded(c);
    return c;
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const SceneObject* p = parent();
    // A root counts as having an active parent. Under an inactive parent only activeSelf_ changes,
    // and no callback runs.
    refreshActive(p ? p->activeInHierarchy_ : true);
}

void SceneObject::refreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_ && !destroying_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        if (now) everActive_ = true;
        world_->activeChanged(*this, now);
    }
    for (Transform* t : transform_.children()) t->object().refreshActive(activeInHierarchy_);
}

std::string SceneObject::path() const {
    std::string p = name_;
    for (const SceneObject* o = parent(); o; o = o->parent()) p = o->name_ + "/" + p;
    return p;
}

std::string SceneObject::missingComponent(const std::type_info& type) const {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates its result with malloc, so it is freed here once copied; freeing the
    // null of a failed call does nothing.
    std::free(demangled);
    if (name.rfind("pc::", 0) == 0) name = name.substr(4);
    return name + " on \"" + name_ + "\"";
}

} // namespace pc
