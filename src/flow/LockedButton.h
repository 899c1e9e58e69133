#pragma once
// The locked look and answer of a selection button. Enabled after the selection screen has
// unlocked what is stored (in its creation), it shows the button's padlock badge while the button is still not
// interactable; a tap on it then shakes the button a little and plays a soft "not yet" sound.
// The button stays locked and nothing is stored.
#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class AudioSource;

class LockedButton : public Behaviour {
public:
    SceneObject* Padlock = nullptr;     // the badge, shown only while locked
    AudioSource* NotYet = nullptr;      // the soft sound a tap on a locked button plays
    float ShakePixels = 14;             // how far the button swings each way

    void onEnable() override;
    void onPress() override;

    bool locked() const { return locked_; }
    static void describe(ClassInfo<LockedButton>& c);

private:
    Sequence shake();
    bool locked_ = false;
    bool shaking_ = false;
};

} // namespace pc
