/*
 * Bends a sprite mesh with bones on the CPU. Binding measures each vertex against the bones' rest
 * poses and stores, for each usable bone, a weight and the vertex's place in that bone's space;
 * skinning then applies the bones' present transforms to those places. Both `rigid` and `skin`
 * fetch the geometry and rebind if needed, so callers need no set-up call. With no usable bone or
 * rest pose, the mesh simply follows its own object.
 */
#include "platform/render/SpriteMeshRenderer.h"

#include "platform/core/Log.h"
#include "platform/data/Assets.h"
#include "platform/render/Affine2D.h"
#include "platform/render/SpriteMesh.h"
#include "platform/render/SpriteRig.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenRunner.h"

namespace pc {
namespace {

// Weight of a bone at squared distance d2 (world units): falls off with the fourth power, so
// a vertex follows its nearest bone and blends only where two bones are about as near.
float falloff(float d2) {
    // The added 0.05 keeps the weight finite on the bone itself: 400 at distance 0 against about
    // 0.9 at distance 1, so the near bone takes over 99 %.
    const float s = d2 + 0.05f;
    return 1.0f / (s * s);
}

} // namespace

const SpriteMesh* SpriteMeshRenderer::geometry() const {
    if (mesh.info() != loadedFor_) {
        // Noted before loading, so a broken mesh is logged once and not retried until the field
        // names another one.
        loadedFor_ = mesh.info();
        geometry_.reset();
        std::string error;
        if (mesh) geometry_ = spriteMesh(service<AssetCatalogue>(), mesh, error);
        if (mesh && !geometry_) Log::error("sprite mesh on \"" + object().name() + "\": " + error);
    }
    return geometry_.get();
}

void SpriteMeshRenderer::bind(const SpriteMesh& m) const {
    const SpriteRig* rig = SpriteRig::of(object());
    // The keys are recorded before the early returns below, so a mesh that cannot be bound is not
    // tried again on every call.
    boundMesh_ = &m;
    boundBones_ = bones;
    boundGeneration_ = rig ? rig->generation() : -1;
    // Vertex v owns the influences from entry v up to entry v + 1; the extra last entry closes the
    // final vertex's range.
    firstInfluence_.assign(m.vertices.size() + 1, 0);
    influences_.clear();
    rigidBone_ = -1;
    Affine2D self;
    if (!rig || !rig->restPose(object(), self)) return;
    struct Rest {
        Affine2D inverse;
        Vec2 at;
    };
    std::vector<std::pair<int, Rest>> rest;
    for (int i = 0; i < int(bones.size()); ++i) {
        Affine2D pose, inv;
        if (bones[size_t(i)] && rig->restPose(*bones[size_t(i)], pose) && pose.inverse(inv)) rest.push_back({i, {inv, {pose.tx, pose.ty}}});
    }
    if (rest.empty()) return;
    // With one bone every weight is 1, so a single matrix can move the whole mesh.
    if (rest.size() == 1) {
        rigidBone_ = rest[0].first;
        rigidRest_ = rest[0].second.inverse * self;
    }
    for (size_t v = 0; v < m.vertices.size(); ++v) {
        firstInfluence_[v] = int(influences_.size());
        const Vec2 p = self.apply(m.vertices[v]);
        float total = 0;
        const size_t from = influences_.size();
        for (auto& [index, r] : rest) {
            const Vec2 d = p - r.at;
            const float w = falloff(d.x * d.x + d.y * d.y);
            influences_.push_back({index, w, r.inverse.apply(p)});
            total += w;
        }
        // Weights must sum to 1, or the blended vertex would be pulled towards or away from the
        // world origin.
        for (size_t k = from; k < influences_.size(); ++k) influences_[k].weight /= total;
    }
    firstInfluence_[m.vertices.size()] = int(influences_.size());
}

void SpriteMeshRenderer::bindIfChanged(const SpriteMesh& m) const {
    const SpriteRig* rig = SpriteRig::of(object());
    if (boundMesh_ != &m || boundBones_ != bones || boundGeneration_ != (rig ? rig->generation() : -1)) bind(m);
}

// False means either no mesh or a mesh blended by several bones; the latter needs `skin`.
bool SpriteMeshRenderer::rigid(Affine2D& meshToWorld) const {
    const SpriteMesh* m = geometry();
    if (!m) return false;
    bindIfChanged(*m);
    if (influences_.empty()) {
        meshToWorld = Affine2D::of(transform());
        return true;
    }
    if (rigidBone_ < 0 || !bones[size_t(rigidBone_)]) return false;
    meshToWorld = Affine2D::of(bones[size_t(rigidBone_)]->transform()) * rigidRest_;
    return true;
}

bool SpriteMeshRenderer::skin(std::vector<Vec2>& world) const {
    const SpriteMesh* m = geometry();
    world.clear();
    if (!m) return false;
    bindIfChanged(*m);
    if (influences_.empty()) {
        const Affine2D at = Affine2D::of(transform());
        for (const Vec2& v : m->vertices) world.push_back(at.apply(v));
        return true;
    }
    std::vector<Affine2D> now(bones.size());
    // Indexed by place in `bones`, so empty entries keep their slot; binding skips them, and no
    // influence refers to one.
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i]) now[i] = Affine2D::of(bones[i]->transform());
    world.reserve(m->vertices.size());
    for (size_t v = 0; v < m->vertices.size(); ++v) {
        Vec2 p{0, 0};
        for (int k = firstInfluence_[v]; k < firstInfluence_[v + 1]; ++k) {
            const Influence& in = influences_[size_t(k)];
            p = p + now[size_t(in.bone)].apply(in.local) * in.weight;
        }
        world.push_back(p);
    }
    return true;
}

void SpriteMeshRenderer::describe(ClassInfo<SpriteMeshRenderer>& c) {
    c.field("mesh", &SpriteMeshRenderer::mesh, &checkMesh)
        .field("sprite", &SpriteMeshRenderer::sprite)
        .field("color", &SpriteMeshRenderer::color)
        .field("sortingOrder", &SpriteMeshRenderer::sortingOrder)
        .field("bones", &SpriteMeshRenderer::bones);
}

TweenChannel colorChannel(SpriteMeshRenderer& r) { return colorChannelOf(r); }

} // namespace pc
