#include "game/Scripts.h"

#include "platform/data/EngineComponents.h"
#include "platform/data/Registry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"

namespace pc {

void registerAllScripts(Registry& registry) {
    registerEngineComponents(registry);
    registerFlowScripts(registry);
    registerToolScripts(registry);
    registerActivityScripts(registry);
    registerMiniGameScripts(registry);
}

void attachGameSystems(Engine& engine) { attachPhysics(engine); }

} // namespace pc
