#pragma once
// The game's log: information and error lines always, debug lines only when asked for.
// Lines go to stderr and, once a data folder is known, to a capped log file there. Control
// characters in a line (CR, LF, ESC, any C0 or C1 one) are written as "\xNN", so text from
// outside (a server's answer) can neither forge a line nor drive the terminal.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace pc {

enum class LogLevel { Debug = 0, Info = 1, Error = 2 };

class Log {
public:
    struct Counts { uint64_t debug = 0, info = 0, error = 0; };

    static void info(std::string_view line) { write(LogLevel::Info, line); }
    static void error(std::string_view line) { write(LogLevel::Error, line); }
    static void debug(std::string_view line) { if (debugEnabled()) write(LogLevel::Debug, line); }
    static void write(LogLevel level, std::string_view line);

    static bool debugEnabled();
    // `text` with each control character written as "\xNN".
    static std::string escapeControls(std::string_view text);
    static void setMinimumLevel(LogLevel level);
    // Lines are echoed to stderr unless this is turned off (tests keep their output quiet).
    static void setEcho(bool echo);
    // Opens (appending) the log file; past maxBytes it is renamed to "<path>.1" and started anew.
    static bool openFile(const std::string& path, uint64_t maxBytes = 1u << 20);
    static void closeFile();

    static Counts counts();
    static void resetCounts();
    // Observer for tests and the report: sees every line that is written.
    using Sink = void (*)(void* user, LogLevel, std::string_view);
    static void setSink(Sink sink, void* user);
};

} // namespace pc
