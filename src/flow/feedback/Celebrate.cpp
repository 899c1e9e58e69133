#include "flow/feedback/Celebrate.h"

#include "flow/feedback/PuppyReaction.h"
#include "flow/sounding.h"
#include "platform/scene/World.h"

namespace pc {

void celebrate(World& world) {
    puppiesHappy(world);
    must(world.find("particless")).get<sounding>().all_sound();
}

void finishWith(World& world, SceneObject& next) {
    if (next.activeSelf()) return;
    // The button shows even if the scene has no cheer to play.
    try {
        celebrate(world);
    } catch (const Missing&) {
        next.setActive(true);
        throw;
    }
    next.setActive(true);
}

} // namespace pc
