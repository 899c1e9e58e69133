/*
 * Keeps track of what the hand points at, and computes where it stands and how large it is. The
 * target is kept as an address with an id, and pointsAt checks both against the live objects
 * before it gives the pointer out. Placement goes through pointBeside or park, or a script moves
 * the hand itself and reports it through handPlacedOver, which reaches a subclass's
 * placedByScript. showTaps, called once a frame, scales the hand while the target is live.
 */
#include "flow/feedback/PointingHand.h"

#include <cmath>

#include "flow/parents/ParentsSettings.h"
#include "platform/time/FrameClock.h"

#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"

namespace pc {

const SceneObject* PointingHand::pointsAt() const {
    if (!target_) return nullptr;
    // The target may have gone with its scene or been destroyed: only a live one counts.
    for (auto& o : world().objects())
        if (o.get() == target_) return !o->destroying() && o->id() == targetId_ ? target_ : nullptr;
    return nullptr;
}

void PointingHand::pointAt(const SceneObject* target) {
    target_ = target;
    targetId_ = target ? target->id() : 0;
}

std::pair<Vec3, float> PointingHand::besidePlace(Vec3 point, float reach) const {
    // A point at x = 3 with the camera at 0 and a reach of 1 puts the hand at x = 2, turned 90 to
    // point right.
    const float side = point.x >= mainCamera().transform().position().x ? -1.0f : 1.0f;   // toward the centre
    return {point + Vec3(side * reach, 0, 0), side < 0 ? kPointRight : -kPointRight};
}

void PointingHand::pointBeside(const SceneObject& target, float reach) {
    const auto [position, turn] = besidePlace(hintPoint(target, mainCamera()), reach);
    transform().setPosition(position);
    transform().setEulerAngles({0, 0, turn});
    pointAt(&target);
}

float PointingHand::tapScale(double t) {
    // Half a dip in, at 0.15 seconds, u is 0.5 and the size 0.8; from 0.3 to the period's end it
    // is 1.
    const double inPeriod = std::fmod(t, double(kTapPeriod));
    if (inPeriod >= kTapSeconds) return 1;
    const float u = float(inPeriod / kTapSeconds);   // down and up again: 1 - (1 - dip) sin(pi u)
    return 1 - (1 - kTapDip) * std::sin(3.14159265f * u);
}

void PointingHand::showTaps() {
    const bool tap = pointsAt() && parents::switchedOn(settings(), parents::kEasyTouch);
    if (tap != tapping_) {
        // The size is taken once as tapping starts and each dip is computed from it, so dips do
        // not add up and the old size can be put back.
        if (tap) size_ = transform().localScale(), tapsSince_ = time().time();
        else transform().setLocalScale(size_);
        tapping_ = tap;
    }
    if (!tapping_) return;
    const float k = tapScale(time().time() - tapsSince_);
    transform().setLocalScale({size_.x * k, size_.y * k, size_.z});
}

void PointingHand::park() {
    transform().setPosition(kParked);
    transform().setEulerAngles({0, 0, 0});
    pointAt(nullptr);
}

Vec3 hintPoint(const SceneObject& o, const Camera& camera) {
    if (auto* rect = o.tryGet<RectTransform>()) {
        const Vec2 c = rect->screenRect().center();
        const Vec3 w = camera.screenToWorldPoint({c.x, c.y, 0});
        return {w.x, w.y, 0};
    }
    const Vec3 p = o.transform().position();
    return {p.x, p.y, 0};
}

namespace {
PointingHand* handOn(SceneObject& o) {
    for (auto& c : o.components())
        if (auto* p = dynamic_cast<PointingHand*>(c.get())) return p;
    return nullptr;
}
} // namespace

PointingHand* pointingHand(World& world) {
    Found hand = world.find("Indication");
    return hand ? handOn(*hand.object) : nullptr;
}

void handPlacedOver(SceneObject& hand, const SceneObject* target) {
    if (PointingHand* p = handOn(hand)) p->placedByScript(target);
}

void handPlacedOver(World& world, const SceneObject* target) {
    if (PointingHand* p = pointingHand(world)) p->placedByScript(target);
}

} // namespace pc
