#pragma once
// The sound device through SDL2_mixer: 32 channels so that no cheer is dropped, clips decoded
// once and kept until the scene changes (forgetSilentClips), loops that repeat sample for sample (the music runs on seamlessly), a volume
// per voice, mute, pause while the window is minimised, and every loop (the music, the shower's
// water, the dryer) ducked while a voice line (a spoken clip) plays over it. When there is no sound card open() fails
// and the game runs without a mixer. Every voice is summed with headroom through a MixBus,
// whose limiter keeps the mix below full scale.
#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/audio/AudioSource.h"
#include "platform/backend/sdl/MixBus.h"

struct Mix_Chunk;

namespace pc {

class SdlMixer : public AudioMixer {
public:
    static constexpr int kChannels = MixBus::kVoices;
    static constexpr float kMusicMinSeconds = 4.0f;   // a loop this long is music
    static constexpr float kVoiceMinSeconds = 0.4f;   // a one-shot this long counts as a voice line too
    static constexpr float kDuckedMusic = 0.5f;
    static constexpr int kBusFrames = 16384;          // the largest device buffer the bus takes

    SdlMixer() = default;
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    bool open(std::string& error);
    bool isOpen() const { return open_; }

    int play(const AudioClip& clip, bool loop, float volume) override;
    void stop(int voice) override;
    void setVolume(int voice, float volume) override;
    void setMuted(bool muted) override;
    void setSilenced(SoundKind kind, bool silenced) override;
    void setPaused(bool paused);
    // Once a frame: ducks every loop while a voice line plays.
    void update();
    // Frees the decoded clips no channel is playing (decoded at the device's rate a voice line
    // is megabytes): at a scene change, when the clips of the scene before are done with. A clip
    // played again is decoded again from its file.
    void forgetSilentClips();
    // Decoded clips held (for tests).
    int clipsHeld() const;

private:
    struct Voice {
        unsigned generation = 0;
        float volume = 1;
        bool loop = false, music = false, speech = false;
    };
    Mix_Chunk* chunk(const AssetInfo* clip);
    void applyVolume(int channel);
    // The audio callback's side: each voice's samples go into the bus, the bus into the buffer.
    static void intoBus(int channel, void* stream, int bytes, void* self);
    static void outOfBus(void* self, unsigned char* stream, int bytes);

    bool open_ = false;
    bool ducked_ = false;
    bool musicSilenced_ = false, effectsSilenced_ = false;
    std::array<Voice, kChannels> voices_{};
    std::unordered_map<const AssetInfo*, Mix_Chunk*> chunks_;
    std::unique_ptr<MixBus> bus_;                        // none if the device is not 16-bit
    std::array<std::atomic<float>, kChannels> gains_{};  // each channel's volume, for the bus
    std::atomic<float> master_{1.0f};
};

} // namespace pc
