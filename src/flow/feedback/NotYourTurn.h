#pragma once
// A tool button that is not yet its turn answers a tap: while its button is switched off it
// wobbles and plays a soft tone (no word). Nothing else changes, so the hint hand keeps
// pointing at the tool whose turn it is. A tap during a wobble only plays the tone again.
#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class AudioSource;

class NotYourTurn : public Behaviour {
public:
    AudioSource* Tone = nullptr;    // the soft tone
    float WobbleDegrees = 10;       // how far the button turns each way

    void onPress() override;
    bool wobbling() const { return wobbling_; }

    static void describe(ClassInfo<NotYourTurn>& c);

private:
    Sequence wobble();
    bool wobbling_ = false;
};

} // namespace pc
