#pragma once
// The parents' switches as stored keys: "ParentsMusic", "ParentsSound" and "ParentsGate" are on
// unless stored as 0 (a fresh install asks a grown-up before anything leaves the game);
// "ParentsHome" is off unless stored as 1.
// "ParentsLanguage" is the language a parent chose (its place in kLanguageCodes); absent, the locale's.
#include <string_view>

#include "platform/app/SettingsStore.h"

namespace pc {

class Engine;

namespace parents {
inline constexpr const char* kMusic = "ParentsMusic";
inline constexpr const char* kSound = "ParentsSound";
inline constexpr const char* kGate = "ParentsGate";
inline constexpr const char* kHome = "ParentsHome";
inline constexpr const char* kLanguage = "ParentsLanguage";
inline constexpr const char* kEasyTouch = "ParentsEasyTouch";   // off unless stored as 1

inline bool switchedOn(const SettingsStore& s, const char* key) {
    const std::string_view k = key;
    const bool onUnlessZero = k == kMusic || k == kSound || k == kGate;
    return onUnlessZero ? !s.hasKey(key) || s.getInt(key) != 0 : s.getInt(key) == 1;
}

// Gives the engine the stored sound switches (at start-up, and whenever one changes).
void applySoundSwitches(Engine& engine);
// Gives the game the stored language, if a parent chose one (at start-up).
void applyLanguage(Engine& engine);
} // namespace parents

} // namespace pc
