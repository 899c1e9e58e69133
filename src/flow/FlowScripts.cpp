#include "game/Scripts.h"
#include "platform/data/Registry.h"

namespace pc {

void registerFlowScripts(Registry&) {}

} // namespace pc
