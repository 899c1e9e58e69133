/*
 * Derives world values from local ones along the parent chain. Positions use a cached map that is
 * rebuilt on demand from the parent's map, while angles and scales are gathered by walking the
 * ancestors on each call. Whatever changes a local value or the parent has to call markDirty, or
 * the cached maps below it go stale.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace pc {
namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

} // namespace

void Transform::recompute() const {
    Affine l;
    const float r = localEuler_.z;
    const Vec3 s = localScale_;
    // Without rotation, b and c keep their exact zeros, which the pure-shift test in
    // inverseTransformPoint compares against.
    if (r == 0.0f) {
        l.a = s.x, l.d = s.y;
    } else {
        const float rad = r * kDegToRad, cs = std::cos(rad), sn = std::sin(rad);
        l.a = cs * s.x, l.b = sn * s.x, l.c = -sn * s.y, l.d = cs * s.y;
    }
    l.tx = localPosition_.x, l.ty = localPosition_.y, l.sz = s.z, l.tz = localPosition_.z;
    if (!parent_) {
        world_ = l;
    } else {
        // Asking the parent for its map refreshes dirty ancestors first. With a parent at (10, 0),
        // turned 90 degrees at scale 1, a child offset of (2, 0) lands at about (10, 2).
        const Affine& p = parent_->world();
        world_.a = p.a * l.a + p.c * l.b;
        world_.b = p.b * l.a + p.d * l.b;
        world_.c = p.a * l.c + p.c * l.d;
        world_.d = p.b * l.c + p.d * l.d;
        world_.tx = p.a * l.tx + p.c * l.ty + p.tx;
        world_.ty = p.b * l.tx + p.d * l.ty + p.ty;
        world_.sz = p.sz * l.sz;
        world_.tz = p.sz * l.tz + p.tz;
    }
    dirty_ = false;
}

Vec3 Transform::transformPoint(Vec3 p) const {
    const Affine& w = world();
    return {w.a * p.x + w.c * p.y + w.tx, w.b * p.x + w.d * p.y + w.ty, w.sz * p.z + w.tz};
}

Vec3 Transform::inverseOf(const Affine& w, Vec3 q) {
    const float x = q.x - w.tx, y = q.y - w.ty;
    const float det = w.a * w.d - w.b * w.c;
    // A zero determinant, as from a zero x or y scale, has no inverse; x and y become 0 instead of
    // being divided by zero.
    if (det == 0) return {0, 0, w.sz != 0 ? (q.z - w.tz) / w.sz : 0};
    return {(w.d * x - w.c * y) / det, (-w.b * x + w.a * y) / det, w.sz != 0 ? (q.z - w.tz) / w.sz : 0};
}

Vec3 Transform::eulerAngles() const {
    Vec3 e = localEuler_;
    for (const Transform* t = parent_; t; t = t->parent_) e += t->localEuler_;
    return e;
}

void Transform::setEulerAngles(Vec3 world) {
    Vec3 e = world;
    // Takes off each ancestor's share: a world z of 90 under a parent at 30 is stored as 60.
    for (const Transform* t = parent_; t; t = t->parent_) e = e - t->localEuler_;
    localEuler_ = e;
    markDirty();
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_)
        s = {s.x * t->localScale_.x, s.y * t->localScale_.y, s.z * t->localScale_.z};
    return s;
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& c = parent_->children_;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::detachFromParent() {
    if (!parent_) return;
    auto& c = parent_->children_;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
    parent_ = nullptr;
    markDirty();
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (Transform* t = parent; t; t = t->parent_)
        if (t == this) return;  // never parent a transform under its own descendant
    // Both values must be read before detaching, while the old chain still applies. Scale is not
    // compensated, so the world scale follows the new parent.
    const Vec3 world = position();
    const Vec3 worldEuler = eulerAngles();
    detachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    markDirty();
    if (worldPositionStays) {
        setPosition(world);
        setEulerAngles(worldEuler);
    }
}

} // namespace pc
