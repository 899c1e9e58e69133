#pragma once
// The base of a game script that needs the engine itself (the pointer router, the ad networks,
// the web client), not only what its Behaviour offers. Game scripts stand above the
// composition root, so they may reach it; the engine's own components, below it, reach only
// the interfaces of their layers (Component::service).
#include "platform/scene/Behaviour.h"

namespace pc {

class Engine;

class EngineScript : public Behaviour {
public:
    Engine& engine() const;
};

} // namespace pc
