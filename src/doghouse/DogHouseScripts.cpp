/*
 * Registers the three dog house behaviours, each under a text name spelled the same as its class.
 */
#include "doghouse/DogHouseCleaning.h"
#include "doghouse/DogHouseRepair.h"
#include "game/Scripts.h"
#include "platform/data/Registry.h"

namespace pc {

void registerDogHouseScripts(Registry& r) {
    r.add<DogHouseCleaning>("DogHouseCleaning");
    r.add<PuppyHouseClean>("PuppyHouseClean");
    r.add<DogHouseRepair>("DogHouseRepair");
}

} // namespace pc
