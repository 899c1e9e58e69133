/*
 * Plays one numbered cheer per all_sound() call, picking its two sounds and particle burst by
 * building object names from the counter in GameManager. The counter lives there and not in this
 * class, while played_ keeps a process-wide record of what was taken.
 */
#include "flow/sounding.h"

#include <string>

#include "flow/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ClassState.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace pc {

std::vector<int> sounding::played_;

void sounding::all_sound() {
    GameManager& gm = GameManager::Instance();
    gm.snd += 1;
    // The count wraps after the last variant: 9 gives 10, then 11 becomes 1.
    if (gm.snd > kVariants) gm.snd = 1;
    const std::string n = std::to_string(gm.snd);
    // Recorded before the lookups, so the variant is listed even if one of its objects is missing.
    played_.push_back(gm.snd);
    must(world().find("greet" + n)).get<AudioSource>().play();
    must(world().find("task" + n)).get<AudioSource>().play();
    must(world().find("pr" + n)).get<ParticleSystem>().play();
}

void sounding::describe(ClassInfo<sounding>& c) {
    ClassState::add(&sounding::resetClassState);
    c.op("all_sound", &sounding::all_sound);
    c.needs("greet1", "greet2", "greet3", "greet4", "greet5", "greet6", "greet7", "greet8", "greet9", "greet10");
    c.needs("task1", "task2", "task3", "task4", "task5", "task6", "task7", "task8", "task9", "task10");
    c.needs("pr1", "pr2", "pr3", "pr4", "pr5", "pr6", "pr7", "pr8", "pr9", "pr10");
}

} // namespace pc
