#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioService.h"
#include "platform/data/Languages.h"
#include "platform/time/FrameClock.h"

namespace pc {
void AudioSource::play() {
    stop();
    if (!clip) return;
    ++plays_;
    const AudioClip heard = clip.in(service<SpokenLanguage>().current());
    until_ = loop ? 1e300 : time().unscaledTime() + heard.length();
    voice_ = service<AudioService>().start(heard, loop, volume);
}

void AudioSource::stop() {
    if (voice_ >= 0)
        if (AudioMixer* m = service<AudioService>().mixer()) m->stop(voice_);
    voice_ = -1;
    until_ = -1;
}

void AudioSource::playOneShot(const AudioClip& c, float volumeScale) {
    if (!c) return;
    ++plays_;
    service<AudioService>().start(c.in(service<SpokenLanguage>().current()), false, volume * volumeScale);
}

void AudioSource::setVolume(float v) {
    volume = v;
    if (voice_ >= 0 && isPlaying()) service<AudioService>().setVolume(voice_, v);
}

bool AudioSource::isPlaying() const { return until_ > time().unscaledTime(); }

void AudioSource::onCreate() {
    if (playOnAwake) play();
}

// Disabling stops the sound. A destroyed source (its scene unloaded) lets a clip that is
// playing once run to its end, so a cheer is not cut by the scene change; a loop stops.
void AudioSource::onDisable() {
    if (destroying()) release();
    else stop();
}
void AudioSource::onDestroy() { release(); }

void AudioSource::release() {
    if (loop) stop();
    voice_ = -1;
    until_ = -1;
}

void AudioSource::describe(ClassInfo<AudioSource>& c) {
    c.field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("volume", &AudioSource::volume);
}

} // namespace pc
