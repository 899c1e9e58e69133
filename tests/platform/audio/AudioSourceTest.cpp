/*
 * Runs AudioSource inside a test engine and checks what reaches the audio layer through a
 * RecordingMixer, which stands in for a sound device. One parameterised test starts a clip, ends
 * its source in one of three ways and looks at which voices the mixer was told to stop. The other
 * compares the engine's own count of starts by clip path with and without a mixer attached.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/Assets.h"
#include "support/RecordingMixer.h"
#include "support/TestEngine.h"

namespace pc {
namespace {

using test::RecordingMixer;

enum class End { Disable, DestroyObject, UnloadScene };
struct Case {
    const char* name;
    bool loop;
    End end;
    // Whether the mixer must have been told to stop the voice by the end of the test.
    bool stops;
};
// Printed in words in the test list.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SoundEnd : public ::testing::TestWithParam<Case> {};

// A clip played once outlives its scene (a cheer over the loading screen); a loop goes with
// its object; switching a source off always silences it.
TEST_P(SoundEnd, OnlyLoopsAndSwitchedOffSourcesAreStopped) {
    test::TestEngine t;
    RecordingMixer mixer;
    t.engine->audio().setMixer(&mixer);
    AssetInfo info{"audio/cheer.wav", "", 0, 0, 3.0f};
    SceneObject& o = t.spawn("Cheer");
    auto& source = o.add<AudioSource>();
    source.clip = AudioClip(&info);
    source.loop = GetParam().loop;
    t.awaken();
    source.play();
    t.frames(1);
    // After the two destroy cases source and o may be gone, so the check below asks only the
    // mixer.
    switch (GetParam().end) {
    case End::Disable: source.setEnabled(false); break;
    case End::DestroyObject: t.world().destroy(o); break;
    case End::UnloadScene: t.world().destroyScene(1); break;
    }
    t.frames(1);
    // Voices are numbered from 0 in the order they start, so the single play() above is voice 0.
    EXPECT_EQ(mixer.stopped.count(0), GetParam().stops ? 1u : 0u);
    // The mixer is declared after the engine and is destroyed before it, so it is detached here to
    // leave the engine no pointer to a dead object.
    t.engine->audio().setMixer(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ends, SoundEnd,
                         ::testing::Values(Case{"OnceUnloaded", false, End::UnloadScene, false},
                                           Case{"OnceDestroyed", false, End::DestroyObject, false},
                                           Case{"LoopUnloaded", true, End::UnloadScene, true},
                                           Case{"OnceDisabled", false, End::Disable, true},
                                           Case{"LoopDisabled", true, End::Disable, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundStarts, EveryStartCountsByClipWithOrWithoutADevice) {
    for (bool withMixer : {false, true}) {
        test::TestEngine t;
        RecordingMixer mixer;
        if (withMixer) t.engine->audio().setMixer(&mixer);
        AssetInfo music{"audio/music-loop.wav", "", 0, 0, 9.6f}, click{"audio/click.wav", "", 0, 0, 0.06f};
        SceneObject& o = t.spawn("Player");
        auto& source = o.add<AudioSource>();
        source.clip = AudioClip(&music);
        t.awaken();
        source.play();
        source.playOneShot(AudioClip(&click));
        source.playOneShot(AudioClip(&click));
        source.playOneShot(AudioClip());  // no clip: nothing starts
        const std::map<std::string, int> want{{"audio/click.wav", 2}, {"audio/music-loop.wav", 1}};
        EXPECT_EQ(t.engine->audio().starts(), want) << (withMixer ? "with a mixer" : "headless");
        // One play() and two one-shots with a clip take numbers 0 to 2, leaving next at 3; the
        // empty clip takes none. Headless, the mixer was never attached and next stays 0.
        EXPECT_EQ(mixer.next, withMixer ? 3 : 0);
        t.engine->audio().setMixer(nullptr);
    }
}

} // namespace
} // namespace pc
