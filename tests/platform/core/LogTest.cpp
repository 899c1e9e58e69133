/*
 * Sends text through the static log and checks what reaches the sink, then checks that the
 * escaping function called directly gives the same text. A sink object lives for one case at a
 * time, so each count starts from zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace pc {
namespace {

// The constructor gives the log this object's own address, so it must stay in place while it
// lives. Two at once would clash: destroying either clears the sink for both.
struct Lines {
    Lines() { Log::setSink(&Lines::see, this); Log::setEcho(false); }
    ~Lines() { Log::setSink(nullptr, nullptr); Log::setEcho(true); }
    static void see(void* self, LogLevel, std::string_view line) { static_cast<Lines*>(self)->seen.emplace_back(line); }
    std::vector<std::string> seen;
};

// A line keeps to one line whatever it carries: control characters become "\xNN", the rest of
// the text (UTF-8 included) is untouched.
TEST(LogTest, ControlCharactersInALineAreWrittenAsEscapes) {
    struct Case { const char* name; std::string line, written; };
    // Bytes C2 85 are one character, U+0085, and become one escape, while C2 A0 lies just past
    // that control range and stays.
    const Case cases[] = {
        {"plain", "link is https://store.example/a", "link is https://store.example/a"},
        {"CR LF", "a\r\n[error] forged", "a\\x0d\\x0a[error] forged"},
        {"ESC", "\x1b[2Jcleared", "\\x1b[2Jcleared"},
        {"NUL and DEL", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
        {"C1 as UTF-8", "next\xc2\x85line \xc2\x9b" "31m", "next\\x85line \\x9b" "31m"},
        {"other UTF-8", "caf\xc3\xa9 \xc2\xa0 \xe2\x80\xa8", "caf\xc3\xa9 \xc2\xa0 \xe2\x80\xa8"},
        {"lone C2 at the end", "x\xc2", "x\xc2"},
    };
    for (const Case& c : cases) {
        Lines lines;
        Log::error(c.line);
        ASSERT_EQ(lines.seen.size(), 1u) << c.name;
        EXPECT_EQ(lines.seen[0], c.written) << c.name;
        EXPECT_EQ(Log::escapeControls(c.line), c.written) << c.name;
    }
}

} // namespace
} // namespace pc
