#include "platform/audio/AudioSource.h"

#include "platform/scene/Engine.h"
#include "platform/time/FrameClock.h"

namespace pc {
void AudioSource::play() {
    stop();
    if (!clip) return;
    ++plays_;
    until_ = loop ? 1e300 : engine().clock().unscaledTime() + clip.length();
    if (AudioMixer* m = engine().audioMixer()) voice_ = m->play(clip, loop, volume);
}

void AudioSource::stop() {
    if (voice_ >= 0)
        if (AudioMixer* m = engine().audioMixer()) m->stop(voice_);
    voice_ = -1;
    until_ = -1;
}

void AudioSource::playOneShot(const AudioClip& c, float volumeScale) {
    if (!c) return;
    ++plays_;
    if (AudioMixer* m = engine().audioMixer()) m->play(c, false, volume * volumeScale);
}

bool AudioSource::isPlaying() const { return until_ > engine().clock().unscaledTime(); }

void AudioSource::onCreate() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }
void AudioSource::onDestroy() { stop(); }

void AudioSource::describe(ClassInfo<AudioSource>& c) {
    c.field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("volume", &AudioSource::volume);
}

} // namespace pc
