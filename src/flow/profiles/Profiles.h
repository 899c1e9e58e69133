#pragma once
// One puppy for each child who shares the device. A parent sets how many children play
// ("ParentsProfiles", 1 to 3, absent 1); a child picks its puppy on the main menu
// ("CurrentProfile", 1 to 3, absent 1). Each child keeps its own progress: child 1 under the
// keys the game has always used, children 2 and 3 under the same names prefixed "P2." and "P3.".
// The family's keys (the parents' switches, the play time, the rating, the choice of child)
// are shared. The mapping is the settings store's key lookup, so no script names a prefix.
#include <string>

#include "platform/core/Vec.h"

namespace pc {

class SettingsStore;

namespace profiles {
inline constexpr const char* kCount = "ParentsProfiles";
inline constexpr const char* kCurrent = "CurrentProfile";
inline constexpr int kMost = 3;

// How many children play (stored values outside 1..3 read as 1).
int count(const SettingsStore& s);
// The child playing now: the one chosen, or child 1 while fewer children play than its number.
int current(const SettingsStore& s);
// True for a key the whole family shares.
bool isFamilyKey(const std::string& key);
// The key `key` is stored under for the child playing now.
std::string storedKey(const SettingsStore& s, const std::string& key);
// Routes the store's keys through storedKey (installed once when the game starts).
void install(SettingsStore& s);
// The colour child `profile` wears: white (the puppy as drawn) for child 1.
Color tint(int profile);
} // namespace profiles

} // namespace pc
