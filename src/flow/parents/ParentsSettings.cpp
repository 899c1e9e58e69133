#include "flow/parents/ParentsSettings.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"

namespace pc::parents {

void applySoundSwitches(Engine& engine) {
    engine.setSoundSilenced(SoundKind::Music, !switchedOn(engine.settings(), kMusic));
    engine.setSoundSilenced(SoundKind::Effects, !switchedOn(engine.settings(), kSound));
}

} // namespace pc::parents
