#pragma once
// Every script class of the game, registered by the name scene data uses, and the engine
// systems the game runs with. Each folder registers its own classes.
#include <memory>

namespace pc {
class Registry;
class Engine;

void registerFlowScripts(Registry& registry);     // src/flow
void registerToolScripts(Registry& registry);     // src/tools
void registerActivityScripts(Registry& registry); // src/activities
void registerDogHouseScripts(Registry& registry); // src/doghouse
void registerMiniGameScripts(Registry& registry);  // src/minigames
void registerPromotionScripts(Registry& registry); // src/ads/promotion
void registerAdScripts(Registry& registry);       // src/ads
// The ad facade's class-wide start-up operation, run by the engine's start-up hook.
void attachAdStartup(Engine& engine);             // src/ads

// The engine's components and every script class.
void registerAllScripts(Registry& registry);
// Attaches the systems a game engine runs with (physics); call once after making the engine.
void attachGameSystems(Engine& engine);
} // namespace pc
