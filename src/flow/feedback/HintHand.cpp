#include "flow/feedback/HintHand.h"

#include <cmath>

#include "flow/parents/ParentsSettings.h"
#include "platform/scene/World.h"
#include "platform/time/FrameClock.h"
#include "platform/ui/Button.h"

namespace pc {
namespace {
bool shown(const SceneObject* o) { return o && o->activeInHierarchy() && !o->destroying(); }

bool waiting(const SceneObject* b) {
    if (!shown(b)) return false;
    const auto* button = b->tryGet<Button>();
    return button && button->enabled() && button->interactable;
}

bool moved(Vec3 a, Vec3 b) {
    const Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z > 1e-8f;
}
} // namespace

const SceneObject* HintHand::wanted() const {
    for (const SceneObject* next : NextButtons)
        if (shown(next)) return next;
    for (const SceneObject* tool : ToolButtons)
        if (waiting(tool)) return tool;
    return nullptr;
}

void HintHand::placedByScript(const SceneObject* target) {
    scriptTarget_ = target;
    scriptTargetId_ = target ? target->id() : 0;
    if (!showing_) pointAt(target);
}

float HintHand::tapScale(double t) {
    const double inPeriod = std::fmod(t, double(kTapPeriod));
    if (inPeriod >= kTapSeconds) return 1;
    const float u = float(inPeriod / kTapSeconds);   // down and up again: 1 - (1 - dip) sin(pi u)
    return 1 - (1 - kTapDip) * std::sin(3.14159265f * u);
}

void HintHand::tapWhileShowingATool() {
    const bool tap = !showing_ && pointsAt() && parents::switchedOn(settings(), parents::kEasyTouch);
    if (tap != tapping_) {
        if (tap) size_ = transform().localScale(), tapsSince_ = time().time();
        else transform().setLocalScale(size_);
        tapping_ = tap;
    }
    if (!tapping_) return;
    const float k = tapScale(time().time() - tapsSince_);
    transform().setLocalScale({size_.x * k, size_.y * k, size_.z});
}

void HintHand::onUpdate() {
    tapWhileShowingATool();
    Transform& t = transform();
    // A script that moved the hand while it showed a button has the place once the button is done.
    if (showing_ && moved(t.position(), placed_)) scriptPlace_ = t.position();
    if (const SceneObject* button = wanted()) {
        if (!showing_) scriptPlace_ = t.position();
        showing_ = true;
        pointBeside(*button, Reach);
        placed_ = t.position();
        return;
    }
    if (!showing_) return;
    showing_ = false;
    t.setPosition(scriptPlace_);
    t.setEulerAngles({0, 0, 0});
    pointAt(nullptr);
    for (auto& o : world().objects())
        if (o.get() == scriptTarget_ && o->id() == scriptTargetId_) pointAt(scriptTarget_);
}

void HintHand::describe(ClassInfo<HintHand>& c) {
    c.field("NextButtons", &HintHand::NextButtons).field("ToolButtons", &HintHand::ToolButtons).field("Reach", &HintHand::Reach);
}

} // namespace pc
