/*
 * Multiplies the current child's tint into the listed sprites and rig skins at creation, and
 * exposes both lists to scene data.
 */
#include "flow/profiles/PuppyColour.h"

#include "flow/profiles/Profiles.h"
#include "platform/render/SpriteMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace pc {
namespace {

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

} // namespace

void PuppyColour::onCreate() {
    const Color tint = profiles::tint(profiles::current(settings()));
    // The product keeps the drawn shading: red 0.5 becomes 0.37 for child 2. Empty slots are
    // skipped.
    for (SpriteRenderer* s : Sprites)
        if (s) s->color = times(s->color, tint);
    for (SpriteMeshRenderer* s : Skins)
        if (s) s->color = times(s->color, tint);
}

void PuppyColour::describe(ClassInfo<PuppyColour>& c) {
    c.field("Sprites", &PuppyColour::Sprites).field("Skins", &PuppyColour::Skins);
}

} // namespace pc
