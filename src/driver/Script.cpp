/*
 * Reads a text of commands, one to a line, and plays them in order on the moves. parse refuses the
 * whole text for an open quote, an unknown command or a wrong word count, while a bad value is
 * only noted in its line. play then awaits runLine for each stored line, which answers the noted
 * problem or picks the move. The script ends at quit, at a stop, at the first failure that is not
 * allowed, or after the last line.
 */
#include "driver/Script.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>

#include "driver/Driver.h"
#include "driver/Moves.h"
#include "platform/core/FileText.h"

namespace pc {
namespace {

// A quote or # counts only where a word starts: a#b is one word, while a #b is the word a and a
// comment. Quotes keep spaces and have no escapes, and "" gives an empty word.
bool split(const std::string& line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size() || line[i] == '#') break;
        std::string w;
        if (line[i] == '"') {
            const size_t end = line.find('"', i + 1);
            if (end == std::string::npos) {
                error = "a quote is not closed";
                return false;
            }
            w = line.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') w += line[i++];
        }
        words.push_back(w);
    }
    return true;
}

// Also used for the X Y of press and move, so these too must be from 0 to kMaxSeconds.
bool number(const std::string& s, float& out) { return Script::readSeconds(s, out); }

bool integer(const std::string& s, int& out) {
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it, so an old ERANGE would refuse a good
    // number.
    errno = 0;
    const long v = std::strtol(s.c_str(), &end, 10);
    // The end check refuses 3.5 and 3x; the INT limits matter where long is wider than int.
    if (errno == ERANGE || !end || *end != '\0' || v < INT_MIN || v > INT_MAX) return false;
    out = int(v);
    return true;
}

// The value words of a line, checked when the script is read: "" or why the line will fail.
std::string checkValues(const std::vector<std::string>& w) {
    // Checked first, and the word is escaped, so that the message itself is valid UTF-8.
    for (auto& word : w)
        if (!isValidUtf8(word)) return std::string("a word is not valid UTF-8: ").append(escapeInvalidUtf8(word));
    const std::string& c = w[0];
    float f;
    int n;
    // A missing word passes, as the seconds are optional for some commands; the word count has
    // been checked before.
    auto seconds = [&](size_t i, const char* what) { return i >= w.size() || number(w[i], f) ? std::string() : std::string(what); };
    if (c == "wait") return seconds(1, "'wait' takes seconds");
    if (c == "hold-back") return seconds(1, "'hold-back' takes seconds");
    if (c == "rub") return seconds(3, "'rub' takes seconds last");
    if (c == "drag") return seconds(3, "'drag' takes seconds last");
    if (c == "until") return seconds(2, "'until' takes seconds last");
    if (c == "autoplay") return seconds(1, "'autoplay' takes seconds");
    if ((c == "press" || c == "move") && w.size() == 3 && (!number(w[1], f) || !number(w[2], f)))
        return "'" + c + "' takes a name or X Y";
    if (c == "expect-scene" && !integer(w[1], n)) return "'expect-scene' takes a scene index";
    return {};
}

// Allowed word counts per command (after the command itself).
const std::map<std::string, std::set<size_t>> kArity{
    {"wait", {1}}, {"tap", {1}}, {"press", {1, 2}}, {"move", {1, 2}}, {"release", {0}},
    {"drag", {2, 3}}, {"rub", {3}}, {"back", {0}}, {"hold-back", {1}}, {"until", {1, 2}},
    {"expect-scene", {1}}, {"quit", {0}}, {"autoplay", {0, 1}}};

} // namespace

// strtod skips leading white space, so a quoted " 5" is refused by hand. The whole word must be a
// number: 0.5 and 1e1 pass; 5s, -1, inf and nan do not. out is left alone on failure.
bool Script::readSeconds(const std::string& s, float& out) {
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (!end || *end != '\0' || !std::isfinite(v) || v < 0 || v > kMaxSeconds) return false;
    out = float(v);
    return true;
}

bool Script::parse(const std::string& text, std::string& error) {
    // Dropped first, so a failed parse leaves just the lines read before the error.
    lines_.clear();
    std::istringstream in(text);
    std::string raw;
    int n = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so the number in a message matches the line in the
        // text.
        ++n;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        ScriptLine l;
        l.number = n;
        std::string body = raw;
        size_t start = body.find_first_not_of(" \t");
        // The mark needs its space: "? tap X" may fail, while "?tap X" is an unknown command.
        if (start != std::string::npos && body.compare(start, 2, "? ") == 0) {
            l.mayFail = true;
            body = body.substr(start + 2);
        }
        std::string err;
        if (!split(body, l.words, err)) {
            error = "line " + std::to_string(n) + ": " + err;
            return false;
        }
        if (l.words.empty()) continue;
        auto it = kArity.find(l.words[0]);
        if (it == kArity.end()) {
            error = "line " + std::to_string(n) + ": unknown command '" + l.words[0] + "'";
            return false;
        }
        if (!it->second.count(l.words.size() - 1)) {
            error = "line " + std::to_string(n) + ": wrong number of words for '" + l.words[0] + "'";
            return false;
        }
        // Kept instead of returned, so a bad value fails only when the line is reached, and a line
        // marked with ? can pass over it. The word count check above must come first, since
        // checkValues reads w[1] for expect-scene.
        l.problem = checkValues(l.words);
        lines_.push_back(std::move(l));
    }
    return true;
}

bool Script::load(const std::string& file, std::string& error) {
    std::string text;
    FileTextError fe;
    // A file that cannot be read leaves the lines of an earlier load in place, as parse has not
    // run.
    if (!readFileText(file, kMaxBytes, text, fe)) {
        error = "the script " + fe.message;
        return false;
    }
    return parse(text, error);
}

// The line and quit are references used after suspension; play awaits each call, so both outlive
// it.
FrameTask<std::string> Script::runLine(Moves& d, const ScriptLine& l, bool& quit) const {
    if (!l.problem.empty()) co_return l.problem;
    const auto& w = l.words;
    const std::string& c = w[0];
    float s = 0;
    if (c == "wait") {
        if (!number(w[1], s)) co_return "'wait' takes seconds";
        co_return co_await d.wait(s);
    }
    if (c == "tap") co_return co_await d.tap(w[1]);
    if (c == "press" || c == "move") {
        if (w.size() == 3) {
            float x, y;
            if (!number(w[1], x) || !number(w[2], y)) co_return "'" + c + "' takes a name or X Y";
            if (c == "press") co_return co_await d.pressAt({x, y});
            co_return co_await d.moveTo({x, y});
        }
        if (c == "press") co_return co_await d.press(w[1]);
        co_return co_await d.move(w[1]);
    }
    if (c == "release") co_return co_await d.release();
    if (c == "drag") {
        float secs = 0.5f;
        if (w.size() == 4 && !number(w[3], secs)) co_return "'drag' takes seconds last";
        co_return co_await d.drag(w[1], w[2], secs);
    }
    if (c == "rub") {
        if (!number(w[3], s)) co_return "'rub' takes seconds last";
        co_return co_await d.rub(w[1], w[2], s);
    }
    if (c == "back") co_return co_await d.back();
    if (c == "hold-back") {
        if (!number(w[1], s)) co_return "'hold-back' takes seconds";
        co_return co_await d.holdBack(s);
    }
    if (c == "until") {
        float secs = 30;
        if (w.size() == 3 && !number(w[2], secs)) co_return "'until' takes seconds last";
        co_return co_await d.until(w[1], secs);
    }
    if (c == "expect-scene") {
        int n;
        co_return integer(w[1], n) ? d.expectScene(n) : "'expect-scene' takes a scene index";
    }
    if (c == "quit") {
        quit = true;
        co_return "";
    }
    // Handlers get the words after the command. autoplay passes parse but has no branch above, so
    // without a handler in extra_ it ends in the message below.
    if (auto it = extra_.find(c); it != extra_.end()) co_return co_await it->second(d, {w.begin() + 1, w.end()});
    co_return "'" + c + "' is not available in this build";
}

Script::Outcome Script::run(Driver& driver, std::string& error) const { return driver.run(play(driver.moves(), error)); }

// The task reads lines_ and writes error over many frames: the script and error must outlive it,
// and parse must not run meanwhile, as it clears the lines.
FrameTask<Script::Outcome> Script::play(Moves& moves, std::string& error) const {
    for (auto& l : lines_) {
        bool quit = false;
        std::string e = co_await runLine(moves, l, quit);
        if (quit) co_return Outcome::Quit;
        // Comes before the error check, because a stop makes the move answer with a text too and
        // would otherwise count as Failed, or be passed over on a line marked with ?.
        if (moves.stopped()) co_return Outcome::Stopped;
        // An allowed failure is dropped without a trace in error, and the next line runs.
        if (!e.empty() && !l.mayFail) {
            error = "line " + std::to_string(l.number) + ": " + e;
            co_return Outcome::Failed;
        }
    }
    co_return Outcome::Done;
}

} // namespace pc
