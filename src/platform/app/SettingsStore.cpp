#include "platform/app/SettingsStore.h"

#include "platform/app/SettingsRecovery.h"
#include "platform/core/FileText.h"
#include "platform/core/Log.h"
#include "platform/data/JsonText.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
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

// A settings file is small; anything larger is not one (or is a device that never ends).
constexpr size_t kMaxFileBytes = 1u << 20;
// How much of a larger file is still searched for its pairs before it is set aside.
constexpr size_t kMaxSalvageBytes = 64u << 20;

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
    // A fresh name each time, so nothing left under an old name (a folder, say) blocks saving.
    std::string temp = target + kTempSuffix + "-XXXXXX";
    // Records errno before any clean-up call can change it.
    auto fail = [&](const char* what, const std::string& path) {
        problem = std::string(what) + " " + path + ": " + std::strerror(errno);
        return false;
    };
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return fail("cannot create", temp);
    ::fchmod(fd, 0644);
    FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        fail("cannot write", temp);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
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
    noSave_ = false;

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
        std::error_code typeError;
        if (entry.is_directory(typeError)) continue;  // never ours: we only write files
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

    std::string text;
    FileTextError readError;
    if (!readFileText(path, kMaxFileBytes, text, readError) && readError.kind == FileTextError::Kind::Unreadable) {
        // Not damaged, only out of reach (permissions): leave it where it is and never write over it.
        noSave_ = true;
        Log::error("settings: " + readError.message + "; it is left as it is and this run plays on without saving");
        return;
    }
    std::string reason = readError.message;
    if (readError.kind == FileTextError::Kind::TooLarge) {
        FileTextError headError;
        readFileHead(path, kMaxSalvageBytes, text, headError);   // only searched for its pairs
    }
    std::map<std::string, int> loaded;
    std::vector<std::string> badKeys;
    bool readable = reason.empty() && parseSettingsText(text, loaded, badKeys, reason);
    if (!readable) loaded = recoverSettingsPairs(text);   // the pairs that stand whole
    if (readable && badKeys.empty()) {
        values_ = std::move(loaded);
        return;
    }
    if (readable) {
        reason = "not a 32-bit integer:";
        for (auto& k : badKeys) reason += " \"" + escapeInvalidUtf8(k) + "\"";
    }
    const std::string aside = damagedName(path);
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        noSave_ = true;
        values_ = std::move(loaded);
        Log::error("settings: " + path + " is damaged (" + reason + ") and could not be moved to " + aside + " (" +
                   std::strerror(errno) + "); it is left as it is and this run plays on without saving");
        return;
    }
    values_ = std::move(loaded);
    Log::error("settings: " + path + " is damaged (" + reason + "); kept it as " + aside + " and starting with " +
               (values_.empty() ? std::string("empty settings") : std::to_string(values_.size()) + " well-formed keys of it"));
    // The well-formed keys go back under the file's own name at once.
    if (!values_.empty()) writeAll();
}

bool parseSettingsText(const std::string& text, std::map<std::string, int>& out, std::vector<std::string>& badKeys,
                       std::string& reason) {
    out.clear();
    badKeys.clear();
    nlohmann::json doc;
    if (!parseJsonText(text, doc, reason)) return false;
    if (!doc.is_object()) {
        reason = "not a JSON object";
        return false;
    }
    for (const auto& [key, value] : doc.items()) {
        bool fits = false;
        if (value.is_number_unsigned()) fits = value.get<uint64_t>() <= uint64_t(INT_MAX);
        else if (value.is_number_integer()) {
            const int64_t n = value.get<int64_t>();
            fits = n >= INT_MIN && n <= INT_MAX;
        }
        if (fits) out[key] = int(value.get<int64_t>());
        else badKeys.push_back(key);
    }
    return true;
}

int SettingsStore::storedInt(const std::string& storedName) const {
    auto it = values_.find(storedName);
    return it == values_.end() ? 0 : it->second;
}

int SettingsStore::getInt(const std::string& key) const { return storedInt(storedKey(key)); }

bool SettingsStore::hasKey(const std::string& key) const { return values_.count(storedKey(key)) != 0; }

void SettingsStore::setInt(const std::string& key, int value) {
    const std::string stored = storedKey(key);
    // A value the file already holds is not written again: a write is two syncs, and scenes
    // store their state each time they open.
    if (auto it = values_.find(stored); it != values_.end() && it->second == value && !pendingWrite_) return;
    values_[stored] = value;
    saveIfPossible();
}

void SettingsStore::removeKeys(const std::initializer_list<std::string>& keys) {
    size_t removed = 0;
    for (const auto& k : keys) removed += values_.erase(storedKey(k));
    if (removed) saveIfPossible();
}

void SettingsStore::clear() {
    if (values_.empty()) return;
    values_.clear();
    saveIfPossible();
}

void SettingsStore::saveIfPossible() {
    if (!folder_.empty() && !noSave_) writeAll();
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
        // Once per run of failures: a read-only folder would otherwise log every change.
        if (!pendingWrite_)
            Log::error("settings: could not save (" + problem + "); progress is kept in memory and saving will be "
                       "tried again with each change");
        pendingWrite_ = true;
        return false;
    }
    if (pendingWrite_) Log::info("settings: saved " + filePath() + " after an earlier failure");
    pendingWrite_ = false;
    return true;
}

} // namespace pc
