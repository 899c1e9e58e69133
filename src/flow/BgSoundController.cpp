#include "flow/BgSoundController.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/ClassState.h"
#include "platform/scene/SceneObject.h"

namespace pc {

BgSoundController* BgSoundController::instance = nullptr;

void BgSoundController::onCreate() {
    if (instance && instance != this) {
        destroy(object());
        silence();
        return;
    }
    instance = this;
    keepAcrossLoads(object());
}

// A copy's own music may have started on creation after this controller: stop it before it
// is heard (every creation of a scene runs before its first enable).
void BgSoundController::onEnable() {
    if (instance != this) silence();
}

void BgSoundController::onDestroy() {
    if (instance == this) instance = nullptr;
}

// Stops the copy's music, and keeps a source not created yet from starting it.
void BgSoundController::silence() {
    for (auto& c : object().components())
        if (auto* a = dynamic_cast<AudioSource*>(c.get())) {
            a->playOnAwake = false;
            a->stop();
        }
}

void BgSoundController::describe(ClassInfo<BgSoundController>&) { ClassState::add(&BgSoundController::resetClassState); }

} // namespace pc
