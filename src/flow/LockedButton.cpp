#include "flow/LockedButton.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"

namespace pc {

// On enable, not on start: every script of the screen has been created (the selection screen
// has unlocked what is stored), and the first frame drawn already shows the right badge.
void LockedButton::onEnable() {
    Button* b = object().tryGet<Button>();
    locked_ = !b || !b->interactable;
    if (Padlock) Padlock->setActive(locked_);
}

void LockedButton::onPress() {
    if (!locked_) return;
    if (NotYet) NotYet->play();
    if (!shaking_) startSequence(shake(), "shake");
}

Sequence LockedButton::shake() {
    shaking_ = true;
    // The rest position is read while no other shake runs, which shaking_ ensures; read in
    // mid-swing, it would leave the button displaced.
    const Vec3 home = transform().localPosition();
    // With ShakePixels 14 the offsets are 14, -14, 8.4, -8.4 and 4.2, each held for 0.05 s, so a
    // shake lasts about 0.25 s.
    for (float k : {1.0f, -1.0f, 0.6f, -0.6f, 0.3f}) {
        transform().setLocalPosition({home.x + k * ShakePixels, home.y, home.z});
        co_await wait(0.05f);
    }
    transform().setLocalPosition(home);
    shaking_ = false;
}

void LockedButton::describe(ClassInfo<LockedButton>& c) {
    c.field("Padlock", &LockedButton::Padlock).field("NotYet", &LockedButton::NotYet).field("ShakePixels", &LockedButton::ShakePixels);
}

} // namespace pc
