#include "platform/app/SettingsStore.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fcntl.h>
#include <unistd.h>

namespace pc {
namespace fs = std::filesystem;

namespace {

const char* const kFileName = "settings.json";
const char* const kTempSuffix = ".tmp";

bool pathTaken(const std::string& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// Reads the whole file; false if it cannot be read (then it counts as damaged).
bool readWhole(const std::string& path, std::string& text) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// Accepts only a JSON object whose every value is an integer in 32-bit range.
bool parseSettings(const std::string& text, std::map<std::string, int>& out, std::string& reason) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) { reason = "not valid JSON"; return false; }
    if (!doc.is_object()) { reason = "not a JSON object"; return false; }
    for (const auto& [key, value] : doc.items()) {
        bool fits = false;
        if (value.is_number_unsigned()) fits = value.get<uint64_t>() <= uint64_t(INT_MAX);
        else if (value.is_number_integer()) {
            int64_t n = value.get<int64_t>();
            fits = n >= INT_MIN && n <= INT_MAX;
        }
        if (!fits) { reason = "the value of \"" + key + "\" is not a 32-bit integer"; return false; }
        out[key] = int(value.get<int64_t>());
    }
    return true;
}

// "<path>.damaged-YYYYMMDD-HHMMSS", with "-2", "-3"... if that name is already taken.
std::string damagedName(const std::string& path) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".damaged-" + stamp;
    std::string name = base;
    for (int n = 2; pathTaken(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// Replaces `target` with `text` so that a crash leaves either the old or the new file complete.
bool replaceFile(const std::string& folder, const std::string& target, const std::string& text,
                 std::string& problem) {
    const std::string temp = target + kTempSuffix;
    // Records errno before any clean-up call can change it.
    auto fail = [&](const char* what, const std::string& path) {
        problem = std::string(what) + " " + path + ": " + std::strerror(errno);
        return false;
    };
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return fail("cannot create", temp);
    bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0 &&
                   ::fsync(::fileno(f)) == 0;
    if (!written) fail("cannot write", temp);
    if (std::fclose(f) != 0 && written) written = fail("cannot write", temp);
    if (!written) { ::unlink(temp.c_str()); return false; }
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        fail("cannot rename over", target);
        ::unlink(temp.c_str());
        return false;
    }
    // The rename is only durable once the folder entry itself is synced.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return fail("cannot open folder", folder);
    bool synced = ::fsync(dir) == 0 || errno == EINVAL; // EINVAL: the file system cannot sync folders
    if (!synced) fail("cannot sync folder", folder);
    ::close(dir);
    return synced;
}

} // namespace

bool SettingsStore::open(const std::string& folder) {
    folder_.clear();
    values_.clear();
    pendingWrite_ = false;

    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        Log::error("settings: cannot use the folder " + folder + (ec ? " (" + ec.message() + ")" : "") +
                   "; settings are kept in memory only and will not be saved");
        return false;
    }
    folder_ = folder;

    // A temporary file is only ever complete once it has been renamed; anything left is from a crash.
    const std::string tempPrefix = std::string(kFileName) + kTempSuffix;
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        if (!entry.path().filename().string().starts_with(tempPrefix)) continue;
        std::error_code removeError;
        if (fs::remove(entry.path(), removeError))
            Log::info("settings: removed " + entry.path().string() + " left unfinished by an earlier run");
    }

    load();
    return true;
}

void SettingsStore::load() {
    const std::string path = filePath();
    if (!pathTaken(path)) return;

    std::string text, reason = "cannot be read";
    std::map<std::string, int> loaded;
    if (readWhole(path, text) && parseSettings(text, loaded, reason)) {
        values_ = std::move(loaded);
        return;
    }
    const std::string aside = damagedName(path);
    if (std::rename(path.c_str(), aside.c_str()) == 0)
        Log::error("settings: " + path + " is damaged (" + reason + "); kept it as " + aside +
                   " and starting with empty settings");
    else
        Log::error("settings: " + path + " is damaged (" + reason + ") and could not be moved to " + aside +
                   " (" + std::strerror(errno) + "); starting with empty settings");
}

int SettingsStore::getInt(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

bool SettingsStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

void SettingsStore::setInt(const std::string& key, int value) {
    values_[key] = value;
    if (!folder_.empty()) writeAll();
}

void SettingsStore::removeKeys(const std::initializer_list<std::string>& keys) {
    size_t removed = 0;
    for (const auto& k : keys) removed += values_.erase(k);
    if (removed && !folder_.empty()) writeAll();
}

void SettingsStore::clear() {
    if (values_.empty()) return;
    values_.clear();
    if (!folder_.empty()) writeAll();
}

std::string SettingsStore::filePath() const {
    return folder_.empty() ? std::string() : (fs::path(folder_) / kFileName).string();
}

bool SettingsStore::writeAll() {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) doc[key] = value;
    // Keys are program text; a key that is not valid UTF-8 is written with replacement characters.
    const std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    std::string problem;
    if (!replaceFile(folder_, filePath(), text, problem)) {
        Log::error("settings: could not save (" + problem + "); the change is kept in memory and saving will be "
                   "tried again with the next change");
        pendingWrite_ = true;
        return false;
    }
    if (pendingWrite_) Log::info("settings: saved " + filePath() + " after an earlier failure");
    pendingWrite_ = false;
    return true;
}

} // namespace pc
