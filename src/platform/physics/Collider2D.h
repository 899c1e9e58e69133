#pragma once
// 2D colliders: the shapes that pointer presses hit and that physics turns into contacts.
// A collider's enabled flag switches both off. Shapes are in the object's local space
// (offset, size, points), scaled and turned with its transform.
#include <vector>

#include "platform/core/Vec.h"
#include "platform/data/Registry.h"
#include "platform/scene/Component.h"

namespace pc {

class Collider2D : public Component {
public:
    Vec2 offset{0, 0};
    bool isTrigger = false;

    // Is the world point inside the shape?
    virtual bool containsPoint(Vec2 world) const = 0;
    // World-space axis-aligned bounds.
    virtual Rect worldBounds() const = 0;
    // The shape's corners in world space (a box gives four, counter-clockwise).
    virtual std::vector<Vec2> worldPolygon() const = 0;

protected:
    void enabledChanged() override;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};

    bool containsPoint(Vec2 world) const override;
    Rect worldBounds() const override;
    std::vector<Vec2> worldPolygon() const override;
    static void describe(ClassInfo<BoxCollider2D>& c);
};

class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> points;

    bool containsPoint(Vec2 world) const override;
    Rect worldBounds() const override;
    std::vector<Vec2> worldPolygon() const override;
    static void describe(ClassInfo<PolygonCollider2D>& c);
};

// A 3D surface for the mask canvas's painting: not a physics shape.
class MeshCollider : public Component {
public:
    static void describe(ClassInfo<MeshCollider>&) {}
};

enum class BodyType { Dynamic, Kinematic, Static };
std::span<const std::pair<const char*, BodyType>> enumNames(BodyType);

class Rigidbody2D : public Component {
public:
    BodyType bodyType = BodyType::Dynamic;
    float gravityScale = 1;
    float mass = 1;
    Vec2 velocity{0, 0};
    bool fixedRotation = false;

    static void describe(ClassInfo<Rigidbody2D>& c);
};

// Listens for colliders switching on and off (the physics world ends their contacts).
class ColliderObserver {
public:
    virtual ~ColliderObserver() = default;
    virtual void colliderEnabledChanged(Collider2D& c) = 0;
};

} // namespace pc
