#include "platform/render/SpriteMeshRenderer.h"

#include "platform/tween/TweenRunner.h"

namespace pc {

void SpriteMeshRenderer::describe(ClassInfo<SpriteMeshRenderer>& c) {
    c.field("mesh", &SpriteMeshRenderer::mesh)
        .field("sprite", &SpriteMeshRenderer::sprite)
        .field("color", &SpriteMeshRenderer::color)
        .field("sortingOrder", &SpriteMeshRenderer::sortingOrder);
}

TweenChannel colorChannel(SpriteMeshRenderer& r) {
    TweenChannel ch;
    ch.target = &r;
    ch.read = [](void* t, float* v) {
        const Color c = static_cast<SpriteMeshRenderer*>(t)->color;
        v[0] = c.r, v[1] = c.g, v[2] = c.b, v[3] = c.a;
    };
    ch.write = [](void* t, const float* v) { static_cast<SpriteMeshRenderer*>(t)->color = {v[0], v[1], v[2], v[3]}; };
    return ch;
}

} // namespace pc
