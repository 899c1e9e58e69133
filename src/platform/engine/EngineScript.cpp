/*
 * Finds the engine through the service entry that Engine's constructor provides.
 */
#include "platform/engine/EngineScript.h"

#include "platform/engine/Engine.h"

namespace pc {

Engine& EngineScript::engine() const { return service<Engine>(); }

} // namespace pc
