/*
 * Works out per-user folders from environment variables, without creating them or checking that
 * they exist.
 */
#include "platform/core/UserFolders.h"

#include <cstdlib>

namespace pc {
namespace {

const char* absoluteVariable(const char* name) {
    const char* v = std::getenv(name);
    // Null stands for unset, empty and relative alike, so baseFolder moves on to its next choice.
    return v && v[0] == '/' ? v : nullptr;
}

std::string baseFolder(const char* variable, const char* belowHome) {
    if (const char* v = absoluteVariable(variable)) return v;
    if (const char* home = absoluteVariable("HOME")) return std::string(home) + "/" + belowHome;
    return {};
}

} // namespace

std::string userDataHome() { return baseFolder("XDG_DATA_HOME", ".local/share"); }
std::string userCacheHome() { return baseFolder("XDG_CACHE_HOME", ".cache"); }

std::string artCacheFolder() {
    // Taken as it stands, so a relative path is accepted here, and a variable set to nothing gives
    // "" just as "off" does.
    if (const char* p = std::getenv("PUPPY_ART_CACHE")) return std::string(p) == "off" ? std::string() : std::string(p);
    const std::string base = userCacheHome();
    return base.empty() ? std::string() : base + "/puppy-care/art";
}

} // namespace pc
