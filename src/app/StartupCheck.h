#pragma once
// The start-up check: every scene of the build order is parsed and bound, and every scene its
// classes can load is in the build order, so the game never starts on a broken scene file or
// leads a child to a scene that is not there. A start where the program and every file the last passing
// check read are unchanged skips it (platform/data/SceneCheckStamp.h): the record of the check the
// build made of the content it ships, or the record of this machine's last check.
#include <string>
#include <vector>

namespace pc {

class SceneLoader;
class World;
struct SceneEntry;

// Where the records of a passing check are.
struct CheckRecords {
    std::string content;                 // the content folder, that records name files under
    std::string written;                 // read, and written after a check that passes ("": none)
    std::vector<std::string> shipped;    // read only: made by the build for the content it ships
};

// False when a scene is broken (each error logged).
bool checkBuildOrder(SceneLoader& loader, World& world, const std::vector<SceneEntry>& order, const std::string& buildOrderFile,
                     const CheckRecords& records);

} // namespace pc
