#pragma once
// Plays an audio clip; a voice line is heard in the game's language. Whether it is playing follows the clip's length in unscaled game time
// (sound does not slow with the time scale); the mixer, when there is one, only renders it.
// Every start counts in the engine's soundStarts(). Disabling the source stops its sound;
// destroying it (with its scene) stops only a looping sound: a clip played once plays to its end.
#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

// What a parent can silence separately: the music (a long loop) and every other sound.
enum class SoundKind { Music, Effects };

// The device side of sound; the engine runs without one (headless, no sound card).
class AudioMixer {
public:
    virtual ~AudioMixer() = default;
    // Starts a clip; returns a voice handle (or -1).
    virtual int play(const AudioClip& clip, bool loop, float volume) = 0;
    virtual void stop(int voice) = 0;
    virtual void setMuted(bool muted) = 0;
    // Silences one kind of sound, the voices playing now included; silenced voices play on
    // (a looping music keeps its place) and are heard again when the kind is switched back on.
    virtual void setSilenced(SoundKind kind, bool silenced) = 0;
};

class AudioSource : public Behaviour {
public:
    AudioClip clip;
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1;

    void play();
    void stop();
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
    int plays_ = 0;
};

} // namespace pc
