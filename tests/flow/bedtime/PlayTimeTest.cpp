/*
 * Checks how play is counted, stored and held against the day's limit by driving PlayTime and a
 * SettingsStore directly, without a running game. Part of the count may still be in PlayTime and
 * not yet in the store, so the tests use playedToday for the running total and the store's keys
 * for what has been written. The last test covers localDayNumber, which depends on the process's
 * time zone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "flow/bedtime/PlayTime.h"
#include "flow/SceneChange.h"
#include "platform/app/SettingsStore.h"

namespace pc {
namespace {

constexpr int kToday = 20000;

// The day is fixed before anything is counted, so the real date plays no part. A limit of 0 leaves
// the key unwritten, like a family that never set one.
struct Counted {
    SettingsStore store;
    PlayTime play;
    explicit Counted(int limit) {
        if (limit) store.setInt(PlayTime::kLimit, limit);
        play.setToday(kToday);
    }
    void seconds(float s) {   // a minute's worth of 60 frames a second
        for (int i = 0; i < int(s * 60 + 0.5f); ++i) play.count(store, 1.0f / 60);
    }
};

TEST(PlayTimeTest, PlayIsStoredWithItsDayAtMostOnceAMinuteAndOnlyWhileALimitIsSet) {
    Counted off(0);
    off.seconds(120);
    off.play.store(off.store);
    EXPECT_TRUE(off.store.values().empty());   // a family without a limit keeps no count
    EXPECT_FALSE(off.play.timeUp(off.store));

    Counted on(10);
    on.seconds(59);
    EXPECT_FALSE(on.store.hasKey(PlayTime::kSeconds));   // not yet a minute
    EXPECT_NEAR(on.play.playedToday(on.store), 59, 0.1);
    // 59 + 1.5 seconds passes the minute, so about 60 is stored. Another 30 seconds stays short of
    // the next minute, which is why the 90 needs the explicit store.
    on.seconds(1.5f);
    EXPECT_EQ(on.store.getInt(PlayTime::kDay), kToday);
    EXPECT_NEAR(on.store.getInt(PlayTime::kSeconds), 60, 1);
    on.seconds(30);
    on.play.store(on.store);   // a finish stores at once
    EXPECT_NEAR(on.store.getInt(PlayTime::kSeconds), 90, 1);
}

TEST(PlayTimeTest, TheCornerAndTheGoodnightSceneCountNothing) {
    Counted c(10);
    c.play.setInCorner(true);
    c.seconds(30);
    c.play.setInCorner(false);
    c.play.setAsleep(true);
    c.seconds(30);
    c.play.setAsleep(false);
    EXPECT_NEAR(c.play.playedToday(c.store), 0, 1e-6);
    // Counting resumes from zero: the 60 seconds spent paused must not be added afterwards.
    c.seconds(2);
    EXPECT_NEAR(c.play.playedToday(c.store), 2, 0.05);
}

TEST(PlayTimeTest, TheTimeIsUpAtTheLimitOfTodayAndANewDayOrALargerLimitGivesMore) {
    struct Case { int limit, storedDay, storedSeconds; bool up; };
    const Case cases[] = {
        {10, kToday, 599, false},
        {10, kToday, 600, true},
        {10, kToday - 1, 5000, false},   // yesterday's play
        {20, kToday, 600, false},        // a parent gave more time
        {30, kToday, 1800, true},
        {0, kToday, 5000, false},        // off
        {15, kToday, 5000, false},       // not a limit the corner offers: off
        {10, kToday, -40, false},        // a damaged count is no play
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.limit) + " min, day " + std::to_string(c.storedDay) + ", " + std::to_string(c.storedSeconds) + " s");
        Counted t(c.limit);
        t.store.setInt(PlayTime::kDay, c.storedDay);
        t.store.setInt(PlayTime::kSeconds, c.storedSeconds);
        // The limit itself counts as up: 10 minutes are 600 seconds, so 600 is up and 599 is not.
        EXPECT_EQ(t.play.timeUp(t.store), c.up);
        EXPECT_EQ(t.play.sceneAfterFinish(t.store, kSelectionScene), c.up ? kGoodnightScene : kSelectionScene);
        EXPECT_EQ(t.play.sceneAfterFinish(t.store, 4), 4);   // the spa hands over to the nail care whatever the time
    }
}

TEST(PlayTimeTest, TheDayIsCountedInLocalTimeFromTheFirstOfJanuary1970) {
    struct Case { const char* zone; std::time_t when; int day; };
    const Case cases[] = {
        {"UTC0", 0, 0},
        {"UTC0", 86399, 0},
        {"UTC0", 86400, 1},
        {"UTC0", 1767225600, 20454},        // 2026-01-01 00:00 UTC
        {"EST5", 1767225600, 20453},        // still 2025-12-31 in New York
        {"JST-9", 1767225600 - 3600, 20454},  // already 2026-01-01 in Tokyo
    };
    const char* before = std::getenv("TZ");
    // Copied at once because setenv may invalidate the pointer from getenv. Afterwards `before` is
    // only tested for null.
    const std::string saved = before ? before : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.when));
        setenv("TZ", c.zone, 1);
        // Makes the C library read TZ again. In these strings the sign is what must be added to
        // reach UTC, so EST5 lies five hours behind and JST-9 nine hours ahead.
        tzset();
        EXPECT_EQ(localDayNumber(c.when), c.day);
    }
    // Puts the zone back for tests that run later in the same process; a variable that was not set
    // is removed, not left empty.
    if (before) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

} // namespace
} // namespace pc
