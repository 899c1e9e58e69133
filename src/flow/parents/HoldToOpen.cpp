#include "flow/parents/HoldToOpen.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/time/FrameClock.h"
#include "platform/ui/Image.h"

namespace pc {

void HoldToOpen::onEnable() {
    held_ = 0;
    wasPressed_ = opened_ = false;
    showProgress();
}

void HoldToOpen::onUpdate() {
    const Button* button = object().tryGet<Button>();
    const bool pressed = button && button->isPressed();
    if (pressed && !opened_) {
        held_ += time().unscaledDeltaTime();
        if (held_ >= Seconds) {
            opened_ = wasPressed_ = true;
            held_ = 0;
            showProgress();
            runClickBindings(engine(), onOpen);
            return;
        }
    } else if (!pressed && wasPressed_) {
        if (!opened_ && AskVoice) AskVoice->play();
        held_ = 0;
        opened_ = false;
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
        .field("onOpen", &HoldToOpen::onOpen);
}

} // namespace pc
