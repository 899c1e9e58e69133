#pragma once
// A control only a grown-up opens: a press held for `Seconds` runs its `onOpen` bindings,
// while `Progress` (a filled image in `ProgressBar`) shows how far the hold has come. A shorter press opens
// nothing and plays `AskVoice`, a spoken "ask a grown-up", since the players cannot read.
// The object carries a Button so that the press is routed to it; the button itself binds
// nothing. Held time is unscaled, so the gate works while the game's time stands still.
#include <vector>

#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Button.h"

namespace pc {

class Image;
class AudioSource;

class HoldToOpen : public Behaviour {
public:
    float Seconds = 3;
    Image* Progress = nullptr;
    SceneObject* ProgressBar = nullptr;   // shown only while a hold is under way (optional)
    AudioSource* AskVoice = nullptr;
    std::vector<ClickBinding> onOpen;

    void onEnable() override;
    void onUpdate() override;
    float heldSeconds() const { return held_; }

    static void describe(ClassInfo<HoldToOpen>& c);

private:
    void showProgress();
    float held_ = 0;
    bool wasPressed_ = false;
    bool opened_ = false;   // this press has opened; nothing more until it is released
};

} // namespace pc
