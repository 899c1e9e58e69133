#include "platform/render/SpriteMeshRenderer.h"

#include "platform/tween/TweenRunner.h"

namespace pc {

void SpriteMeshRenderer::describe(ClassInfo<SpriteMeshRenderer>& c) {
    c.field("mesh", &SpriteMeshRenderer::mesh)
        .field("sprite", &SpriteMeshRenderer::sprite)
        .field("color", &SpriteMeshRenderer::color)
        .field("sortingOrder", &SpriteMeshRenderer::sortingOrder);
}

TweenChannel colorChannel(SpriteMeshRenderer& r) { return colorChannelOf(r); }

} // namespace pc
