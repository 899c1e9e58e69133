#pragma once
// Registers the engine's own components (renderers, colliders, UI, audio...) by the names
// scene data uses.
namespace pc {
class Registry;
void registerEngineComponents(Registry& registry);
} // namespace pc
