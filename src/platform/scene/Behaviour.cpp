#include "platform/scene/Behaviour.h"

#include "platform/data/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/time/Scheduler.h"

namespace pc {

bool Behaviour::isActiveAndEnabled() const { return enabled() && object().activeInHierarchy(); }

void Behaviour::enabledChanged() { world().behaviourEnabledChanged(*this); }

TweenRunner& Behaviour::tweens() const { return engine().tweens(); }
Input& Behaviour::input() const { return engine().input(); }
SettingsStore& Behaviour::settings() const { return engine().settings(); }
Random& Behaviour::random() const { return engine().random(); }
SceneManager& Behaviour::scenes() const { return engine().scenes(); }
Application& Behaviour::app() const { return engine().app(); }
Screen& Behaviour::screen() const { return engine().screen(); }
FrameClock& Behaviour::time() const { return engine().clock(); }

Camera& Behaviour::mainCamera() const {
    Camera* c = engine().mainCamera();
    if (!c) throw Missing("main camera");
    return *c;
}

void Behaviour::callLater(std::string_view op, float seconds) {
    engine().scheduler().callLater(*this, std::string(op), seconds);
}

void Behaviour::cancelCalls(std::string_view op) { engine().scheduler().cancelCalls(*this, std::string(op)); }

void Behaviour::startSequence(Sequence sequence, std::string_view name) {
    if (!object().activeInHierarchy()) return;  // an inactive object runs no sequences
    engine().scheduler().start(*this, std::move(sequence), std::string(name));
}

void Behaviour::stopSequences() { engine().scheduler().stopSequences(*this); }

void Behaviour::destroy(SceneObject& o) const { world().destroy(o); }
void Behaviour::destroy(Component& c) const { world().destroy(c); }
SceneObject& Behaviour::instantiate(const SceneObject& original, Vec3 position) const {
    SceneObject* copy = engine().loader().copyOf(world(), original);
    if (!copy) throw Missing("scene data of \"" + original.name() + "\" to copy");
    copy->transform().setLocalPosition(position);
    copy->transform().setLocalEulerAngles({0, 0, 0});
    copy->setActiveSelfDormant(true);
    world().awaken({copy});
    return *copy;
}

void Behaviour::keepAcrossLoads(SceneObject& o) const { world().keepAcrossLoads(o); }

} // namespace pc
