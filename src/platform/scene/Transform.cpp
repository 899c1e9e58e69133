#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace pc {
namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

Vec3 rotateZ(Vec3 v, float degrees) {
    if (degrees == 0.0f) return v;
    const float r = degrees * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
} // namespace

Vec3 Transform::transformPoint(Vec3 p) const {
    for (const Transform* t = this; t; t = t->parent_) {
        const Vec3 s = t->localScale_;
        p = rotateZ({p.x * s.x, p.y * s.y, p.z * s.z}, t->localEuler_.z) + t->localPosition_;
    }
    return p;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    // Undo the chain from the root down to this transform.
    const Transform* chain[64];
    int n = 0;
    for (const Transform* t = this; t && n < 64; t = t->parent_) chain[n++] = t;
    Vec3 p = world;
    for (int i = n - 1; i >= 0; --i) {
        const Transform* t = chain[i];
        p = rotateZ(p - t->localPosition_, -t->localEuler_.z);
        const Vec3 s = t->localScale_;
        p = {s.x != 0 ? p.x / s.x : 0, s.y != 0 ? p.y / s.y : 0, s.z != 0 ? p.z / s.z : 0};
    }
    return p;
}

Vec3 Transform::position() const {
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
}

Vec3 Transform::eulerAngles() const {
    Vec3 e = localEuler_;
    for (const Transform* t = parent_; t; t = t->parent_) e += t->localEuler_;
    return e;
}

void Transform::setEulerAngles(Vec3 world) {
    Vec3 e = world;
    for (const Transform* t = parent_; t; t = t->parent_) e = e - t->localEuler_;
    localEuler_ = e;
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
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (Transform* t = parent; t; t = t->parent_)
        if (t == this) return;  // never parent a transform under its own descendant
    const Vec3 world = position();
    const Vec3 worldEuler = eulerAngles();
    detachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        setPosition(world);
        setEulerAngles(worldEuler);
    }
}

} // namespace pc
