#pragma once
// The sound device's interface (the SDL backend's mixer implements it).
namespace pc {

class AudioClip;

// What a parent can silence separately: the music (a long loop) and every other sound.
enum class SoundKind { Music, Effects };

// The device side of sound; the engine runs without one (headless, no sound card).
class AudioMixer {
public:
    virtual ~AudioMixer() = default;
    // Starts a clip; returns a voice handle (or -1).
    virtual int play(const AudioClip& clip, bool loop, float volume) = 0;
    virtual void stop(int voice) = 0;
    // Changes the volume of a voice that is playing (a fade); a device without volumes ignores it.
    virtual void setVolume(int /*voice*/, float /*volume*/) {}
    virtual void setMuted(bool muted) = 0;
    // Silences one kind of sound, the voices playing now included; silenced voices play on
    // (a looping music keeps its place) and are heard again when the kind is switched back on.
    virtual void setSilenced(SoundKind kind, bool silenced) = 0;
};

} // namespace pc
