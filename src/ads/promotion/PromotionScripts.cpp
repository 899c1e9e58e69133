/*
 * Registers the four promotion behaviours under their class names, so that the registry knows them
 * by name.
 */
#include "ads/promotion/CrossPromotion.h"
#include "ads/promotion/LoadCp.h"
#include "ads/promotion/cpManager.h"
#include "game/Scripts.h"
#include "platform/data/Registry.h"

namespace pc {

void registerPromotionScripts(Registry& r) {
    r.add<cpManager>("cpManager");
    r.add<LoadCp>("LoadCp");
    r.add<CrossPromotion>("CrossPromotion");
    r.add<DisableAdUi>("DisableAdUi");
}

} // namespace pc
