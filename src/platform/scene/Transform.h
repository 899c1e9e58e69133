#pragma once
// Position, rotation (Euler degrees) and scale of a scene object, local to its parent, with the
// ordered list of children. World values compose up the parent chain the 2D way: a parent's z
// rotation turns its children's offsets, scales multiply per axis, z offsets add.
#include <vector>

#include "platform/core/Vec.h"

namespace pc {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return *owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        markDirty();
    }
    Vec3 localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(Vec3 e) {
        localEuler_ = e;
        markDirty();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        markDirty();
    }

    // World position through the parent chain.
    Vec3 position() const {
        const Affine& w = world();
        return {w.tx, w.ty, w.tz};
    }
    void setPosition(Vec3 p) {
        localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
        markDirty();
    }
    // World rotation: the sum of the chain's Euler angles (exact for rotations about z).
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 world);
    // World scale: the product of the chain's scales.
    Vec3 lossyScale() const;

    // Maps a point given in this transform's local space to world space, and back.
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 p) const {
        const Affine& w = world();
        if (w.b == 0 && w.c == 0 && w.a == 1 && w.d == 1 && w.sz == 1) return {p.x - w.tx, p.y - w.ty, p.z - w.tz};  // a pure shift
        return inverseOf(w, p);
    }

    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world position is kept, else the local one.
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    // Child by index, or nullptr outside 0..childCount-1.
    Transform* child(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int siblingIndex() const;

private:
    friend class World;
    // Local-to-world map: x' = a x + c y + tx, y' = b x + d y + ty, z' = sz z + tz. Cached, and
    // recomputed after this transform or an ancestor changed (a dirty transform's descendants
    // are all dirty, so marking stops at the first dirty one).
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, sz = 1, tz = 0;
    };
    const Affine& world() const {
        if (dirty_) recompute();
        return world_;
    }
    void recompute() const;
    static Vec3 inverseOf(const Affine& w, Vec3 world);
    void markDirty() {
        if (dirty_) return;
        dirty_ = true;
        for (Transform* c : children_) c->markDirty();
    }
    void detachFromParent();

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
    mutable Affine world_;
    mutable bool dirty_ = true;
};

} // namespace pc
