#include "game/Scripts.h"
#include "platform/data/Registry.h"

namespace pc {

void registerToolScripts(Registry&) {}

} // namespace pc
