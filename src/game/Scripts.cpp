#include "game/Scripts.h"

#include "platform/data/Registry.h"

namespace pc {

void registerAllScripts(Registry&) {}

} // namespace pc
