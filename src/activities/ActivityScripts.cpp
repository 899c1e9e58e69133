#include "game/Scripts.h"
#include "platform/data/Registry.h"

namespace pc {

void registerActivityScripts(Registry&) {}

} // namespace pc
