/*
 * Waits in onUpdate until the bar's drawn width reaches DragTool::kBarFull, then notes the time
 * and drives a single cross-fade from it. The bar is not read again after that, so it may shrink
 * or hide while the fade runs.
 */
#include "doghouse/CoatFinish.h"

#include <algorithm>

#include "platform/render/MaskCanvas.h"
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

void CoatFinish::onUpdate() {
    if (done_) return;
    if (!finishing()) {
        const auto& bar = must(Bar, "Bar").get<SpriteRenderer>();
        if (bar.drawSize().x < DragTool::kBarFull) return;
        started_ = time().time();
    }
    // With Seconds at 0.6, 0.3 s elapsed gives t = 0.5; a length of zero or less ends the fade in
    // its first frame without dividing.
    const float t = Seconds > 0 ? std::clamp(float(time().time() - started_) / Seconds, 0.0f, 1.0f) : 1.0f;
    fade(t);
    done_ = t >= 1;
}

void CoatFinish::fade(float t) {
    setAlpha(Coat, t);
    if (Strokes) Strokes->tint.a = 1 - t;
    for (SceneObject* o : Leftovers) setAlpha(o, 1 - t);
}

void CoatFinish::describe(ClassInfo<CoatFinish>& c) {
    c.field("Bar", &CoatFinish::Bar)
        .field("Coat", &CoatFinish::Coat)
        .field("Strokes", &CoatFinish::Strokes)
        .field("Leftovers", &CoatFinish::Leftovers)
        .field("Seconds", &CoatFinish::Seconds);
}

} // namespace pc
