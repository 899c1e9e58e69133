/*
 * Creates the physics world, registers it as collider observer and gives the engine ownership.
 */
#include "platform/engine/AttachPhysics.h"

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace pc {

PhysicsWorld& attachPhysics(Engine& engine) {
    auto w = std::make_unique<PhysicsWorld>(engine);
    // Taken before the move below empties w.
    PhysicsWorld& ref = *w;
    engine.setColliderObserver(&ref);
    engine.adoptFixedStepSystem(std::move(w));
    return ref;
}

} // namespace pc
