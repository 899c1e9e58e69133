#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/Assets.h"
#include "support/LogCapture.h"
#include "support/RecordingMixer.h"
#include "support/TestEngine.h"

namespace pc {
namespace {

using test::RecordingMixer;

// Two cheers, each a greeting (1 s) and a task line (3 s, its lead-in included) started in
// the same frame, with an effect (a pop) between them.
class VoiceTurnsTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        Log::setMinimumLevel(LogLevel::Debug);
        if (GetParam()) t.engine->audio().setMixer(&mixer);
        for (auto* s : {&greet1, &task1, &greet2, &task2, &pop}) *s = &t.spawn("src").add<AudioSource>();
        greet1->clip = AudioClip(&g1), task1->clip = AudioClip(&t1), greet2->clip = AudioClip(&g2), task2->clip = AudioClip(&t2);
        pop->clip = AudioClip(&popInfo);
        t.awaken();
    }
    void TearDown() override {
        t.engine->audio().setMixer(nullptr);
        Log::setMinimumLevel(LogLevel::Info);
    }
    void cheer(AudioSource* greet, AudioSource* task) {
        greet->play();
        task->play();
    }
    AssetInfo g1{"audio/en/greet1.wav", "", 0, 0, 1.0f, {}, true}, t1{"audio/en/task1.wav", "", 0, 0, 3.0f, {}, true};
    AssetInfo g2{"audio/en/greet2.wav", "", 0, 0, 1.0f, {}, true}, t2{"audio/en/task2.wav", "", 0, 0, 3.0f, {}, true};
    AssetInfo popInfo{"audio/pop.wav", "", 0, 0, 0.5f};
    test::LogCapture log;
    test::TestEngine t;
    RecordingMixer mixer;
    AudioSource *greet1{}, *task1{}, *greet2{}, *task2{}, *pop{};
};

TEST_P(VoiceTurnsTest, ANewCheerCutsShortTheLineStillSpeakingAndItsOwnPairPlaysTogether) {
    cheer(greet1, task1);
    EXPECT_TRUE(greet1->isPlaying());
    EXPECT_TRUE(task1->isPlaying()) << "a greeting and its task line start together";
    t.seconds(1.5f);   // the greeting is over, the task line speaks
    pop->play();       // an effect is no voice: it cuts nothing
    EXPECT_TRUE(task1->isPlaying());
    cheer(greet2, task2);
    EXPECT_FALSE(task1->isPlaying()) << "the older task line is cut short";
    EXPECT_TRUE(greet2->isPlaying());
    EXPECT_TRUE(task2->isPlaying());
    EXPECT_EQ(log.count(LogLevel::Debug, "voice audio/en/task1.wav stopped at"), 1);
    EXPECT_EQ(log.count(LogLevel::Debug, "voice audio/en/greet1.wav stopped"), 0) << "a line said to its end is not stopped";
    EXPECT_EQ(log.count(LogLevel::Debug, "voice audio/en/greet2.wav started at"), 1);
    EXPECT_EQ(log.count(LogLevel::Debug, " started at "), 4);
    if (GetParam()) {
        EXPECT_EQ(mixer.stopped, std::set<int>{1}) << "task1's voice is halted on the device, nothing else";
    }
}

// A cheer's lines outlive their scene (they play to their end over the loading screen), and
// still give way to the next scene's first cheer.
TEST_P(VoiceTurnsTest, ALineWhoseSceneWentAwayStillGivesWay) {
    cheer(greet1, task1);
    t.seconds(1.5f);
    t.world().destroy(task1->object());
    t.frames(1);
    cheer(greet2, task2);
    EXPECT_EQ(log.count(LogLevel::Debug, "voice audio/en/task1.wav stopped at"), 1);
    if (GetParam()) {
        EXPECT_EQ(mixer.stopped.count(1), 1u);
    }
}

TEST_P(VoiceTurnsTest, ALineThatHasEndedIsNotStoppedAgain) {
    cheer(greet1, task1);
    t.seconds(3.5f);
    cheer(greet2, task2);
    task1->stop();
    EXPECT_EQ(log.count(LogLevel::Debug, " stopped at "), 0);
    greet2->stop();   // a source stopped by the game ends its line early
    EXPECT_EQ(log.count(LogLevel::Debug, "voice audio/en/greet2.wav stopped at"), 1);
    EXPECT_TRUE(task2->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Devices, VoiceTurnsTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "WithAMixer" : "Headless"); });

} // namespace
} // namespace pc
