#pragma once
// Activates a promotion object picked from a list; the draw from [0, 1) always picks the first.
#include <vector>

#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class CrossPromotion : public Behaviour {
public:
    std::vector<SceneObject*> AdsArray;

    // Available to scene data.
    void CallCrossPromoAd();

    static void describe(ClassInfo<CrossPromotion>& c);
};

// Hides its object 0.95 s of game time after each time the object is shown.
class DisableAdUi : public Behaviour {
public:
    void onEnable() override;

    static void describe(ClassInfo<DisableAdUi>&) {}

private:
    Sequence hideSoon();
};

} // namespace pc
