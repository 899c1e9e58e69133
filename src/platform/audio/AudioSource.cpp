#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioService.h"
#include "platform/data/Assets.h"
#include "platform/data/Languages.h"
#include "platform/time/FrameClock.h"

namespace pc {
void AudioSource::play() {
    stop();
    if (!clip) return;
    ++plays_;
    const int language = service<SpokenLanguage>().current();
    service<AssetCatalogue>().takeArrivedVoices(language);
    const AudioClip heard = clip.in(language);
    const double now = time().unscaledTime();
    until_ = loop ? 1e300 : now + heard.length();
    if (!loop && heard.isVoiceLine()) ticket_ = service<AudioService>().speak(heard, volume, now);
    else voice_ = service<AudioService>().start(heard, loop, volume);
}

void AudioSource::stop() {
    AudioService& audio = service<AudioService>();
    if (voice_ >= 0)
        if (AudioMixer* m = audio.mixer()) m->stop(voice_);
    if (ticket_ >= 0) audio.voices().end(ticket_, time().unscaledTime(), audio.mixer());
    voice_ = -1;
    ticket_ = -1;
    until_ = -1;
}

void AudioSource::playOneShot(const AudioClip& c, float volumeScale) {
    if (!c) return;
    ++plays_;
    const int language = service<SpokenLanguage>().current();
    service<AssetCatalogue>().takeArrivedVoices(language);
    const AudioClip heard = c.in(language);
    if (heard.isVoiceLine()) service<AudioService>().speak(heard, volume * volumeScale, time().unscaledTime());
    else service<AudioService>().start(heard, false, volume * volumeScale);
}

void AudioSource::setVolume(float v) {
    volume = v;
    if (voice_ >= 0 && isPlaying()) service<AudioService>().setVolume(voice_, v);
}

// A voice line cut short by a newer one has stopped before its end.
bool AudioSource::isPlaying() const {
    const double now = time().unscaledTime();
    return until_ > now && (ticket_ < 0 || service<AudioService>().voices().speaking(ticket_, now));
}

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
    ticket_ = -1;   // a voice line said to its end keeps its turn
    until_ = -1;
}

void AudioSource::describe(ClassInfo<AudioSource>& c) {
    c.field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("volume", &AudioSource::volume);
}

} // namespace pc
