/*
 * Counts clip starts and passes them to the mixer, keeping the silenced kinds so that a mixer set
 * later receives them.
 */
#include "platform/audio/AudioService.h"

#include "platform/data/Assets.h"

namespace pc {

void AudioService::setMixer(AudioMixer* mixer) {
    mixer_ = mixer;
    if (!mixer_) return;
    mixer_->setSilenced(SoundKind::Music, silenced_[0]);
    mixer_->setSilenced(SoundKind::Effects, silenced_[1]);
}

void AudioService::setSilenced(SoundKind kind, bool silenced) {
    silenced_[slot(kind)] = silenced;
    if (mixer_) mixer_->setSilenced(kind, silenced);
}

int AudioService::start(const AudioClip& clip, bool loop, float volume) {
    ++starts_[clip.path()];
    return mixer_ ? mixer_->play(clip, loop, volume) : -1;
}

int AudioService::speak(const AudioClip& clip, float volume, double now) {
    // The turn comes first so that older lines are stopped before the new one sounds; the voice
    // exists only after start, hence the separate attach.
    const int ticket = voices_.begin(clip.path(), clip.length(), now, mixer_);
    voices_.attach(ticket, start(clip, false, volume));
    return ticket;
}

} // namespace pc
