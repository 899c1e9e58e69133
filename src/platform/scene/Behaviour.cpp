/*
 * Gives scripts their way to the engine's services. The helpers start from the behaviour's object
 * and go through its world to the host, or through service<T>() for settings, application and
 * screen. They need the component to be on an object already, so a constructor cannot use them.
 */
#include "platform/scene/Behaviour.h"

#include "platform/scene/SceneHost.h"
#include "platform/scene/SceneSource.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/time/Scheduler.h"

namespace pc {

bool Behaviour::isActiveAndEnabled() const { return enabled() && object().activeInHierarchy(); }

// Reached from Component::setEnabled after the new flag is stored and only when it really changed,
// so the world can read enabled() here.
void Behaviour::enabledChanged() { world().behaviourEnabledChanged(*this); }

TweenRunner& Behaviour::tweens() const { return world().host().tweens(); }
Input& Behaviour::input() const { return world().host().input(); }
SettingsStore& Behaviour::settings() const { return service<SettingsStore>(); }
Random& Behaviour::random() const { return world().host().random(); }
SceneManager& Behaviour::scenes() const { return world().host().scenes(); }
Application& Behaviour::app() const { return service<Application>(); }
Screen& Behaviour::screen() const { return service<Screen>(); }
FrameClock& Behaviour::time() const { return world().host().clock(); }

Camera& Behaviour::mainCamera() const {
    Camera* c = world().host().mainCamera();
    if (!c) throw Missing("main camera");
    return *c;
}

void Behaviour::callLater(std::string_view op, float seconds) {
    world().host().scheduler().callLater(*this, op, seconds);
}

void Behaviour::cancelCalls(std::string_view op) { world().host().scheduler().cancelCalls(*this, std::string(op)); }

void Behaviour::startSequence(Sequence sequence, std::string_view name) {
    // Only the object's state counts: a disabled behaviour on an active object still starts its
    // sequence, while one refused here is dropped, not kept for a later activation.
    if (!object().activeInHierarchy()) return;  // an inactive object runs no sequences
    world().host().scheduler().start(*this, std::move(sequence), std::string(name));
}

void Behaviour::stopSequences() { world().host().scheduler().stopSequences(*this); }

void Behaviour::destroy(SceneObject& o) const { world().destroy(o); }
void Behaviour::destroy(Component& c) const { world().destroy(c); }
SceneObject& Behaviour::instantiate(const SceneObject& original, Vec3 position) const {
    SceneObject* copy = world().host().sceneSource().copyOf(world(), original);
    if (!copy) throw Missing("scene data of \"" + original.name() + "\" to copy");
    // The pose is set before awaken(), so the copy's onCreate and onEnable already see their final
    // position. As the copy is a root, its local position is its world position.
    copy->transform().setLocalPosition(position);
    copy->transform().setLocalEulerAngles({0, 0, 0});
    copy->setActiveSelfDormant(true);
    world().awaken({copy});
    return *copy;
}

void Behaviour::keepAcrossLoads(SceneObject& o) const { world().keepAcrossLoads(o); }

} // namespace pc
