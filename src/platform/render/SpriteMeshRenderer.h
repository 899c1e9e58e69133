#pragma once
// A skinned sprite mesh: a picture cut into triangles (a mesh asset, see SpriteMesh.h) whose
// corners follow the bones of a rig (SpriteRig.h), tinted by a colour. Each vertex is bound to
// the listed bones by its distance to them in the rig's rest pose (near bones pull hardest),
// so a mesh on one bone moves rigidly with it and a mesh across two bends between them.
// Without bones, or outside a rig, the mesh is drawn rigidly at its object. Without a mesh,
// `sprite` is drawn whole at its object, as a sprite renderer would.
#include <memory>
#include <vector>

#include "platform/data/Registry.h"
#include "platform/render/Affine2D.h"
#include "platform/render/SpriteRenderer.h"

namespace pc {

struct SpriteMesh;

class SpriteMeshRenderer : public Renderer {
public:
    Mesh mesh;
    Sprite sprite;          // drawn whole when there is no mesh
    Color color{1, 1, 1, 1};
    std::vector<SceneObject*> bones;

    void setColor(Color c) { color = c; }
    void setMesh(const Mesh& m) { mesh = m; }

    // The mesh asset's geometry, or nullptr without a (readable) mesh.
    const SpriteMesh* geometry() const;
    // The mesh's vertices where the rig holds them now, in world units; false without a mesh.
    bool skin(std::vector<Vec2>& world) const;
    // When the whole mesh follows one transform (one bone, or its object outside a rig), the
    // map from mesh to world units: such a mesh is drawn as one picture, not as triangles.
    bool rigid(Affine2D& meshToWorld) const;

    static void describe(ClassInfo<SpriteMeshRenderer>& c);

private:
    struct Influence {
        int bone;       // index into `bones`
        float weight;
        Vec2 local;     // the vertex in the bone's rest frame
    };
    void bind(const SpriteMesh& m) const;
    void bindIfChanged(const SpriteMesh& m) const;

    mutable const AssetInfo* loadedFor_ = nullptr;
    mutable std::shared_ptr<const SpriteMesh> geometry_;
    // Binding, remade when the mesh, the bones or the rig's rest pose change.
    mutable const SpriteMesh* boundMesh_ = nullptr;
    mutable std::vector<SceneObject*> boundBones_;
    mutable int boundGeneration_ = -1;
    mutable std::vector<int> firstInfluence_;   // per vertex, into influences_ (one past the end last)
    mutable std::vector<Influence> influences_;
    mutable int rigidBone_ = -1;          // the one bone every vertex follows, if so
    mutable Affine2D rigidRest_;          // mesh to that bone's rest frame
};

TweenChannel colorChannel(SpriteMeshRenderer& r);

} // namespace pc
