#pragma once
// The root of a bone rig for skinned sprite meshes. When its scene is created it records the
// pose of every object below it (its bones and the meshes' own objects) relative to itself:
// that is the rest pose the meshes are bound in. Animating the bones afterwards (an animator,
// tweens, code) bends every mesh bound to them; moving the rig's object moves all of it.
#include <unordered_map>

#include "platform/data/Registry.h"
#include "platform/render/Affine2D.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class SpriteRig : public Behaviour {
public:
    void onCreate() override { recordRestPose(); }
    // Records the current pose of everything below the rig as its rest pose.
    void recordRestPose();
    // The rest pose of `o` relative to the rig; false when `o` was not below it then.
    bool restPose(const SceneObject& o, Affine2D& out) const;
    // Counts recordings, so bound meshes know when to bind again.
    int generation() const { return generation_; }

    // The nearest rig at or above `o`, or nullptr.
    static SpriteRig* of(const SceneObject& o);

    static void describe(ClassInfo<SpriteRig>&) {}

private:
    std::unordered_map<const SceneObject*, Affine2D> rest_;
    int generation_ = 0;
};

} // namespace pc
