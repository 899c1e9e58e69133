/*
 * Ties each activity's behaviour class to a name in the registry, so that it can be looked up by
 * text rather than by type. The string and the template argument are separate, so renaming a class
 * leaves its registered name as it was.
 */
#include "activities/ChoiceHint.h"
#include "activities/bath/PubbyBath.h"
#include "activities/dressup/DecorScene.h"
#include "activities/dressup/DressUpScene.h"
#include "activities/feeding/FoodEating.h"
#include "activities/nailcare/DogNailCutterScene.h"
#include "activities/nailcare/NailCareHint.h"
#include "activities/spa/PuppySpa.h"
#include "game/Scripts.h"
#include "platform/data/Registry.h"

namespace pc {

void registerActivityScripts(Registry& r) {
    r.add<PubbyBath>("PubbyBath");
    r.add<PuppySpa>("PuppySpa");
    r.add<DogNailCutterScene>("DogNailCutterScene");
    r.add<CutNail>("CutNail");
    r.add<FoodEating>("FoodEating");
    r.add<DressUpScene>("DressUpScene");
    r.add<DecorScene>("DecorScene");
    r.add<NailCareHint>("NailCareHint");
    r.add<ChoiceHint>("ChoiceHint");
}

} // namespace pc
