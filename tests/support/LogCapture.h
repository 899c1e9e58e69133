#pragma once
// Records the log lines written while it lives (and keeps them off stderr).
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace pc::test {

class LogCapture {
public:
    struct Line { LogLevel level; std::string text; };
    LogCapture() { Log::setSink(&LogCapture::record, this); }
    ~LogCapture() { Log::setSink(nullptr, nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    // How many lines at `level` contain `part`.
    int count(LogLevel level, std::string_view part) const {
        int n = 0;
        for (auto& l : lines_) n += l.level == level && l.text.find(part) != std::string::npos;
        return n;
    }
    bool has(LogLevel level, std::string_view part) const { return count(level, part) > 0; }

private:
    static void record(void* user, LogLevel level, std::string_view line) {
        static_cast<LogCapture*>(user)->lines_.push_back({level, std::string(line)});
    }
    std::vector<Line> lines_;
};

} // namespace pc::test
