#pragma once
// Keeps one background-music object alive across every scene change. The music is an audio
// source on the same object (playing and looping from scene data). The first controller
// created wins and is kept across loads; a later copy (a revisited scene) destroys its whole
// object at once and silences it, so the music plays on without restarting.
#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class BgSoundController : public Behaviour {
public:
    // The surviving controller, or null before the first one was created.
    static BgSoundController* Instance() { return instance; }

    void onCreate() override;
    void onEnable() override;
    void onDestroy() override;

    static void describe(ClassInfo<BgSoundController>& c);
    static void resetClassState() { instance = nullptr; }

private:
    void silence();
    static BgSoundController* instance;
};

} // namespace pc
