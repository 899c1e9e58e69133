#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autoplay/Autoplayer.h"
#include "flow/GameManager.h"
#include "flow/bedtime/Goodnight.h"
#include "flow/bedtime/PlayTime.h"
#include "flow/SceneChange.h"
#include "platform/audio/AudioSource.h"

#include "support/GameRun.h"

namespace pc {
namespace {

constexpr int kToday = 20000;

// A launch over the run's data folder on the fixed day (the game reads the day once a process).
void onTheDay(test::GameRun& g) { GameManager::Instance().playTime.setToday(kToday); }

void limitWithPlayed(test::GameRun& g, int minutes, int day, int seconds) {
    g.settings().setInt(PlayTime::kLimit, minutes);
    g.settings().setInt(PlayTime::kDay, day);
    g.settings().setInt(PlayTime::kSeconds, seconds);
    onTheDay(g);
}

// Plays the current scene with the built-in player until the loading screen has led on.
std::vector<int> playToTheNextFinish(test::GameRun& g) {
    Autoplayer player(*g.engine, g.play(), false);
    std::vector<int> visited{g.scene()};
    std::string message;
    while (g.scene() == visited.front() || g.scene() == kLoadingScene) {
        if (player.playScene(0, message) != Autoplayer::Outcome::SceneChanged) {
            ADD_FAILURE() << message;
            break;
        }
        visited.push_back(g.scene());
    }
    return visited;
}

bool shown(test::GameRun& g, const char* name) { return g.engine->world().find(name).object != nullptr; }

TEST(GoodnightTest, TenSecondsBeforeTheLimitTheNextFinishLeadsToGoodnightAndARestartTheSameDayGoesThereAgain) {
    test::GameRun g("goodnight-limit");
    limitWithPlayed(g, 10, kToday, 9 * 60 + 50);
    g.start(2);
    EXPECT_EQ(playToTheNextFinish(g), (std::vector<int>{2, 14, kGoodnightScene}));
    EXPECT_GE(g.settings().getInt(PlayTime::kSeconds), 600);   // the bath's play is stored
    EXPECT_EQ(g.settings().getInt(PlayTime::kDay), kToday);
    EXPECT_EQ(g.settings().getInt("Button2"), 1);              // a finished bath still unlocks the spa

    struct Restart { const char* how; int startIn; };
    for (const Restart r : {Restart{"a finished bath", 2}, Restart{"the menu's play button", 0}}) {
        SCOPED_TRACE(r.how);
        g.restart();
        onTheDay(g);
        g.start(r.startIn);
        if (r.startIn == 0) ASSERT_EQ(g.play().tap("PlayBtn"), "");
        else EXPECT_EQ(playToTheNextFinish(g), (std::vector<int>{2, 14, kGoodnightScene}));
        ASSERT_EQ(g.play().until("Puppy", 10), "");
        EXPECT_EQ(g.scene(), kGoodnightScene);
    }
}

TEST(GoodnightTest, ANewDayGivesAFreshPeriod) {
    test::GameRun g("goodnight-new-day");
    limitWithPlayed(g, 10, kToday - 1, 5000);
    g.start(2);
    EXPECT_EQ(playToTheNextFinish(g), (std::vector<int>{2, 14, kSelectionScene}));
    EXPECT_EQ(g.settings().getInt(PlayTime::kDay), kToday);
    EXPECT_LT(g.settings().getInt(PlayTime::kSeconds), 600);
}

// From the menu with the time up: the puppy sleeps to a lullaby instead of the music, nothing
// counts, a tap is a snore, the back key asks to leave, and the gear's hold opens the corner,
// where more time leads on to the selection screen with the music back.
TEST(GoodnightTest, TheGoodnightSceneSleepsCountsNothingAndAParentCanGiveMoreTimeThroughTheGear) {
    test::GameRun g("goodnight-corner");
    limitWithPlayed(g, 10, kToday, 600);
    g.start(0);
    ASSERT_EQ(g.play().tap("PlayBtn"), "");
    ASSERT_EQ(g.play().until("Puppy", 10), "");
    ASSERT_EQ(g.scene(), kGoodnightScene);
    g.seconds(0.1f);
    auto& music = g.object("BgSound").get<AudioSource>();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_TRUE(g.object("Lullaby").get<AudioSource>().isPlaying());
    auto& night = g.object("Puppy").get<Goodnight>();
    g.seconds(3);
    EXPECT_TRUE(night.asleep());
    EXPECT_TRUE(shown(g, "Dreams"));

    g.seconds(60);
    EXPECT_EQ(g.settings().getInt(PlayTime::kSeconds), 600);   // sleeping is no play
    EXPECT_FALSE(g.object("Lullaby").get<AudioSource>().isPlaying());   // faded out

    ASSERT_EQ(g.play().tap("Puppy"), "");
    g.seconds(0.2f);
    EXPECT_EQ(g.object("Puppy").get<AudioSource>().playCount(), 1);   // a soft snore
    EXPECT_EQ(g.scene(), kGoodnightScene);

    ASSERT_EQ(g.play().holdBack(0.5f), "");
    g.seconds(0.2f);
    EXPECT_TRUE(shown(g, "ExitPanel"));
    ASSERT_EQ(g.play().tap("ExitNoBtn"), "");
    g.seconds(0.2f);
    EXPECT_FALSE(shown(g, "ExitPanel"));

    ASSERT_EQ(g.play().tap("ParentsButton"), "");   // a child's tap opens nothing
    g.seconds(0.2f);
    EXPECT_FALSE(shown(g, "ParentsCorner"));
    ASSERT_EQ(g.play().press("ParentsButton"), "");
    g.seconds(3.1f);
    ASSERT_EQ(g.play().release(), "");
    g.seconds(0.1f);
    ASSERT_TRUE(shown(g, "ParentsCorner"));
    for (const char* name : {"CornerPageTurn", "PlayTime-20", "ParentsClose"}) {
        ASSERT_EQ(g.play().tap(name), "") << name;
        g.seconds(0.1f);
    }
    EXPECT_EQ(g.settings().getInt(PlayTime::kLimit), 20);
    ASSERT_EQ(g.play().until("Button1", 10), "");
    EXPECT_EQ(g.scene(), kSelectionScene);
    EXPECT_TRUE(g.object("BgSound").get<AudioSource>().isPlaying());
}

// Closing the corner without more time leaves the puppy asleep.
TEST(GoodnightTest, ClosingTheCornerWithoutMoreTimeKeepsThePuppyAsleep) {
    test::GameRun g("goodnight-no-more");
    limitWithPlayed(g, 10, kToday, 700);
    g.start(kGoodnightScene);
    ASSERT_EQ(g.play().press("ParentsButton"), "");
    g.seconds(3.1f);
    ASSERT_EQ(g.play().release(), "");
    for (const char* name : {"CornerPageTurn", "PlayTime-10", "ParentsClose"}) {
        ASSERT_EQ(g.play().tap(name), "") << name;
        g.seconds(0.1f);
    }
    g.seconds(5);
    EXPECT_EQ(g.scene(), kGoodnightScene);
}

// Play counts in any scene while a limit is set, but not while the corner is open.
TEST(GoodnightTest, PlayIsStoredOnceAMinuteAndTheCornerIsNotPlay) {
    test::GameRun g("goodnight-count");
    limitWithPlayed(g, 30, kToday, 0);
    g.start(0);
    g.seconds(61);
    const int stored = g.settings().getInt(PlayTime::kSeconds);
    EXPECT_GE(stored, 60);
    EXPECT_LE(stored, 62);
    ASSERT_EQ(g.play().press("ParentsButton"), "");
    g.seconds(3.1f);
    ASSERT_EQ(g.play().release(), "");
    g.seconds(120);
    ASSERT_TRUE(shown(g, "ParentsCorner"));
    EXPECT_LE(GameManager::Instance().playTime.playedToday(g.settings()), 65);
}

} // namespace
} // namespace pc
