/*
 * Maps the key a script asks for to the one its child's progress is kept under. install gives the
 * settings store a lookup that calls storedKey, which passes family keys through and otherwise
 * asks current for the child. Both keys that current reads count as family keys, so mapping them
 * never leads back into current.
 */
#include "flow/profiles/Profiles.h"

#include <string_view>

#include "flow/RateUsScript.h"
#include "flow/bedtime/PlayTime.h"
#include "platform/app/SettingsStore.h"

namespace pc::profiles {
namespace {

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

int inRange(int value) { return value >= 1 && value <= kMost ? value : 1; }

} // namespace

int count(const SettingsStore& s) { return inRange(s.storedInt(kCount)); }

int current(const SettingsStore& s) {
    const int chosen = inRange(s.storedInt(kCurrent));
    // With two children playing, a stored choice of 3 reads as 1; the stored choice itself stays
    // unchanged.
    return chosen <= count(s) ? chosen : 1;
}

bool isFamilyKey(const std::string& key) {
    return startsWith(key, "Parents") || key == kCurrent || key == RateUsScript::kRatedKey || key == PlayTime::kDay || key == PlayTime::kSeconds;
}

std::string storedKey(const SettingsStore& s, const std::string& key) {
    if (isFamilyKey(key)) return key;
    const int child = current(s);
    return child == 1 ? key : "P" + std::to_string(child) + "." + key;
}

void install(SettingsStore& s) {
    s.setKeyLookup([](const SettingsStore& store, const std::string& key) { return storedKey(store, key); });
}

Color tint(int profile) {
    switch (profile) {
    case 2: return {0.74f, 0.86f, 1.0f, 1};
    case 3: return {1.0f, 0.78f, 0.86f, 1};
    default: return {1, 1, 1, 1};
    }
}

} // namespace pc::profiles
