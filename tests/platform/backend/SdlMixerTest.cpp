#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/backend/sdl/SdlMixer.h"
#include "platform/app/Language.h"
#include "platform/data/Assets.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "support/TestEngine.h"

namespace pc {
namespace {

// The error text is dropped; a caller learns of a failed lookup from the result alone.
const AssetInfo* clip(test::TestEngine& t, const std::string& path) {
    std::string error;
    return t.engine->assets().clip(path, error);
}

// The dummy audio driver plays in real time without a sound card (set over the environment's).
class SdlMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        t.engine->assets().setRoot(PUPPY_SOURCE_CONTENT);
    }
    // The hint belongs to the whole process, so it is reset to keep the forced driver from
    // reaching tests that run later.
    void TearDown() override { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }
    test::TestEngine t;
};

TEST_F(SdlMixerTest, VoicesPlayStopAndLoopOnTheirOwnChannels) {
    SdlMixer mixer;
    std::string error;
    ASSERT_TRUE(mixer.open(error)) << error;
    const AudioClip music(clip(t, "audio/music-loop.wav")), click(clip(t, "audio/click.wav"));
    // A missing clip would make the later channel checks meaningless, so the test stops here.
    ASSERT_TRUE(music && click);
    const int loop = mixer.play(music, true, 1);
    ASSERT_GE(loop, 0);
    const int channel = loop % SdlMixer::kChannels;
    EXPECT_TRUE(Mix_Playing(channel));
    // Every other channel can take a clip at the same time: no cheer is dropped.
    std::vector<int> voices;
    // Starts at 1 because the music already holds one of the kChannels channels.
    for (int i = 1; i < SdlMixer::kChannels; ++i) voices.push_back(mixer.play(click, false, 0.5f));
    for (int v : voices) EXPECT_GE(v, 0);
    // Channel -1 asks SDL_mixer for the number of channels playing.
    EXPECT_EQ(Mix_Playing(-1), SdlMixer::kChannels);
    // A volume of -1 reads without changing. Gain 0.5 of SDL's maximum 128 is 64.
    EXPECT_EQ(Mix_Volume(voices[0] % SdlMixer::kChannels, -1), MIX_MAX_VOLUME / 2);

    mixer.stop(loop);
    EXPECT_FALSE(Mix_Playing(channel));
    // The channel plays something else now; the old handle no longer reaches it.
    const int next = mixer.play(click, false, 1);
    // Both handles now share a remainder, so they lead to the same channel and differ just in the
    // handle's full value. Stopping by remainder alone would cut off the new sound.
    ASSERT_EQ(next % SdlMixer::kChannels, channel);
    mixer.stop(loop);
    EXPECT_TRUE(Mix_Playing(channel));
}

// At a scene change the clips no channel plays are let go; a playing one (the music) stays, and
// a clip let go plays again, decoded anew.
TEST_F(SdlMixerTest, ClipsNoChannelPlaysAreLetGoAndPlayAgainWhenAskedFor) {
    SdlMixer mixer;
    std::string error;
    ASSERT_TRUE(mixer.open(error)) << error;
    const AudioClip music(clip(t, "audio/music-loop.wav")), click(clip(t, "audio/click.wav"));
    ASSERT_TRUE(music && click);
    ASSERT_GE(mixer.play(music, true, 1), 0);
    const int voice = mixer.play(click, false, 1);
    ASSERT_GE(voice, 0);
    mixer.forgetSilentClips();
    EXPECT_EQ(mixer.clipsHeld(), 2) << "both are playing";
    mixer.stop(voice);
    mixer.forgetSilentClips();
    EXPECT_EQ(mixer.clipsHeld(), 1) << "the click is done with; the music plays on";
    EXPECT_NE(Mix_Playing(-1), 0);
    const int again = mixer.play(click, false, 1);
    ASSERT_GE(again, 0);
    EXPECT_TRUE(Mix_Playing(again % SdlMixer::kChannels));
    EXPECT_EQ(mixer.clipsHeld(), 2);
}

TEST_F(SdlMixerTest, MusicIsDuckedWhileAVoiceLinePlays) {
    SdlMixer mixer;
    std::string error;
    ASSERT_TRUE(mixer.open(error)) << error;
    const int music = mixer.play(AudioClip(clip(t, "audio/music-loop.wav")), true, 0.8f);
    const int ch = music % SdlMixer::kChannels;
    mixer.update();
    EXPECT_EQ(Mix_Volume(ch, -1), int(0.8f * MIX_MAX_VOLUME + 0.5f));
    mixer.play(AudioClip(clip(t, "audio/click.wav")), false, 1);   // an effect: no ducking
    mixer.update();
    EXPECT_EQ(Mix_Volume(ch, -1), int(0.8f * MIX_MAX_VOLUME + 0.5f));
    const int voice = mixer.play(AudioClip(clip(t, "audio/en/greet1.wav")), false, 1);
    mixer.update();
    EXPECT_EQ(Mix_Volume(ch, -1), int(0.8f * SdlMixer::kDuckedMusic * MIX_MAX_VOLUME + 0.5f));
    mixer.stop(voice);
    mixer.update();
    EXPECT_EQ(Mix_Volume(ch, -1), int(0.8f * MIX_MAX_VOLUME + 0.5f));
    // The shortest voice line ("Hourra !", under the length that marks a one-shot as speech).
    const AudioClip shortest = AudioClip(clip(t, "audio/{lang}/greet10.wav")).in(*languageOfCode("fr"));
    ASSERT_LT(shortest.length(), SdlMixer::kVoiceMinSeconds);
    mixer.play(shortest, false, 1);
    mixer.update();
    EXPECT_EQ(Mix_Volume(ch, -1), int(0.8f * SdlMixer::kDuckedMusic * MIX_MAX_VOLUME + 0.5f));
}

// A fade reaches the sound that is playing, through its source, and never a later sound on the
// same channel; a silenced kind stays silent while it fades.
TEST_F(SdlMixerTest, ASourcesVolumeFadesItsPlayingSoundOnly) {
    SdlMixer mixer;
    std::string error;
    ASSERT_TRUE(mixer.open(error)) << error;
    t.engine->audio().setMixer(&mixer);
    SceneObject& o = t.spawn("Lullaby");
    auto& source = o.add<AudioSource>();
    source.clip = AudioClip(clip(t, "audio/lullaby.wav"));
    source.loop = true;
    t.awaken();
    source.play();
    ASSERT_EQ(Mix_Playing(-1), 1);
    int ch = 0;
    while (!Mix_Playing(ch)) ++ch;
    source.setVolume(0.25f);
    EXPECT_EQ(Mix_Volume(ch, -1), int(0.25f * MIX_MAX_VOLUME + 0.5f));
    t.engine->audio().setSilenced(SoundKind::Music, true);
    source.setVolume(0.5f);
    EXPECT_EQ(Mix_Volume(ch, -1), 0);
    t.engine->audio().setSilenced(SoundKind::Music, false);
    EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME / 2);

    source.stop();
    const int other = mixer.play(AudioClip(clip(t, "audio/click.wav")), false, 1);
    ASSERT_EQ(other % SdlMixer::kChannels, ch);
    source.setVolume(0.1f);   // stopped: the click on its old channel keeps its own volume
    EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME);
    t.engine->audio().setMixer(nullptr);
}

// The shower's water and the dryer are louder than a voice line: they give way to it too,
// while a one-shot effect keeps its volume.
TEST_F(SdlMixerTest, EveryLoopIsDuckedWhileAVoiceLinePlays) {
    SdlMixer mixer;
    std::string error;
    ASSERT_TRUE(mixer.open(error)) << error;
    const int water = mixer.play(AudioClip(clip(t, "audio/water-loop.wav")), true, 1) % SdlMixer::kChannels;
    const int dryer = mixer.play(AudioClip(clip(t, "audio/dryer-loop.wav")), true, 0.6f) % SdlMixer::kChannels;
    const int pop = mixer.play(AudioClip(clip(t, "audio/pop.wav")), false, 1) % SdlMixer::kChannels;
    const int voice = mixer.play(AudioClip(clip(t, "audio/en/greet1.wav")), false, 1);
    mixer.update();
    EXPECT_EQ(Mix_Volume(water, -1), int(SdlMixer::kDuckedMusic * MIX_MAX_VOLUME + 0.5f));
    EXPECT_EQ(Mix_Volume(dryer, -1), int(0.6f * SdlMixer::kDuckedMusic * MIX_MAX_VOLUME + 0.5f));
    EXPECT_EQ(Mix_Volume(pop, -1), MIX_MAX_VOLUME);
    mixer.stop(voice);
    mixer.update();
    EXPECT_EQ(Mix_Volume(water, -1), MIX_MAX_VOLUME);
    EXPECT_EQ(Mix_Volume(dryer, -1), int(0.6f * MIX_MAX_VOLUME + 0.5f));
}

TEST_F(SdlMixerTest, SilencingOneKindQuietensItsPlayingVoicesOnlyAndTheEngineKeepsTheSwitch) {
    SdlMixer mixer;
    std::string error;
    ASSERT_TRUE(mixer.open(error)) << error;
    t.engine->audio().setSilenced(SoundKind::Music, true);   // switched off before the mixer opened
    t.engine->audio().setMixer(&mixer);
    const int music = mixer.play(AudioClip(clip(t, "audio/music-loop.wav")), true, 1) % SdlMixer::kChannels;
    const int click = mixer.play(AudioClip(clip(t, "audio/click.wav")), false, 1) % SdlMixer::kChannels;
    EXPECT_EQ(Mix_Volume(music, -1), 0);
    EXPECT_TRUE(Mix_Playing(music));   // plays on silently, keeping its place
    EXPECT_EQ(Mix_Volume(click, -1), MIX_MAX_VOLUME);
    t.engine->audio().setSilenced(SoundKind::Effects, true);
    EXPECT_EQ(Mix_Volume(click, -1), 0);
    t.engine->audio().setSilenced(SoundKind::Music, false);
    EXPECT_EQ(Mix_Volume(music, -1), MIX_MAX_VOLUME);
    mixer.update();   // ducking does not bring a silenced kind back
    EXPECT_EQ(Mix_Volume(click, -1), 0);
    t.engine->audio().setMixer(nullptr);
}

TEST_F(SdlMixerTest, WithoutASoundDeviceTheMixerRefusesToOpenAndPlaysNothing) {
    // Replaces the dummy driver chosen in SetUp with a name SDL does not know, which makes opening
    // the device fail.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    SdlMixer mixer;
    std::string error;
    EXPECT_FALSE(mixer.open(error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(mixer.play(AudioClip(clip(t, "audio/click.wav")), false, 1), -1);
    // With no device open these calls must simply return; reaching the end of the test is the
    // check.
    mixer.stop(0);
    mixer.setMuted(true);
    mixer.setPaused(true);
    mixer.update();
}

// A mixer that writes down what it is asked to play.
class RecordingMixer : public AudioMixer {
public:
    std::vector<std::string> played;
    int play(const AudioClip& c, bool, float) override {
        played.push_back(c.path());
        // Handles count up from 1, so each play gets a different one and none looks like the
        // failure value -1.
        return int(played.size());
    }
    void stop(int) override {}
    void setMuted(bool) override {}
    void setSilenced(SoundKind, bool) override {}
};

TEST_F(SdlMixerTest, AButtonPlaysItsClickSoundWhenClickedAndOnlyThen) {
    RecordingMixer mixer;
    t.engine->audio().setMixer(&mixer);
    SceneObject& canvas = t.spawn("Canvas");
    canvas.add<Canvas>();
    SceneObject& b = t.spawn("Btn", &canvas);
    b.add<RectTransform>().size = {300, 300};
    b.add<Image>();
    Button& button = b.add<Button>();
    button.clickSound = AudioClip(clip(t, "audio/click.wav"));
    SceneObject& silent = t.spawn("Silent", &canvas);
    silent.transform().setLocalPosition({600, 0, 0});
    silent.add<RectTransform>().size = {200, 200};
    silent.add<Image>();
    silent.add<Button>();
    t.awaken();
    auto tap = [&](Vec2 at, Vec2 releaseAt) {
        t.engine->input().mouseDown(at);
        t.frames(1);
        t.engine->input().mouseUp(releaseAt);
        t.frames(1);
    };
    tap({960, 640}, {960, 640});
    EXPECT_EQ(mixer.played, std::vector<std::string>{"audio/click.wav"});
    tap({960, 640}, {100, 100});   // released elsewhere: no click
    tap({1360, 640}, {1360, 640});   // a button without a sound
    EXPECT_EQ(mixer.played.size(), 1u);
    button.interactable = false;
    tap({960, 640}, {960, 640});
    EXPECT_EQ(mixer.played.size(), 1u);
    t.engine->audio().setMixer(nullptr);
}

TEST_F(SdlMixerTest, EveryVoiceLineDecodesInEveryLanguageToSoundOfItsLength) {
    std::string error;
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    std::vector<std::string> names{"ask-grown-up", "not-yet"};
    for (int i = 1; i <= 10; ++i) names.insert(names.end(), {"greet" + std::to_string(i), "task" + std::to_string(i)});
    for (const std::string& name : names) {
        const AudioClip line(t.engine->assets().clip("audio/{lang}/" + name + ".wav", error));
        ASSERT_TRUE(line) << error;
        for (size_t lang = 0; lang < kLanguageCodes.size(); ++lang) {
            const AudioClip heard = line.in(int(lang));
            SCOPED_TRACE(heard.path());
            ASSERT_NE(heard, line);
            Mix_Chunk* c = Mix_LoadWAV(heard.info()->file.c_str());
            ASSERT_NE(c, nullptr) << Mix_GetError();
            const auto* s = reinterpret_cast<const Sint16*>(c->abuf);
            const size_t n = c->alen / 2;
            double energy = 0;
            for (size_t k = 0; k < n; ++k) energy += double(s[k]) * s[k];
            // The decoder plays the last ADPCM block whole: at most 500 samples of silence past the end.
            EXPECT_NEAR(double(n) / 44100, heard.length(), 500.0 / 16000);
            EXPECT_TRUE(heard.isVoiceLine());
            EXPECT_GT(heard.length(), 0.3f);
            EXPECT_GT(std::sqrt(energy / double(n)), 1000.0) << "a spoken line is heard, not silence";
            Mix_FreeChunk(c);
        }
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The voices of every language are levelled alike: a line's sound (its lead-in of silence left
// out) within 1.5 dB of every other's loudness, and no peak above -1 dBFS. Decoded at the clips'
// own 16 kHz, so no resampling moves a peak.
TEST_F(SdlMixerTest, EveryVoiceLineIsAsLoudAsTheOthersAndUnderItsPeakLimit) {
    std::string error;
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    ASSERT_EQ(Mix_OpenAudio(16000, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    std::vector<std::string> names{"ask-grown-up", "not-yet"};
    for (int i = 1; i <= 10; ++i) names.insert(names.end(), {"greet" + std::to_string(i), "task" + std::to_string(i)});
    std::string softest, loudest;
    double lowRms = 0, highRms = -200;
    for (const std::string& name : names) {
        const AudioClip line(t.engine->assets().clip("audio/{lang}/" + name + ".wav", error));
        ASSERT_TRUE(line) << error;
        for (size_t lang = 0; lang < kLanguageCodes.size(); ++lang) {
            const AudioClip heard = line.in(int(lang));
            Mix_Chunk* c = Mix_LoadWAV(heard.info()->file.c_str());
            ASSERT_NE(c, nullptr) << Mix_GetError();
            const auto* s = reinterpret_cast<const Sint16*>(c->abuf);
            size_t first = 0, last = c->alen / 2;
            while (first < last && s[first] == 0) ++first;
            while (last > first && s[last - 1] == 0) --last;
            double energy = 0;
            int peak = 0;
            for (size_t k = first; k < last; ++k) energy += double(s[k]) * s[k], peak = std::max(peak, std::abs(int(s[k])));
            Mix_FreeChunk(c);
            ASSERT_GT(last, first) << heard.path();
            const double rmsDb = 20 * std::log10(std::sqrt(energy / double(last - first)) / 32768);
            EXPECT_LE(20 * std::log10(peak / 32768.0), -1.0) << heard.path();
            if (softest.empty() || rmsDb < lowRms) lowRms = rmsDb, softest = heard.path();
            if (loudest.empty() || rmsDb > highRms) highRms = rmsDb, loudest = heard.path();
        }
    }
    EXPECT_LE(highRms - lowRms, 1.5) << "softest " << softest << " at " << lowRms << " dBFS, loudest " << loudest << " at " << highRms;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace
} // namespace pc
