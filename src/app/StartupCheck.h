#pragma once
// The start-up check: every scene of the build order is parsed and bound, and every scene its
// classes can load is in the build order, so the game never starts on a broken scene file or
// leads a child to a scene that is not there. A start where the program and every file the last passing
// check read are unchanged skips it (platform/data/SceneCheckStamp.h).
#include <string>
#include <vector>

namespace pc {

class SceneLoader;
class World;
struct SceneEntry;

// False when a scene is broken (each error logged). `stampFile` "" keeps no record.
bool checkBuildOrder(SceneLoader& loader, World& world, const std::vector<SceneEntry>& order, const std::string& buildOrderFile,
                     const std::string& stampFile);

} // namespace pc
