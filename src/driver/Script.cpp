#include "driver/Script.h"

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "driver/Driver.h"

namespace pc {
namespace {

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

bool number(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && out >= 0;
}

bool integer(const std::string& s, int& out) {
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    out = int(v);
    return !s.empty() && end && *end == '\0';
}

// Allowed word counts per command (after the command itself).
const std::map<std::string, std::set<size_t>> kArity{
    {"wait", {1}}, {"tap", {1}}, {"press", {1, 2}}, {"move", {1, 2}}, {"release", {0}},
    {"drag", {2, 3}}, {"rub", {3}}, {"back", {0}}, {"hold-back", {1}}, {"until", {1, 2}},
    {"expect-scene", {1}}, {"quit", {0}}, {"autoplay", {0, 1}}};

} // namespace

bool Script::parse(const std::string& text, std::string& error) {
    lines_.clear();
    std::istringstream in(text);
    std::string raw;
    int n = 0;
    while (std::getline(in, raw)) {
        ++n;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        ScriptLine l;
        l.number = n;
        std::string body = raw;
        size_t start = body.find_first_not_of(" \t");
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
        lines_.push_back(std::move(l));
    }
    return true;
}

bool Script::load(const std::string& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read the script " + file;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parse(ss.str(), error);
}

std::string Script::runLine(Driver& d, const ScriptLine& l, bool& quit) const {
    const auto& w = l.words;
    const std::string& c = w[0];
    float s = 0;
    if (c == "wait") return number(w[1], s) ? d.wait(s) : "'wait' takes seconds";
    if (c == "tap") return d.tap(w[1]);
    if (c == "press" || c == "move") {
        if (w.size() == 3) {
            float x, y;
            if (!number(w[1], x) || !number(w[2], y)) return "'" + c + "' takes a name or X Y";
            return c == "press" ? d.pressAt({x, y}) : d.moveTo({x, y});
        }
        return c == "press" ? d.press(w[1]) : d.move(w[1]);
    }
    if (c == "release") return d.release();
    if (c == "drag") {
        float secs = 0.5f;
        if (w.size() == 4 && !number(w[3], secs)) return "'drag' takes seconds last";
        return d.drag(w[1], w[2], secs);
    }
    if (c == "rub") return number(w[3], s) ? d.rub(w[1], w[2], s) : "'rub' takes seconds last";
    if (c == "back") return d.back();
    if (c == "hold-back") return number(w[1], s) ? d.holdBack(s) : "'hold-back' takes seconds";
    if (c == "until") {
        float secs = 30;
        if (w.size() == 3 && !number(w[2], secs)) return "'until' takes seconds last";
        return d.until(w[1], secs);
    }
    if (c == "expect-scene") {
        int n;
        return integer(w[1], n) ? d.expectScene(n) : "'expect-scene' takes a scene index";
    }
    if (c == "quit") {
        quit = true;
        return {};
    }
    if (auto it = extra_.find(c); it != extra_.end()) return it->second(d, {w.begin() + 1, w.end()});
    return "'" + c + "' is not available in this build";
}

Script::Outcome Script::run(Driver& driver, std::string& error) const {
    for (auto& l : lines_) {
        bool quit = false;
        std::string e = runLine(driver, l, quit);
        if (quit) return Outcome::Quit;
        if (driver.stopped()) return Outcome::Stopped;
        if (!e.empty() && !l.mayFail) {
            error = "line " + std::to_string(l.number) + ": " + e;
            return Outcome::Failed;
        }
    }
    return Outcome::Done;
}

} // namespace pc
