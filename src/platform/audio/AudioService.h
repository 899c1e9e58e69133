#pragma once
// Sound as the engine's service: the sound device when there is one (none headless or without
// a sound card), the parents' switches for music and effects, which hold for a device opened
// later or again, and how often each clip was started, with or without a device (the report's
// sounds).
#include <map>
#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/VoiceTurns.h"

namespace pc {

class AudioService {
public:
    void setMixer(AudioMixer* mixer);
    AudioMixer* mixer() const { return mixer_; }

    void setSilenced(SoundKind kind, bool silenced);
    bool silenced(SoundKind kind) const { return silenced_[slot(kind)]; }

    // Starts a clip on the device, if any, and counts the start either way; returns the
    // device's voice handle or -1.
    int start(const AudioClip& clip, bool loop, float volume);
    void setVolume(int voice, float volume) {
        if (mixer_) mixer_->setVolume(voice, volume);
    }
    // Starts a voice line at `now` (unscaled game seconds) in its turn: one voice at a time.
    // Returns its ticket in voices().
    int speak(const AudioClip& clip, float volume, double now);
    VoiceTurns& voices() { return voices_; }
    // Starts by clip (content path).
    const std::map<std::string, int>& starts() const { return starts_; }

private:
    static int slot(SoundKind kind) { return kind == SoundKind::Music ? 0 : 1; }
    AudioMixer* mixer_ = nullptr;
    bool silenced_[2] = {false, false};   // music, effects
    std::map<std::string, int> starts_;
    VoiceTurns voices_;
};

} // namespace pc
