/*
 * Writes and checks a small text record: a header line, the build, the build order, one line of
 * hash and name for each file, and a closing "end". write() and holds() are two halves of one
 * format, so a change to a line in one needs the same change in the other, and a new kHeader to
 * turn old records away. Both take their hashes from fingerprint(), while named() and located()
 * turn a path into its recorded form and back.
 */
#include "platform/data/SceneCheckStamp.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <random>
#include <string_view>

#include "platform/core/FileText.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHeader = "puppy-care scene check 2";
// Stands for the content folder at the start of a recorded path.
constexpr const char* kRootMark = "<content>/";
constexpr size_t kMaxRecordBytes = 4 << 20;
constexpr size_t kMaxDataFileBytes = 64 << 20;

// A fast 64-bit hash, eight bytes a step: it tells an edited file from the one checked.
uint64_t hashBytes(const char* p, size_t n, uint64_t h = 0x243F6A8885A308D3ull) {
    constexpr uint64_t k = 0x9E3779B97F4A7C15ull;
    // The length goes in first because the last step pads with zero bytes: without it, "ab" and
    // "ab" followed by a zero byte would hash alike.
    h ^= n * k;
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        h = (h ^ w) * k;
        h ^= h >> 29;
    }
    // The 0 to 7 bytes left over, padded with zeros; this step runs even when none are left.
    uint64_t w = 0;
    std::memcpy(&w, p, n);
    h = (h ^ w) * k;
    return h ^ (h >> 32);
}

bool endsWith(const std::string& s, const char* tail) {
    const size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

constexpr const char* kRecordPrefix = "scenes-checked-";

// Keeps the newest records of the folder (other content folders, scratch copies in tests).
void keepNewest(const fs::path& folder, size_t kept) {
    std::vector<std::pair<fs::file_time_type, fs::path>> records;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(kRecordPrefix, 0) != 0 || name.find(".tmp") != std::string::npos) continue;
        // A file that vanished meanwhile gets the earliest possible time, so it sorts last; the
        // increment then sets `ec` afresh, and the walk goes on.
        records.emplace_back(it->last_write_time(ec), it->path());
    }
    if (records.size() <= kept) return;
    std::sort(records.begin(), records.end(), [](auto& a, auto& b) { return a.first > b.first; });
    for (size_t i = kept; i < records.size(); ++i) fs::remove(records[i].second, ec);
}

} // namespace

std::string SceneCheckStamp::inFolder(const std::string& folder, const std::string& order) {
    if (folder.empty()) return {};
    char name[48];
    // Hashes the text of the order's path, not the file's content. Prefix, 16 digits and the
    // closing zero take 32 of the 48 bytes.
    std::snprintf(name, sizeof name, "%s%016" PRIx64, kRecordPrefix, hashBytes(order.data(), order.size()));
    return folder + "/" + name;
}

std::string SceneCheckStamp::named(const std::string& path) const {
    // With root "/opt/app", "/opt/app/scenes/a.json" becomes "<content>/scenes/a.json". The test
    // for '/' right after the root keeps "/opt/application/x" as it is; a root that itself ends in
    // '/' would fail that test.
    if (root_.empty() || path.size() <= root_.size() || path.compare(0, root_.size(), root_) != 0 || path[root_.size()] != '/') return path;
    return kRootMark + path.substr(root_.size() + 1);
}

void SceneCheckStamp::located(std::string_view name, std::string& path) const {
    const std::string_view mark = kRootMark;
    if (root_.empty() || !name.starts_with(mark)) {
        path.assign(name);
        return;
    }
    path.assign(root_).append("/").append(name.substr(mark.size()));
}

bool SceneCheckStamp::fingerprint(const std::string& file, uint64_t& hash) {
    if (endsWith(file, ".json")) {
        std::string text;
        FileTextError error;
        if (!readFileText(file, kMaxDataFileBytes, text, error)) return false;
        hash = hashBytes(text.data(), text.size());
        return true;
    }
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // Whole seconds: installing (CMake, tar, dpkg) keeps a file's time only to the second.
    const int64_t v[2] = {int64_t(st.st_size), int64_t(st.st_mtim.tv_sec)};
    hash = hashBytes(reinterpret_cast<const char*>(v), sizeof v);
    return true;
}

bool SceneCheckStamp::holds() const {
    if (file_.empty() || build_.empty() || build_.find('\n') != std::string::npos) return false;
    std::string text;
    FileTextError error;
    if (!readFileText(file_, kMaxRecordBytes, text, error)) return false;
    // Read line by line in place: a later start reads several hundred lines on every start.
    std::string_view rest = text;
    std::string_view line;
    const auto next = [&] {
        if (rest.empty()) return false;
        // A last line without a newline still counts: find gives npos, which min turns into the
        // length of what is left.
        const size_t end = std::min(rest.find('\n'), rest.size());
        line = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        return true;
    };
    if (!next() || line != kHeader) return false;
    if (!next() || line != "build " + build_) return false;
    if (!next() || line != "order " + named(order_)) return false;
    std::string path;   // reused: one allocation for every file named
    while (next()) {
        // "end" counts only as the very last line; text after it means the record is damaged.
        if (line == "end") return rest.empty();
        // Sixteen hex digits, a space, the file's name.
        uint64_t want = 0, got = 0;
        if (line.size() <= 17 || line[16] != ' ') return false;
        // from_chars stops quietly at the first character that is no hex digit, so the end is
        // compared as well: "12g4..." would otherwise pass as 0x12.
        const auto [end, ec] = std::from_chars(line.data(), line.data() + 16, want, 16);
        if (ec != std::errc() || end != line.data() + 16) return false;
        located(line.substr(17), path);
        if (!fingerprint(path, got) || got != want) return false;
    }
    return false;   // no "end": cut short
}

bool SceneCheckStamp::write(const std::vector<std::string>& files, std::string& error) const {
    if (file_.empty() || build_.empty() || build_.find('\n') != std::string::npos) return false;
    if (order_.find('\n') != std::string::npos) return false;
    std::string text = std::string(kHeader) + "\nbuild " + build_ + "\norder " + named(order_) + "\n";
    for (const std::string& f : files) {
        uint64_t h = 0;
        // One unreadable file gives up the whole record. A newline in a name would split its line
        // in two, so it is refused too.
        if (f.find('\n') != std::string::npos || !fingerprint(f, h)) {
            error = "cannot record " + f;
            return false;
        }
        char hex[20];
        std::snprintf(hex, sizeof hex, "%016" PRIx64 " ", h);
        text += hex + named(f) + "\n";
    }
    text += "end\n";
    std::error_code ec;
    // A failure here is not looked at: it shows when the temporary file cannot be opened.
    fs::create_directories(fs::path(file_).parent_path(), ec);
    // A name of this process's own, so two copies never write into one temporary file.
    std::random_device rd;
    const std::string tmp = file_ + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(rd());
    FILE* out = std::fopen(tmp.c_str(), "wb");
    if (!out) {
        error = "cannot write " + tmp + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // fclose stands first so that the file is closed even after a short write. Its result matters,
    // since buffered bytes may reach the disk only now.
    ok = std::fclose(out) == 0 && ok;
    if (ok) fs::rename(tmp, file_, ec);
    if (!ok || ec) {
        fs::remove(tmp, ec);
        error = "cannot write " + file_;
        return false;
    }
    // Runs after the rename, so the new record is counted among those kept.
    keepNewest(fs::path(file_).parent_path(), kRecordsKept);
    return true;
}

} // namespace pc
