#pragma once
// The play time a parent allows a day ("ParentsPlayTime": 0 off, the default, or 10, 20 or 30
// minutes). Only game time counts, and only while a limit is set: frames under a full-screen
// ad, a minimised window, the parents' corner and the goodnight scene count nothing. What was
// played is stored with its day ("PlayedDay": days since 1970-01-01 in local time,
// "PlayedSeconds") at each finish and at most once a minute between, so a restart does not
// give a fresh period and the next day does. The day is read once a process: one that changes
// while the game runs counts from the next start.
#include <array>
#include <ctime>
#include <optional>

namespace pc {

class SettingsStore;

class PlayTime {
public:
    static constexpr const char* kLimit = "ParentsPlayTime";
    static constexpr const char* kDay = "PlayedDay";
    static constexpr const char* kSeconds = "PlayedSeconds";
    static constexpr std::array<int, 4> kLimits{0, 10, 20, 30};   // the corner's choices, in its order
    static constexpr float kStoreEvery = 60;                       // seconds of play between two stores

    static bool validLimit(int minutes);
    // The stored limit in minutes; 0 (off) when absent or not one of kLimits.
    static int limitMinutes(const SettingsStore& s);

    // The day that counts in this process (read from the local clock on the first call).
    int today();
    void setToday(int day) { today_ = day; }

    // A frame of `seconds` of game time.
    void count(SettingsStore& s, float seconds);
    // Stores what was played today (a finish).
    void store(SettingsStore& s);
    // Seconds played today, stored and not yet stored.
    double playedToday(const SettingsStore& s);
    bool timeUp(const SettingsStore& s);
    // The target of a scene change through the loading screen: at a finish (the selection
    // screen is next) the play is stored, and when the time is up the goodnight scene comes instead.
    int sceneAfterFinish(SettingsStore& s, int target);

    void setInCorner(bool in) { inCorner_ = in; }
    void setAsleep(bool asleep) { asleep_ = asleep; }

private:
    double storedToday(const SettingsStore& s);
    double unsaved_ = 0;        // played since the last store
    double sinceStore_ = 0;
    bool inCorner_ = false;
    bool asleep_ = false;
    std::optional<int> today_;
};

// Days since 1970-01-01 of the local date at `when`.
int localDayNumber(std::time_t when);

} // namespace pc
