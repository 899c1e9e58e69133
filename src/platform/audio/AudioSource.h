#pragma once
// Plays an audio clip; a voice line is heard in the game's language. Whether it is playing follows the clip's length in unscaled game time
// (sound does not slow with the time scale); the mixer, when there is one, only renders it.
// Every start counts in the audio service's starts(). Disabling the source stops its sound;
// destroying it (with its scene) stops only a looping sound: a clip played once plays to its end.
// Voice lines take turns (VoiceTurns): a newer one cuts short an older one still speaking.
#include "platform/audio/AudioMixer.h"
#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class AudioSource : public Behaviour {
public:
    AudioClip clip;
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1;

    void play();
    void stop();
    // Sets `volume`, for the sound playing now too (a fade).
    void setVolume(float v);
    void playOneShot(const AudioClip& c, float volumeScale = 1);
    bool isPlaying() const;
    int playCount() const { return plays_; }

    void onCreate() override;
    void onDisable() override;
    void onDestroy() override;

    static void describe(ClassInfo<AudioSource>& c);

private:
    void release();
    double until_ = -1;   // unscaled time the current clip ends (infinite when looping)
    int voice_ = -1;
    int ticket_ = -1;     // a voice line's turn in the audio service's voices()
    int plays_ = 0;
};

} // namespace pc
