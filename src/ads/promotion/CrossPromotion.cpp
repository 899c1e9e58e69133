/*
 * Turns on one promotion object on request, and turns an object off again shortly after it is
 * enabled; the two behaviours share nothing.
 */
#include "ads/promotion/CrossPromotion.h"

#include "platform/core/Random.h"
#include "platform/scene/SceneObject.h"

namespace pc {

void CrossPromotion::CallCrossPromoAd() {
    const int pick = random().range(0, 1);
    // With an empty list even pick 0 is not below size 0, so Missing is thrown before the list is
    // indexed.
    if (size_t(pick) >= AdsArray.size()) throw Missing("AdsArray entry " + std::to_string(pick));
    must(AdsArray[size_t(pick)], "AdsArray entry").setActive(true);
}

void CrossPromotion::describe(ClassInfo<CrossPromotion>& c) {
    c.field("AdsArray", &CrossPromotion::AdsArray).op("CallCrossPromoAd", &CrossPromotion::CallCrossPromoAd);
}

void DisableAdUi::onEnable() { startSequence(hideSoon(), "hideSoon"); }

Sequence DisableAdUi::hideSoon() {
    co_await wait(0.95f);
    object().setActive(false);
}

} // namespace pc
