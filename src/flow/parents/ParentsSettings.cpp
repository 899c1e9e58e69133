/*
 * Carries stored parents' settings over to the audio and language services, which do not read the
 * keys here themselves.
 */
#include "flow/parents/ParentsSettings.h"

#include "platform/app/Application.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

namespace pc::parents {

void applySoundSwitches(Engine& engine) {
    // Negated because the key stores "on" and the engine takes "silenced".
    engine.audio().setSilenced(SoundKind::Music, !switchedOn(engine.settings(), kMusic));
    engine.audio().setSilenced(SoundKind::Effects, !switchedOn(engine.settings(), kSound));
}

void applyLanguage(Engine& engine) {
    const SettingsStore& s = engine.settings();
    // An absent key is passed on as no choice, not as 0, which is itself a place in
    // kLanguageCodes.
    if (!s.hasKey(kLanguage)) return engine.app().language().setChosen(std::nullopt);
    const int stored = s.getInt(kLanguage);
    if (!LanguageChoice::valid(stored)) Log::info("stored " + std::string(kLanguage) + " " + std::to_string(stored) + " is no language; the locale's is spoken");
    engine.app().language().setChosen(stored);
}

} // namespace pc::parents
