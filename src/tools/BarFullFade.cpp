/*
 * Waits until a bar is full, then cross-fades sprites and a mask canvas over a set time.
 * onUpdate() polls stepDone() until the fade starts, stops the listed particle systems once, and
 * from then on sets the alphas from the elapsed time until done_ ends the work.
 */
#include "tools/BarFullFade.h"

#include <algorithm>

#include "platform/render/MaskCanvas.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/FrameClock.h"
#include "tools/DragTool.h"

namespace pc {
namespace {
void setAlpha(SceneObject* o, float a) {
    if (!o || o->destroying()) return;
    if (auto* r = o->tryGet<SpriteRenderer>()) r->color.a = a;
}
} // namespace

bool BarFullFade::stepDone() const {
    if (must(Bar, "Bar").get<SpriteRenderer>().drawSize().x < DragTool::kBarFull) return false;
    // With During set, a full bar is not enough: its DragTool must also be enabled and allow
    // dragging.
    if (!During) return true;
    const auto* tool = During->tryGet<DragTool>();
    return tool && tool->enabled() && tool->AllowToDrag;
}

void BarFullFade::onUpdate() {
    if (done_) return;
    if (!fading()) {
        if (!stepDone()) return;
        started_ = time().time();
        for (SceneObject* o : Stop)
            if (o && !o->destroying()) o->get<ParticleSystem>().stop();
    }
    // With Seconds = 2, half a second in gives t = 0.25: FadeIn has alpha 0.25 and the others
    // 0.75. Zero or negative Seconds finishes in the same update and avoids the division.
    const float t = Seconds > 0 ? std::clamp(float(time().time() - started_) / Seconds, 0.0f, 1.0f) : 1.0f;
    fade(t);
    // Set after fade(), so the exact end values 1 and 0 are written before updates stop.
    done_ = t >= 1;
}

void BarFullFade::fade(float t) {
    setAlpha(FadeIn, t);
    if (FadeOutCanvas) FadeOutCanvas->tint.a = 1 - t;
    for (SceneObject* o : FadeOut) setAlpha(o, 1 - t);
}

void BarFullFade::describe(ClassInfo<BarFullFade>& c) {
    c.field("Bar", &BarFullFade::Bar)
        .field("During", &BarFullFade::During)
        .field("FadeIn", &BarFullFade::FadeIn)
        .field("FadeOutCanvas", &BarFullFade::FadeOutCanvas)
        .field("FadeOut", &BarFullFade::FadeOut)
        .field("Stop", &BarFullFade::Stop)
        .field("Seconds", &BarFullFade::Seconds);
}

} // namespace pc
