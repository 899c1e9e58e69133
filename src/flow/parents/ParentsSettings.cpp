#include "flow/parents/ParentsSettings.h"

#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"

namespace pc::parents {

void applySoundSwitches(Engine& engine) {
    engine.audio().setSilenced(SoundKind::Music, !switchedOn(engine.settings(), kMusic));
    engine.audio().setSilenced(SoundKind::Effects, !switchedOn(engine.settings(), kSound));
}

} // namespace pc::parents
