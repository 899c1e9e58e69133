/*
 * Writes log lines to stderr, to an optional capped file and to an optional observer. Log::write
 * escapes control characters before it takes the lock, then filters by level, counts and hands the
 * same line to the outputs that are on. The state is one process-wide object whose mutex is held
 * during the output, so lines from several threads do not mix. The file grows until a write or an
 * opening finds it at its cap, when it is rotated.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <filesystem>
#include <mutex>

namespace pc {
namespace {

struct LogState {
    std::mutex mutex;
    LogLevel minimum = LogLevel::Info;
    bool echo = true;
    FILE* file = nullptr;
    std::string path;
    uint64_t maxBytes = 1u << 20;
    uint64_t fileBytes = 0;
    Log::Counts counts;
    Log::Sink sink = nullptr;
    void* sinkUser = nullptr;
};

// Built on first use, so a line logged while other static objects are being constructed finds it
// ready.
LogState& state() {
    static LogState s;
    return s;
}

const char* label(LogLevel l) {
    switch (l) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Error: return "error";
    }
    return "?";
}

// Needs the mutex held and the file open. A rename that fails is ignored: opening with "w" empties
// the file anyway, so the cap still holds. If the reopening fails, file is null and later lines
// skip it.
void rotateLocked(LogState& s) {
    std::fclose(s.file);
    std::error_code ec;
    std::filesystem::rename(s.path, s.path + ".1", ec);
    s.file = std::fopen(s.path.c_str(), "w");
    s.fileBytes = 0;
}

// A control character (C0, DEL, or C1 as UTF-8) cannot end a line early or drive a terminal.
bool isControlAt(std::string_view text, size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7f) return true;
    return c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xa0 &&
           static_cast<unsigned char>(text[i + 1]) >= 0x80;
}

} // namespace

std::string Log::escapeControls(std::string_view text) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (!isControlAt(text, i)) {
            out += text[i];
            continue;
        }
        auto c = static_cast<unsigned char>(text[i]);
        // The two bytes of a C1 character become one escape: C2 85 is written as "\x85", and the
        // index moves past the second byte so that it is not copied too.
        if (c == 0xc2) c = static_cast<unsigned char>(text[++i]);   // U+0080..U+009F as its code
        out += {'\\', 'x', hex[c >> 4], hex[c & 15]};
    }
    return out;
}

void Log::write(LogLevel level, std::string_view raw) {
    // What a line carries (a server's text among it) stays one line of the log.
    bool clean = true;
    for (size_t i = 0; i < raw.size() && clean; ++i) clean = !isControlAt(raw, i);
    // A copy is made only for a line that needs one; otherwise the view points at the caller's
    // text.
    const std::string escaped = clean ? std::string() : escapeControls(raw);
    const std::string_view line = clean ? raw : std::string_view(escaped);
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // Comes before the counting, so a suppressed line appears neither in the counts nor at the
    // sink.
    if (level < s.minimum) return;
    switch (level) {
    case LogLevel::Debug: ++s.counts.debug; break;
    case LogLevel::Info: ++s.counts.info; break;
    case LogLevel::Error: ++s.counts.error; break;
    }
    // The length is passed along because a string_view need not end in a zero byte.
    if (s.echo) std::fprintf(stderr, "[%s] %.*s\n", label(level), static_cast<int>(line.size()), line.data());
    if (s.file) {
        int n = std::fprintf(s.file, "[%s] %.*s\n", label(level), static_cast<int>(line.size()), line.data());
        std::fflush(s.file);
        // fprintf answers a negative number on failure, which would wrap to a huge count.
        if (n > 0) s.fileBytes += static_cast<uint64_t>(n);
        // Checked after the write, so a line is never split: with a cap of 100, a file of 95 bytes
        // takes a 20-byte line, reaches 115 and is then rotated.
        if (s.fileBytes >= s.maxBytes) rotateLocked(s);
    }
    // The mutex is still held, so a sink must not call write or another function here that locks
    // it: std::mutex is not recursive.
    if (s.sink) s.sink(s.sinkUser, level, line);
}

bool Log::debugEnabled() { return state().minimum == LogLevel::Debug; }

void Log::setMinimumLevel(LogLevel level) {
    std::lock_guard lock(state().mutex);
    state().minimum = level;
}

void Log::setEcho(bool echo) {
    std::lock_guard lock(state().mutex);
    state().echo = echo;
}

bool Log::openFile(const std::string& path, uint64_t maxBytes) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.path = path;
    s.maxBytes = maxBytes;
    s.file = std::fopen(path.c_str(), "a");
    if (!s.file) return false;
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    // Appending continues an earlier run's file, so its bytes count towards the cap.
    s.fileBytes = ec ? 0 : size;
    if (s.fileBytes >= s.maxBytes) rotateLocked(s);
    return s.file != nullptr;
}

void Log::closeFile() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

Log::Counts Log::counts() {
    std::lock_guard lock(state().mutex);
    return state().counts;
}

void Log::resetCounts() {
    std::lock_guard lock(state().mutex);
    state().counts = {};
}

void Log::setSink(Sink sink, void* user) {
    std::lock_guard lock(state().mutex);
    state().sink = sink;
    state().sinkUser = user;
}

} // namespace pc
