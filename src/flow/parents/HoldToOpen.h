#pragma once
// A control only a grown-up opens: a press held for `Seconds` runs its `onOpen` bindings,
// while `Progress` (a filled image in `ProgressBar`) shows how far the hold has come. A shorter press opens
// nothing and plays `AskVoice`, a spoken "ask a grown-up", since the players cannot read.
// The object carries a Button so that the press is routed to it; the button itself binds
// nothing. Held time is unscaled, so the gate works while the game's time stands still.
// A hold counts only while the press stays on the control, within `kMaxWander` reference pixels
// of where it began, with one finger and no back key: otherwise the progress resets and that
// press opens nothing, so a smear from the control across the screen is no hold.
#include <vector>

#include "platform/core/Vec.h"
#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Button.h"

namespace pc {

class Image;
class AudioSource;

class HoldToOpen : public Behaviour {
public:
    static constexpr float kMaxWander = 60;   // reference pixels a held finger may drift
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
    bool pressStaysPut() const;
    float held_ = 0;
    Vec2 pressedAt_;
    bool spoiled_ = false;  // this press left the control; it counts no more until released
    bool wasPressed_ = false;
    bool opened_ = false;   // this press has opened; nothing more until it is released
};

} // namespace pc
