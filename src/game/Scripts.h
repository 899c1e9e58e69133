#pragma once
// Every script class of the game, registered by the name scene data uses.
namespace pc {
class Registry;
void registerAllScripts(Registry& registry);
} // namespace pc
