#pragma once
// A sprite drawn from a mesh asset on a bone of a transform rig, with a tint colour.
#include "platform/data/Registry.h"
#include "platform/render/SpriteRenderer.h"

namespace pc {

class SpriteMeshRenderer : public Renderer {
public:
    Mesh mesh;
    Sprite sprite;          // the picture the mesh is cut from
    Color color{1, 1, 1, 1};

    static void describe(ClassInfo<SpriteMeshRenderer>& c);
};

TweenChannel colorChannel(SpriteMeshRenderer& r);

} // namespace pc
