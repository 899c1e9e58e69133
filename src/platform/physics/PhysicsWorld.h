#pragma once
// The 2D physics world: Box2D underneath, stepped by the engine at a fixed 50 steps per second
// of scaled game time, with contacts delivered to the objects' behaviours after each step.
//
// The world keeps a list of every collider and rigid body on an object (each tells it when it
// is added and destroyed; those already there when the world is made are picked up then).
// Before every step it takes from that list the enabled colliders of active objects.
// A collider whose object has an enabled Rigidbody2D is simulated by that body. Every other
// collider gets a stand-in body (dynamic, no gravity, never sleeping, fixed rotation, a very
// large mass) that is moved to its object's transform before each step with its velocity
// zeroed, so objects moved by code (tools, tweens) report overlaps with each other. A contact
// pushes only when one side has a real rigid body and neither side is a trigger: a falling
// ball lands on a stand-in platform as on a wall, and stand-ins never push each other.
//
// Contact callbacks are gathered while Box2D steps and delivered after it, through the
// scene host's callback boundary, in this order: every contact that ended (onTriggerEnd), every
// contact that began (onTriggerBegin, or onCollisionBegin for a solid pair with a real body),
// then onTriggerStay for every touching trigger pair, the pair that began in this step
// included. Each side's enabled behaviours on an active object are told, with the other
// side's object. Switching a collider off, deactivating its object or destroying it ends its
// contacts; those ends are delivered at the next delivery (the end of the current one when a
// contact callback switched it off). An end whose other side's object was destroyed is not
// delivered at all: there is no object left to hand over. Colliders on one object never touch
// each other, and a rigid body moves the colliders of its own object only.
#include <cstdint>
#include <memory>

#include "platform/core/Vec.h"
#include "platform/physics/Collider2D.h"
#include "platform/time/FixedStepSystem.h"

namespace pc {

class SceneHost;

// The engine makes it, provides it as the colliders' ColliderObserver and steps it
// (engine/AttachPhysics.h); it withdraws itself from the services when it goes.
class PhysicsWorld final : public FixedStepSystem, public ColliderObserver {
public:
    explicit PhysicsWorld(SceneHost& host);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One step of `seconds`: find colliders, move stand-ins, step Box2D, write real bodies
    // back to their transforms, deliver contacts.
    void fixedStep(float seconds) override;
    void colliderEnabledChanged(Collider2D& c) override;
    void colliderAdded(Collider2D& c) override;
    void colliderRemoved(Collider2D& c) override;
    void bodyAdded(Rigidbody2D& b) override;
    void bodyRemoved(Rigidbody2D& b) override;

    // World units per second squared; default (0, -9.81).
    Vec2 gravity() const;
    void setGravity(Vec2 g);

    // For tests and diagnostics.
    uint64_t steps() const;
    int bodyCount() const;
    // Whether scripts have been told that the two colliders touch (begin delivered, no end yet).
    bool touching(const Collider2D& a, const Collider2D& b) const;
    int touchingPairs() const;
    // Colliders in the world's list (enabled or not), destroyed ones no longer counted.
    int listedColliders() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace pc
