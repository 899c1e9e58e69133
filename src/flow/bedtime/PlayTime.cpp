/*
 * Adds up frame times in memory, moves whole seconds to the settings, and compares the day's total
 * with the limit. The total is the stored part plus the unsaved part, so timeUp also holds between
 * two stores. Seconds stored under another day read as 0, which starts a new day without a reset
 * step.
 */
#include "flow/bedtime/PlayTime.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "flow/SceneChange.h"
#include "platform/app/SettingsStore.h"
#include "platform/core/Log.h"

namespace pc {
namespace {

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar (month 1..12).
int daysFromCivil(int y, int m, int d) {
    // Years are counted from March, so a leap day falls at a year's end. 1970-01-01 becomes year
    // 1969, era 4, day 306 of that year, and 584388 + 135080 - 719468 = 0.
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

} // namespace

int localDayNumber(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    return daysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

bool PlayTime::validLimit(int minutes) { return std::find(kLimits.begin(), kLimits.end(), minutes) != kLimits.end(); }

int PlayTime::limitMinutes(const SettingsStore& s) {
    const int stored = s.getInt(kLimit);
    return validLimit(stored) ? stored : 0;
}

int PlayTime::today() {
    if (!today_) today_ = localDayNumber(std::time(nullptr));
    return *today_;
}

void PlayTime::count(SettingsStore& s, float seconds) {
    if (seconds <= 0 || inCorner_ || asleep_ || limitMinutes(s) == 0) return;
    unsaved_ += seconds;
    sinceStore_ += seconds;
    if (sinceStore_ >= kStoreEvery) store(s);
}

double PlayTime::storedToday(const SettingsStore& s) {
    if (!s.hasKey(kDay) || s.getInt(kDay) != today()) return 0;
    return std::max(0, s.getInt(kSeconds));
}

void PlayTime::store(SettingsStore& s) {
    sinceStore_ = 0;
    if (unsaved_ <= 0 && limitMinutes(s) == 0) return;   // a family without a limit stores nothing
    // Read before the day key changes below, or another day's seconds would pass as today's. With
    // 100 stored and 60.4 unsaved, 160 is stored and 0.4 stays in memory; the cap keeps the cast
    // to int in range.
    const double total = std::min(storedToday(s) + unsaved_, double(INT_MAX));
    const double whole = std::floor(total);
    unsaved_ = total - whole;   // the part of a second not stored yet
    s.setInt(kDay, today());
    s.setInt(kSeconds, int(whole));
}

double PlayTime::playedToday(const SettingsStore& s) { return storedToday(s) + unsaved_; }

bool PlayTime::timeUp(const SettingsStore& s) {
    const int limit = limitMinutes(s);
    return limit > 0 && playedToday(s) >= limit * 60.0;
}

int PlayTime::sceneAfterFinish(SettingsStore& s, int target) {
    if (target != kSelectionScene) return target;
    store(s);
    if (!timeUp(s)) return target;
    Log::info("today's play time is up: goodnight");
    return kGoodnightScene;
}

} // namespace pc
