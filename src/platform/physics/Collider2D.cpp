/*
 * Gives box, polygon and mesh colliders their shapes and point tests, and tells a ColliderObserver
 * service when colliders or bodies are attached or detached. Outlines start in local space with
 * the offset added, and the transform takes them to world space, where bounds are computed. Box
 * and mesh tests bring the point into local space instead, while polygons are tested in world
 * space. No outline is cached here, so queries follow the current fields and transform.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/scene/SceneObject.h"

namespace pc {
namespace {
// Axis-aligned box as corner plus size: (1,2) and (4,0) give {1, 0, 3, 2}. No points give a
// default Rect.
Rect boundsOf(const std::vector<Vec2>& pts) {
    if (pts.empty()) return {};
    float x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
    for (auto p : pts) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Even-odd rule: counts the edges crossed by a ray from p towards +x. In a square from 0 to 2,
// (1,1) crosses just the edge at x = 2 and is inside; (-1,1) crosses two and is outside.
bool insidePolygon(const std::vector<Vec2>& poly, Vec2 p) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2 a = poly[i], b = poly[j];
        // The first test skips horizontal edges, which keeps the divisor from being zero, and its
        // strict comparison counts a shared vertex once where the outline passes through the ray's
        // height.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}
} // namespace

void Collider2D::enabledChanged() {
    if (ColliderObserver* o = findService<ColliderObserver>()) o->colliderEnabledChanged(*this);
}
void Collider2D::attached() {
    if (ColliderObserver* o = findService<ColliderObserver>()) o->colliderAdded(*this);
}
void Collider2D::detached() {
    if (ColliderObserver* o = findService<ColliderObserver>()) o->colliderRemoved(*this);
}
void Rigidbody2D::attached() {
    if (ColliderObserver* o = findService<ColliderObserver>()) o->bodyAdded(*this);
}
void Rigidbody2D::detached() {
    if (ColliderObserver* o = findService<ColliderObserver>()) o->bodyRemoved(*this);
}

// Corners go round the box: size (2,4) at offset (1,0) gives (0,-2), (2,-2), (2,2), (0,2).
// hasLocalPolygon() relies on this order.
std::vector<Vec2> BoxCollider2D::localPolygon() const {
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    return {{offset.x - hx, offset.y - hy}, {offset.x + hx, offset.y - hy},
            {offset.x + hx, offset.y + hy}, {offset.x - hx, offset.y + hy}};
}

// Opposite corners 0 and 2 fix the box, so the other two are not compared; the outline is expected
// in localPolygon() order.
bool BoxCollider2D::hasLocalPolygon(const std::vector<Vec2>& outline) const {
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    return outline.size() == 4 && outline[0] == Vec2(offset.x - hx, offset.y - hy) && outline[2] == Vec2(offset.x + hx, offset.y + hy);
}

std::vector<Vec2> BoxCollider2D::worldPolygon() const {
    std::vector<Vec2> out = localPolygon();
    for (auto& p : out) p = transform().transformPoint({p.x, p.y}).xy();
    return out;
}

namespace {
// A box shrunk to nothing along an axis covers no point (its inverse transform is undefined).
bool collapsed(const Transform& t) {
    const Vec3 s = t.lossyScale();
    return s.x == 0 || s.y == 0;
}
} // namespace

bool BoxCollider2D::containsPoint(Vec2 world) const {
    if (collapsed(transform())) return false;
    // The point takes the object's own z so that it lies level with the object before the inverse
    // transform. Edges count as inside, and a negative size holds no point.
    const Vec3 l = transform().inverseTransformPoint({world.x, world.y, transform().position().z});
    return std::abs(l.x - offset.x) <= size.x * 0.5f && std::abs(l.y - offset.y) <= size.y * 0.5f;
}

Rect BoxCollider2D::worldBounds() const { return boundsOf(worldPolygon()); }

void BoxCollider2D::describe(ClassInfo<BoxCollider2D>& c) {
    c.field("offset", &BoxCollider2D::offset).field("isTrigger", &BoxCollider2D::isTrigger).field("size", &BoxCollider2D::size);
}

std::vector<Vec2> PolygonCollider2D::localPolygon() const {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (auto p : points) out.push_back({p.x + offset.x, p.y + offset.y});
    return out;
}

bool PolygonCollider2D::hasLocalPolygon(const std::vector<Vec2>& outline) const {
    if (points.size() != outline.size()) return false;
    for (size_t i = 0; i < outline.size(); ++i)
        if (!(outline[i] == Vec2(points[i].x + offset.x, points[i].y + offset.y))) return false;
    return true;
}

std::vector<Vec2> PolygonCollider2D::worldPolygon() const {
    std::vector<Vec2> out;
    for (auto p : points) out.push_back(transform().transformPoint({p.x + offset.x, p.y + offset.y}).xy());
    return out;
}

bool PolygonCollider2D::containsPoint(Vec2 world) const {
    auto poly = worldPolygon();
    // Fewer than three points enclose nothing. Working on world points takes no inverse transform,
    // so there is no collapsed() test here.
    return poly.size() >= 3 && insidePolygon(poly, world);
}

Rect PolygonCollider2D::worldBounds() const { return boundsOf(worldPolygon()); }

void PolygonCollider2D::describe(ClassInfo<PolygonCollider2D>& c) {
    c.field("offset", &PolygonCollider2D::offset)
        .field("isTrigger", &PolygonCollider2D::isTrigger)
        .field("points", &PolygonCollider2D::points);
}

bool MeshCollider::containsPoint(Vec2 world) const {
    if (collapsed(transform())) return false;
    const Vec3 l = transform().inverseTransformPoint({world.x, world.y, transform().position().z});
    return std::abs(l.x - offset.x) <= size.x * 0.5f && std::abs(l.y - offset.y) <= size.y * 0.5f;
}

void MeshCollider::describe(ClassInfo<MeshCollider>& c) {
    c.field("size", &MeshCollider::size).field("offset", &MeshCollider::offset).field("layer", &MeshCollider::layer);
}

// The argument just selects the overload. The array is static because the returned span still
// points into it after the call ends.
std::span<const std::pair<const char*, BodyType>> enumNames(BodyType) {
    static const std::array<std::pair<const char*, BodyType>, 3> names{
        {{"dynamic", BodyType::Dynamic}, {"kinematic", BodyType::Kinematic}, {"static", BodyType::Static}}};
    return names;
}

void Rigidbody2D::describe(ClassInfo<Rigidbody2D>& c) {
    c.field("bodyType", &Rigidbody2D::bodyType)
        .field("gravityScale", &Rigidbody2D::gravityScale)
        .field("mass", &Rigidbody2D::mass)
        .field("velocity", &Rigidbody2D::velocity)
        .field("fixedRotation", &Rigidbody2D::fixedRotation);
}

} // namespace pc
