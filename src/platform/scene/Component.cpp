/*
 * Holds the component calls that need the full object, world or registry types, which the header
 * only declares.
 */
#include "platform/scene/Component.h"

#include "platform/data/Registry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace pc {

World& Component::world() const { return owner_->world(); }
Engine& Component::engine() const { return owner_->world().engine(); }

void Component::setEnabled(bool on) {
    // Setting the same value again sends no enabledChanged().
    if (enabled_ == on) return;
    enabled_ = on;
    enabledChanged();
}

const std::string& Component::className() const {
    // Static, because a reference to it is returned.
    static const std::string unknown = "?";
    return descriptor_ ? descriptor_->name : unknown;
}

} // namespace pc
