/*
 * Adds up frame time while the object's Button stays pressed and runs onOpen when the sum reaches
 * Seconds. Once a press has opened or been spoiled it adds nothing more; its flags are cleared at
 * the release, which is found by comparing with wasPressed_ from the frame before.
 */
#include "flow/parents/HoldToOpen.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/scene/CallbackBoundary.h"
#include "platform/scene/SceneHost.h"
#include "platform/scene/World.h"
#include "platform/time/FrameClock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace pc {

// A hold cut off by disabling the object does not carry over to the next time it is enabled.
void HoldToOpen::onEnable() {
    held_ = 0;
    wasPressed_ = opened_ = spoiled_ = false;
    showProgress();
}

bool HoldToOpen::pressStaysPut() const {
    const Input& in = input();
    if (in.otherContacts() > 0 || in.backHeld() || in.backPressed()) return false;
    const Vec2 p = in.mousePosition();
    const auto* rect = object().tryGet<RectTransform>();
    if (rect && !rect->screenRect().contains(p)) return false;
    // Scales the reach to the real screen: at twice the reference height, 60 reference pixels
    // become 120.
    const float reach = kMaxWander * float(screen().height()) / Canvas::kReferenceHeight;
    return std::hypot(p.x - pressedAt_.x, p.y - pressedAt_.y) <= reach;
}

void HoldToOpen::onUpdate() {
    const Button* button = object().tryGet<Button>();
    const bool pressed = button && button->isPressed();
    // Has to come before pressStaysPut(), which measures from this point in the same frame.
    if (pressed && !wasPressed_) pressedAt_ = input().mousePosition();
    // A press that slid away, met a second finger or the back key counts no more until it is let go.
    if (pressed && !opened_ && !spoiled_ && !pressStaysPut()) {
        spoiled_ = true;
        held_ = 0;
    }
    if (pressed && !opened_ && !spoiled_) {
        held_ += time().unscaledDeltaTime();
        if (held_ >= Seconds) {
            // All state is settled before the bindings run, and nothing here is touched after
            // them. wasPressed_ is set by hand because the return skips its usual update, and the
            // release could otherwise go unnoticed.
            opened_ = wasPressed_ = true;
            held_ = 0;
            showProgress();
            runClickBindings(world().host().callbacks(), onOpen);
            return;
        }
    } else if (!pressed && wasPressed_) {
        // A spoiled press gets the voice too; one that opened does not.
        if (!opened_ && AskVoice) AskVoice->play();
        held_ = 0;
        opened_ = spoiled_ = false;
    }
    wasPressed_ = pressed;
    showProgress();
}

void HoldToOpen::showProgress() {
    if (Progress) Progress->fillAmount = std::clamp(held_ / Seconds, 0.0f, 1.0f);
    if (ProgressBar && ProgressBar->activeSelf() != (held_ > 0)) ProgressBar->setActive(held_ > 0);
}

void HoldToOpen::describe(ClassInfo<HoldToOpen>& c) {
    c.field("Seconds", &HoldToOpen::Seconds)
        .field("Progress", &HoldToOpen::Progress)
        .field("ProgressBar", &HoldToOpen::ProgressBar)
        .field("AskVoice", &HoldToOpen::AskVoice)
        .field("onOpen", &HoldToOpen::onOpen)
        .loadsFrom([](const HoldToOpen& h, SceneTargets& t) { clickSceneTargets(h.onOpen, t); });
}

} // namespace pc
