#pragma once
// 2D colliders: the shapes that pointer presses hit and that physics turns into contacts.
// A collider's enabled flag switches both off. Shapes are in the object's local space
// (offset, size, points), scaled and turned with its transform.
//
// The physics world (PhysicsWorld.h) keeps a list of the colliders and rigid bodies that are on
// objects (each tells it when it is added and destroyed) and is told at once when a collider is
// switched off, so no contact outlives its collider.
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Vec.h"
#include "platform/data/Registry.h"
#include "platform/scene/Component.h"

namespace pc {

class PhysicsWorld;

class Collider2D : public Component {
public:
    Vec2 offset{0, 0};        // world units, in the object's local space; default (0, 0)
    bool isTrigger = false;   // a trigger reports overlaps and never pushes; default false

    // Is the world point inside the shape?
    virtual bool containsPoint(Vec2 world) const = 0;
    // World-space axis-aligned bounds.
    virtual Rect worldBounds() const = 0;
    // The shape's corners in world space (a box gives four, counter-clockwise).
    virtual std::vector<Vec2> worldPolygon() const = 0;
    // The outline in the object's local space, offset applied, before the transform's scale.
    virtual std::vector<Vec2> localPolygon() const = 0;
    // Whether localPolygon() is still `outline`, without building it anew (checked every step).
    virtual bool hasLocalPolygon(const std::vector<Vec2>& outline) const { return localPolygon() == outline; }

protected:
    void enabledChanged() override;
    void attached() override;
    void detached() override;

private:
    friend class PhysicsWorld;
    // Handle of the physics world's record of this collider, checked before use.
    uint32_t physicsSlot_ = 0;
    uint32_t physicsGeneration_ = 0;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};          // world units before the transform's scale; default 1 x 1

    bool containsPoint(Vec2 world) const override;
    Rect worldBounds() const override;
    std::vector<Vec2> worldPolygon() const override;
    std::vector<Vec2> localPolygon() const override;
    bool hasLocalPolygon(const std::vector<Vec2>& outline) const override;
    static void describe(ClassInfo<BoxCollider2D>& c);
};

class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> points; // outline in local space, either winding; may be concave

    bool containsPoint(Vec2 world) const override;
    Rect worldBounds() const override;
    std::vector<Vec2> worldPolygon() const override;
    std::vector<Vec2> localPolygon() const override;
    bool hasLocalPolygon(const std::vector<Vec2>& outline) const override;
    static void describe(ClassInfo<PolygonCollider2D>& c);
};

// A surface for the mask canvas's painting: a flat rectangle facing the camera, found by the
// canvas through its layer. It is not a physics shape and takes no presses.
class MeshCollider : public Component {
public:
    Vec2 size{1, 1};              // world units before the transform's scale; default 1 x 1
    Vec2 offset{0, 0};            // centre in the object's local space
    std::string layer = "Default"; // the paint layer a mask canvas looks for

    bool containsPoint(Vec2 world) const;
    static void describe(ClassInfo<MeshCollider>& c);
};

enum class BodyType { Dynamic, Kinematic, Static };
std::span<const std::pair<const char*, BodyType>> enumNames(BodyType);

// A simulated body for the colliders on its own object. Dynamic bodies fall with gravity
// (scaled by gravityScale) and are pushed by solid colliders; kinematic bodies move only by
// their velocity; static bodies stay. Scripts read and set `velocity`; moving the object's
// transform moves the body. Removing the component turns the colliders back into objects
// moved by code.
class Rigidbody2D : public Component {
public:
    BodyType bodyType = BodyType::Dynamic;
    float gravityScale = 1;   // multiple of the world's gravity (9.81 units/s² downwards)
    float mass = 1;           // kilograms, spread over the colliders' area
    Vec2 velocity{0, 0};      // world units per second; written back after every step
    bool fixedRotation = false;

    static void describe(ClassInfo<Rigidbody2D>& c);

protected:
    void attached() override;
    void detached() override;
};

// Listens for colliders and rigid bodies coming and going and for colliders switching on and
// off (the physics world keeps its lists of them and ends their contacts).
class ColliderObserver {
public:
    virtual ~ColliderObserver() = default;
    virtual void colliderEnabledChanged(Collider2D& c) = 0;
    virtual void colliderAdded(Collider2D& c) = 0;
    virtual void colliderRemoved(Collider2D& c) = 0;
    virtual void bodyAdded(Rigidbody2D& b) = 0;
    virtual void bodyRemoved(Rigidbody2D& b) = 0;
};

} // namespace pc
