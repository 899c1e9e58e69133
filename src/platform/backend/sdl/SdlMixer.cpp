/*
 * Plays clips on SDL_mixer channels, but sums them in a MixBus when the device takes 16-bit
 * samples. The calling side loads a clip once, picks a channel and stores its volume as an atomic
 * gain. The audio callback reads that gain, moves the channel's samples into the bus and writes
 * the bus out after SDL_mixer's own mix. A voice number carries its channel and a generation, so
 * one whose channel has moved on to another sound is ignored. Until open() succeeds, play()
 * returns -1.
 */
#include "platform/backend/sdl/SdlMixer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/data/Assets.h"

namespace pc {

SdlMixer::~SdlMixer() {
    if (!open_) return;
    // Playback stops and the callback is unhooked before the chunks are freed, and before the bus,
    // a member, is destroyed after this body.
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    for (auto& [a, c] : chunks_) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixer::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // Both callbacks read the stream as int16_t, so there is a bus only for native 16-bit output;
    // otherwise SDL_mixer mixes alone. The bus is made before the hook is set, as the audio thread
    // may call it at once.
    if (Mix_QuerySpec(&rate, &format, &channels) && format == AUDIO_S16SYS) {
        bus_ = std::make_unique<MixBus>(rate, channels, kBusFrames * channels);
        Mix_SetPostMix(&SdlMixer::outOfBus, this);
    }
    open_ = true;
    return true;
}

void SdlMixer::intoBus(int channel, void* stream, int bytes, void* self) {
    auto* m = static_cast<SdlMixer*>(self);
    const float gain = m->gains_[size_t(channel)].load(std::memory_order_relaxed);
    // SDL_mixer runs effects before it applies the channel's volume, so the gain goes in with the
    // samples. Once the bus has taken them the stream is zeroed, or the voice would be heard
    // twice; otherwise SDL_mixer mixes them itself.
    if (m->bus_->add(channel, static_cast<const int16_t*>(stream), bytes / 2, gain)) std::memset(stream, 0, size_t(bytes));
}

void SdlMixer::outOfBus(void* self, unsigned char* stream, int bytes) {
    auto* m = static_cast<SdlMixer*>(self);
    m->bus_->finish(reinterpret_cast<int16_t*>(stream), bytes / 2, m->master_.load(std::memory_order_relaxed));
}

Mix_Chunk* SdlMixer::chunk(const AssetInfo* clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(clip->file.c_str());
    if (!c) Log::error("cannot load the clip " + clip->path + ": " + Mix_GetError());
    return chunks_[clip] = c;   // a clip that fails is not tried again
}

void SdlMixer::applyVolume(int ch) {
    const Voice& v = voices_[size_t(ch)];
    const bool silenced = v.music ? musicSilenced_ : effectsSilenced_;
    const float k = silenced ? 0.0f : v.loop && ducked_ ? kDuckedMusic : 1.0f;
    // A loop at 0.8 while ducked gives 0.8 x 0.5 x 128 = 51.2, rounded to 51. The bus gets 51/128,
    // so both paths are equally loud.
    const int volume = int(std::lround(std::clamp(v.volume * k, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    gains_[size_t(ch)].store(float(volume) / float(MIX_MAX_VOLUME), std::memory_order_relaxed);
    Mix_Volume(ch, volume);
}

int SdlMixer::play(const AudioClip& clip, bool loop, float volume) {
    if (!open_ || !clip) return -1;
    Mix_Chunk* c = chunk(clip.info());
    if (!c) return -1;
    int ch = Mix_GroupAvailable(-1);
    if (ch < 0) ch = Mix_GroupOldest(-1);   // every channel busy: the oldest sound gives way
    if (ch < 0 || ch >= kChannels) return -1;
    // The channel must be idle before the effect is registered: Mix_PlayChannel drops the effects
    // of a channel still playing.
    Mix_HaltChannel(ch);
    Voice& v = voices_[size_t(ch)];
    ++v.generation;
    v.volume = volume;
    v.loop = loop;
    v.music = loop && clip.length() >= kMusicMinSeconds;
    v.speech = !loop && (clip.isVoiceLine() || clip.length() >= kVoiceMinSeconds);
    applyVolume(ch);
    // A channel's effects go when its sound ends, so the bus is joined at every start.
    Mix_UnregisterAllEffects(ch);
    if (bus_) Mix_RegisterEffect(ch, &SdlMixer::intoBus, nullptr, this);
    if (Mix_PlayChannel(ch, c, loop ? -1 : 0) < 0) return -1;
    // Channel 5 in generation 3 gives 3 x 32 + 5 = 101, which stop() splits into 101 % 32 = 5 and
    // 101 / 32 = 3. Keeping 20 bits of the generation holds the number below 2^25, so it fits an
    // int and is never negative.
    return int(v.generation % (1u << 20)) * kChannels + ch;
}

void SdlMixer::stop(int voice) {
    if (!open_ || voice < 0) return;
    const int ch = voice % kChannels;
    if (voices_[size_t(ch)].generation % (1u << 20) == unsigned(voice / kChannels)) Mix_HaltChannel(ch);
}

void SdlMixer::setVolume(int voice, float volume) {
    if (!open_ || voice < 0) return;
    const int ch = voice % kChannels;
    Voice& v = voices_[size_t(ch)];
    if (v.generation % (1u << 20) != unsigned(voice / kChannels)) return;   // the channel plays another sound now
    v.volume = volume;
    applyVolume(ch);
}

void SdlMixer::setMuted(bool muted) {
    master_.store(muted ? 0.0f : 1.0f, std::memory_order_relaxed);
    if (open_) Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
}

void SdlMixer::setSilenced(SoundKind kind, bool silenced) {
    (kind == SoundKind::Music ? musicSilenced_ : effectsSilenced_) = silenced;
    if (!open_) return;
    // Sounds already running follow the flag at once; v.volume is untouched, so clearing the flag
    // brings them back as they were.
    for (int ch = 0; ch < kChannels; ++ch) applyVolume(ch);
}

void SdlMixer::setPaused(bool paused) {
    if (!open_) return;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

void SdlMixer::update() {
    if (!open_) return;
    bool speaking = false;
    for (int ch = 0; ch < kChannels; ++ch) speaking = speaking || (voices_[size_t(ch)].speech && Mix_Playing(ch));
    // Volumes change only when speech starts or ends; a loop started in between is ducked by
    // play().
    if (speaking == ducked_) return;
    ducked_ = speaking;
    for (int ch = 0; ch < kChannels; ++ch)
        if (voices_[size_t(ch)].loop) applyVolume(ch);
}

void SdlMixer::forgetSilentClips() {
    if (!open_) return;
    // Mix_FreeChunk halts a channel still playing the chunk, so chunks in use are gathered first.
    // A paused channel counts as playing.
    std::unordered_set<const Mix_Chunk*> playing;
    for (int ch = 0; ch < kChannels; ++ch)
        if (Mix_Playing(ch)) playing.insert(Mix_GetChunk(ch));
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        // A clip that failed stays known as failed (nullptr): it is not tried again.
        if (it->second && !playing.count(it->second)) {
            Mix_FreeChunk(it->second);
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
}

int SdlMixer::clipsHeld() const {
    return int(std::count_if(chunks_.begin(), chunks_.end(), [](const auto& c) { return c.second != nullptr; }));
}

} // namespace pc
