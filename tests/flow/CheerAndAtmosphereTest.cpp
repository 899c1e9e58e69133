/*
 * Covers the cheer that runs through numbered variants of sound and particle burst, the music
 * object that outlives its scene, and two blink scripts. The cheer and music tests mostly load
 * small scene files through a fixture, while the others spawn their objects by hand. The number of
 * the next cheer and the record of those played are kept per process and not per scene, so the
 * tests compare them across loads and after a reset.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "flow/BgSoundController.h"
#include "flow/BlinkEffect.h"
#include "flow/BlinkEffect1.h"
#include "flow/GameManager.h"
#include "flow/sounding.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/Assets.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestEngine.h"

namespace pc {
namespace {

// Taken from the path of this source file, so the scenes are found whatever the working directory
// is, as long as the compiler records a usable path.
const std::string kScenes = (std::filesystem::path(__FILE__).parent_path() / "scenes").string();

// An engine that loads scene files with the game's content (prefabs, clips, art).
class FlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.engine->assets().setRoot(PUPPY_SOURCE_CONTENT);
        t.engine->loader().setScenesFolder(std::string(PUPPY_SOURCE_CONTENT) + "/scenes");
    }
    void load(const std::string& file) {
        // The load is only requested here. Applying it at once, and running one frame after it,
        // lets a test look up the new scene's objects on its next line.
        t.engine->scenes().loadFile(kScenes + "/" + file);
        ASSERT_TRUE(t.engine->scenes().applyPending()) << file;
        t.frames(1);
    }
    void cheer() {
        // Looked up again on every call, because a scene load replaces the object and a kept
        // reference would dangle.
        sounding& s = t.world().find("particless")->get<sounding>();
        t.engine->invoke(s, "all_sound", [&] { s.all_sound(); });
        t.frames(1);
    }
    int plays(const std::string& name) { return t.world().find(name)->get<AudioSource>().playCount(); }
    test::TestEngine t;
};

// Three cheers in the first scene use up variants 1 to 3, so the two in the second scene must be 4
// and 5. Starting again at 1 would show up in the record and in the play counts.
TEST_F(FlowTest, CheerVariantsContinueAcrossScenes) {
    load("cheer-a.json");
    for (int i = 0; i < 3; ++i) cheer();
    EXPECT_EQ(plays("greet3"), 1);
    EXPECT_EQ(plays("task3"), 1);
    EXPECT_EQ(plays("greet4"), 0);
    load("cheer-b.json");
    for (int i = 0; i < 2; ++i) cheer();
    EXPECT_EQ(sounding::played(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(GameManager::Instance().snd, 5);
    for (int n : {4, 5}) {
        const std::string v = std::to_string(n);
        EXPECT_EQ(plays("greet" + v), 1);
        EXPECT_EQ(plays("task" + v), 1);
        EXPECT_EQ(t.world().find("pr" + v)->get<ParticleSystem>().playCount(), 1);
    }
    EXPECT_EQ(plays("greet1"), 0);  // a fresh scene: variant 1 was the other scene's
}

TEST_F(FlowTest, TheEleventhCheerIsVariantOneAgainAndTheRecordRestartsWithTheProcess) {
    load("cheer-a.json");
    // There are ten variants, so cheer 11 wraps round to 1: greet1 has then played twice and
    // greet10 once.
    for (int i = 0; i < 11; ++i) cheer();
    EXPECT_EQ(sounding::played().back(), 1);
    EXPECT_EQ(plays("greet1"), 2);
    EXPECT_EQ(plays("greet10"), 1);
    // Plays the part of a process restart: the record is empty and the counter is back at 0,
    // though the engine and its scene are still there.
    ClassState::resetAll();
    EXPECT_TRUE(sounding::played().empty());
    EXPECT_EQ(GameManager::Instance().snd, 0);
}

TEST_F(FlowTest, TheTenBurstsAreDistinct) {
    load("cheer-a.json");
    std::vector<std::string> seen;
    for (int n = 1; n <= 10; ++n) {
        const auto& p = t.world().find("pr" + std::to_string(n))->get<ParticleSystem>();
        // Joins the visible settings of a burst into one text, so two bursts count as equal only
        // if their texts match in full.
        const std::string key = p.sprite.path() + "|" + std::to_string(p.burst) + "|" + std::to_string(p.speed) + "|" +
                                std::to_string(p.direction) + "|" + std::to_string(p.startColor.r) + std::to_string(p.startColor.g);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), key), 0) << "pr" << n;
        seen.push_back(key);
        EXPECT_GT(p.burst, 0);
        EXPECT_FALSE(p.loop);
    }
}

TEST(Cheer, AMissingVariantIsSilentAndTheNextCheerTakesTheNextVariant) {
    test::TestEngine t;
    SceneObject& cheer = t.spawn("particless");
    sounding& s = cheer.add<sounding>();
    AssetInfo clip{"audio/x.wav", "", 0, 0, 1.0f};
    for (int n = 1; n <= 4; ++n) {
        const std::string v = std::to_string(n);
        // Variant 3 gets its task sound and its burst but no greeting, so one part out of three is
        // missing.
        if (n != 3) t.spawn("greet" + v).add<AudioSource>().clip = AudioClip(&clip);
        t.spawn("task" + v).add<AudioSource>().clip = AudioClip(&clip);
        t.spawn("pr" + v).add<ParticleSystem>();
    }
    t.awaken();
    for (int i = 0; i < 4; ++i) t.engine->invoke(s, "all_sound", [&] { s.all_sound(); });
    EXPECT_EQ(sounding::played(), (std::vector<int>{1, 2, 3, 4}));
    // The incomplete variant plays none of its parts, even those that exist. It still takes its
    // turn in the record, and the miss is counted once.
    EXPECT_EQ(t.world().find("task3")->get<AudioSource>().playCount(), 0);
    EXPECT_EQ(t.world().find("pr3")->get<ParticleSystem>().playCount(), 0);
    EXPECT_EQ(t.world().find("greet4")->get<AudioSource>().playCount(), 1);
    EXPECT_EQ(t.world().find("task4")->get<AudioSource>().playCount(), 1);
    EXPECT_EQ(t.engine->missingCount(), 1u);
}

TEST_F(FlowTest, MusicObjectIsKeptOnceAndNeverRestartsWhenItsSceneComesBack) {
    load("music.json");
    // Kept as a pointer, because the test must show that the very same object survives the later
    // loads, not just one with the same name.
    SceneObject* first = t.world().find("Music").object;
    ASSERT_NE(first, nullptr);
    AudioSource& music = first->get<AudioSource>();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(BgSoundController::Instance(), &first->get<BgSoundController>());
    load("music.json");
    load("cheer-b.json");
    load("music.json");
    int count = 0;
    // A duplicate that is already being destroyed may still be in the list, so it is left out of
    // the count.
    for (auto& o : t.world().objects()) count += (o->name() == "Music" && !o->destroying()) ? 1 : 0;
    EXPECT_EQ(count, 1);
    EXPECT_EQ(t.world().find("Music").object, first);
    EXPECT_EQ(music.playCount(), 1);
    EXPECT_TRUE(music.isPlaying());
    int others = 0;  // the rest of the scene is not kept: only the last load's copy is there
    for (auto& o : t.world().objects()) others += (o->name() == "Other" && !o->destroying()) ? 1 : 0;
    EXPECT_EQ(others, 1);
}

// Both blink scripts: their colour is white, either clear or opaque, and flips after waits
// of 0..1 s for as long as the object lives.
template <class T>
struct BlinkCase;
// Names the renderer each script tints, so that one typed test can build the right object for
// both.
template <>
struct BlinkCase<BlinkEffect1> {
    using Renderer = SpriteRenderer;
};
template <>
struct BlinkCase<BlinkEffect> {
    using Renderer = SpriteMeshRenderer;
};

template <class T>
class Blink : public ::testing::Test {};
using Blinks = ::testing::Types<BlinkEffect1, BlinkEffect>;
TYPED_TEST_SUITE(Blink, Blinks);

TYPED_TEST(Blink, AlternatesClearAndOpaqueWhiteAfterRandomWaitsUpToOneSecond) {
    test::TestEngine t;
    SceneObject& hint = t.spawn("Hint");
    auto& r = hint.add<typename BlinkCase<TypeParam>::Renderer>();
    // A tint that is neither white nor clear, so the check after the first frame can only pass if
    // the script has written the colour itself.
    r.color = {0.2f, 0.4f, 0.9f, 1};
    TypeParam& blink = hint.add<TypeParam>();
    t.awaken();
    t.frames(1);
    EXPECT_EQ(r.color, Color(1, 1, 1, 0));  // the authored tint is gone at once
    int flips = 0, framesSinceFlip = 0, longest = 0;
    float last = r.color.a;
    // 1200 frames are 20 seconds at 60 frames a second. Waits averaging half a second give about
    // 40 flips, so the bound of 20 below leaves wide room for chance.
    for (int f = 0; f < 60 * 20; ++f) {
        t.frames(1);
        EXPECT_TRUE(r.color == Color(1, 1, 1, 0) || r.color == Color(1, 1, 1, 1));
        EXPECT_GE(blink.waitInProgress(), 0.0f);
        EXPECT_LE(blink.waitInProgress(), 1.0f);
        ++framesSinceFlip;
        if (r.color.a != last) {
            ++flips;
            longest = std::max(longest, framesSinceFlip);
            framesSinceFlip = 0;
            last = r.color.a;
        }
    }
    EXPECT_GT(flips, 20);        // about one flip every half second
    EXPECT_LE(longest, 61);      // no wait above one second (plus the frame it lands in)
    hint.setActive(false);       // the sequence ends with the object
    // Two seconds is longer than the longest wait, so a sequence that was still sleeping would
    // have had time to wake up.
    t.frames(120);
    EXPECT_EQ(t.engine->scheduler().runningSequences(), 0u);
}

} // namespace
} // namespace pc
