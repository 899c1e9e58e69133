#pragma once
// Reads the build order of the scenes: [{"index": 0, "name": "Main Menu", "file": "00-main-menu.json"}, ...].
#include <string>
#include <vector>

#include "platform/scene/SceneManager.h"

namespace pc {
bool readBuildOrder(const std::string& file, std::vector<SceneEntry>& out, std::string& error);
} // namespace pc
