/*
 * Links a component to its world, services and class name through the owner and descriptor the
 * world sets.
 */
#include "platform/scene/Component.h"

#include "platform/scene/ClassDescription.h"
#include "platform/scene/SceneHost.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace pc {

World& Component::world() const { return owner_->world(); }
Services& Component::services() const { return owner_->world().host().services(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    enabledChanged();
}

const std::string& Component::className() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string unknown = "?";
    return descriptor_ ? descriptor_->name : unknown;
}

} // namespace pc
