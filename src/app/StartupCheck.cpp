/*
 * Decides at start whether the scenes of the build order must be checked, and checks them if so. A
 * stamp that still holds for this build and content ends the work at once: first the one this
 * program writes, then those shipped with it. Otherwise each entry goes through the loader's
 * validate, and a run without messages is recorded for the next start.
 */
#include "app/StartupCheck.h"

#include <chrono>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/core/ProgramBuild.h"
#include "platform/data/BuildOrder.h"
#include "platform/data/SceneCheckStamp.h"
#include "platform/data/SceneLoader.h"

namespace pc {

bool checkBuildOrder(SceneLoader& loader, World& world, const std::vector<SceneEntry>& order, const std::string& buildOrderFile,
                     const CheckRecords& records) {
    const auto started = std::chrono::steady_clock::now();
    auto ms = [&] { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count(); };
    char line[120];
    const std::string build = programBuild();
    const SceneCheckStamp stamp(records.written, build, buildOrderFile, records.content);
    if (stamp.holds()) {
        std::snprintf(line, sizeof line, "scene check skipped: nothing changed since the last one passed (%.2f ms)", ms());
        Log::debug(line);
        return true;
    }
    // A first start on a new machine: the build already checked the content it ships.
    for (const std::string& file : records.shipped)
        if (SceneCheckStamp(file, build, buildOrderFile, records.content).holds()) {
            std::snprintf(line, sizeof line, "scene check skipped: the content is as the build checked it (%.2f ms)", ms());
            Log::debug(line);
            return true;
        }
    // The loop goes on after a broken entry, so one start logs the messages of them all.
    bool broken = false;
    for (auto& e : order)
        for (auto& msg : loader.validate(world, e.file, &order)) {
            // Named from the build order too: the entry may be what is wrong, not the file.
            Log::error(buildOrderFile + ": entry " + std::to_string(e.index) + " \"" + e.name + "\" (file \"" + e.file + "\"): " + msg);
            broken = true;
        }
    // Leaves before stamp.write, so a failed check is not recorded as passed.
    if (broken) return false;
    std::vector<std::string> files = loader.filesRead();
    files.push_back(buildOrderFile);
    std::string error;
    // A record that cannot be written does not fail the check.
    if (!records.written.empty() && !stamp.write(files, error)) Log::debug("scene check not recorded: " + error);
    std::snprintf(line, sizeof line, "scene check: %zu scenes bound, %zu files read (%.2f ms)", order.size(), files.size(), ms());
    Log::debug(line);
    return true;
}

} // namespace pc
