#pragma once
// Makes the physics world and hands it to the engine, which provides it to the colliders
// (their ColliderObserver), keeps it and steps it.
namespace pc {

class Engine;
class PhysicsWorld;

PhysicsWorld& attachPhysics(Engine& engine);

} // namespace pc
