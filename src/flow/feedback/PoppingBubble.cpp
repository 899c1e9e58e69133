/*
 * Floats a bubble around its starting place and, after a tap, plays its pop, pause and regrowth as
 * a function of the time since the tap. popped_ stays set until it is fully grown, and its box
 * collider is off for that time.
 */
#include "flow/feedback/PoppingBubble.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/FrameClock.h"

namespace pc {

namespace {
constexpr float kTwoPi = 6.2831853f;
}

void PoppingBubble::onCreate() {
    home_ = transform().localPosition();
    scale_ = transform().localScale();
    phase_ = random().range(0.0f, kTwoPi);   // the bubbles do not float in step
}

void PoppingBubble::onPress() {
    if (popped_) return;
    popped_ = true;
    since_ = time().time();
    ++pops_;
    if (PopSound) PopSound->play();
    if (auto* box = object().tryGet<BoxCollider2D>()) box->setEnabled(false);
}

// Posed from the time each frame: a quick shrink when popped, a pause, then growing back.
void PoppingBubble::onUpdate() {
    Transform& t = transform();
    // Without a positive period the bubble does not bob, which also avoids a division by zero.
    const float bob = BobSeconds > 0 ? Bob * std::sin(phase_ + kTwoPi * float(time().time()) / BobSeconds) : 0.0f;
    t.setLocalPosition({home_.x, home_.y + bob, home_.z});
    if (!popped_) return;
    const float after = float(time().time() - since_);
    float k = 0;                                                        // gone...
    // The factor runs from 1 to 1.4, drops to 0 until BackAfter, then rises to 1; halfway through
    // the swell it is 1.2.
    if (after < kPopSeconds) k = 1.0f + 0.4f * after / kPopSeconds;     // ...after a quick swell
    else if (after >= BackAfter) k = std::min(1.0f, (after - BackAfter) / kGrowSeconds);   // growing back
    // Scaled from the size saved at creation, so the capped last step restores it exactly.
    t.setLocalScale(scale_ * k);
    if (after < BackAfter + kGrowSeconds) return;
    popped_ = false;
    if (auto* box = object().tryGet<BoxCollider2D>()) box->setEnabled(true);
}

void PoppingBubble::describe(ClassInfo<PoppingBubble>& c) {
    c.field("PopSound", &PoppingBubble::PopSound)
        .field("BackAfter", &PoppingBubble::BackAfter)
        .field("Bob", &PoppingBubble::Bob)
        .field("BobSeconds", &PoppingBubble::BobSeconds);
}

} // namespace pc
