#pragma once
// The run report that --report writes at exit (JSON).
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdLedger.h"
#include "platform/core/Vec.h"
#include "platform/time/FrameTimes.h"

namespace pc {

struct RunReport {
    std::vector<int> scenes;
    std::map<std::string, int> settings;
    uint64_t frames = 0;
    double gameSeconds = 0;
    uint64_t logInfo = 0, logError = 0, logDebug = 0;
    struct Missing { std::string object, className, operation; uint64_t count; };
    std::vector<Missing> missing;
    std::string result;
    std::string message;
    struct Object { std::string name; int scene; Rect rect; };
    std::vector<Object> objects;
    struct Hint { std::string object; Rect rect; };
    std::optional<Hint> hint;            // what the hint hand points at; none while no hand shows
    std::vector<int> cheers;
    std::map<std::string, int> sounds;   // clip content path -> times started
    std::vector<std::string> openedUrls;
    AdLedger ads;
    std::map<int, FrameStats> frameMs;   // build-order index -> ms a frame (time/FrameTimes.h)
};

// Writes the report; false with the reason (a full disk, say) in `error`. A failed write leaves
// no truncated file: a regular file is written beside itself and renamed over (the previous
// report, if any, stays whole); a device or FIFO named by the user is written in place.
bool writeReport(const RunReport& report, const std::string& file, std::string& error);
// Whether the report could be written at `file`, checked before a run without creating it.
bool checkReportPath(const std::string& file, std::string& error);

} // namespace pc
