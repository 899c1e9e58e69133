/*
 * Snapshots the poses below a rig and hands them out by object address, as the reference that
 * bending is measured against.
 */
#include "platform/render/SpriteRig.h"

#include <vector>

#include "platform/scene/SceneObject.h"

namespace pc {

void SpriteRig::recordRestPose() {
    rest_.clear();
    Affine2D toRig;
    if (!Affine2D::of(transform()).inverse(toRig)) return;
    std::vector<const Transform*> stack(transform().children().begin(), transform().children().end());
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        // The rig's inverse cancels its own placement: with the rig at x 10 and a bone at x 12,
        // both unrotated and unscaled, the bone rests at x 2.
        rest_[&t->object()] = toRig * Affine2D::of(*t);
        stack.insert(stack.end(), t->children().begin(), t->children().end());
    }
    ++generation_;
}

bool SpriteRig::restPose(const SceneObject& o, Affine2D& out) const {
    // The recording starts at the children, so the rig itself has no entry.
    if (&o == &object()) {
        out = {};
        return true;
    }
    auto it = rest_.find(&o);
    if (it == rest_.end()) return false;
    out = it->second;
    return true;
}

SpriteRig* SpriteRig::of(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (auto* r = p->tryGet<SpriteRig>(); r && !r->destroying()) return r;
    return nullptr;
}

} // namespace pc
