/*
 * Registers the script classes of the balloon, dog sorting, matching and ball jump games as one
 * step of registerAllScripts.
 */
#include "game/Scripts.h"
#include "minigames/balljump/BallJump.h"
#include "minigames/balloons/BallonMiniGame.h"
#include "minigames/dogsort/MiniGame.h"
#include "minigames/matching/Check.h"
#include "minigames/matching/RestartQuestion.h"
#include "platform/data/Registry.h"

namespace pc {

void registerMiniGameScripts(Registry& r) {
    // BarMiniGame is not added: it is abstract, and its derived classes take over its fields and
    // operations through inherit.
    r.add<BallonMiniGame>("BallonMiniGame");
    r.add<GeneratingBalons>("GeneratingBalons");
    r.add<MiniGame>("MiniGame");
    r.add<GeneratingDogs>("GeneratingDogs");
    r.add<Check>("Check");
    r.add<RandomizePosition>("RandomizePosition");
    r.add<RestartQuestion>("RestartQuestion");
    r.add<BallJump>("BallJump");
    r.add<Platforms>("Platforms");
    r.add<BombTrigger>("BombTrigger");
    r.add<collider>("collider");
}

} // namespace pc
