#pragma once
// The selection screen's rating question. It opens by itself on some visits of the screen
// (counter based) or when called, never once the rating button has been pressed (also after a
// restart) and never without network. Opening fades a touch-blocking backdrop in, turns the
// screen's camera panning (and with it the back key) off and then stops game time until one of
// the two buttons is pressed.
#include <cstdint>

#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class Image;
class TweenHandle;

class RateUsScript : public Behaviour {
public:
    static RateUsScript* instance;       // the last one created
    Image* blackTexture = nullptr;       // the backdrop
    SceneObject* rateUsPopUp = nullptr;  // the panel with its two buttons
    bool isCounterBased = false;
    int32_t afterHowMuchIteration = 1;   // period N of the automatic opening

    // The settings key that says the rating button was pressed.
    static constexpr const char* kRatedKey = "IsWeRated";

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    void ShowRateUsPopUp();
    void HideRateUs();
    void rateUsButton();
    void WillRateUsLaterButton();

    static int32_t visitsLeft() { return iterationCounter; }
    static void describe(ClassInfo<RateUsScript>& c);
    static void resetClassState();

private:
    void setPanning(bool on);
    TweenHandle fadeBackdrop(float alpha);
    static int32_t iterationCounter;     // visits until the next automatic opening
};

} // namespace pc
