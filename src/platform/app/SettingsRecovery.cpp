#include "platform/app/SettingsRecovery.h"

#include <climits>
#include <cstdint>

#include "platform/core/FileText.h"

#include <nlohmann/json.hpp>

namespace pc {
namespace {

class Scanner {
public:
    explicit Scanner(const std::string& text) : s_(text) {}

    // Members are looked for wherever they stand: braces and commas only separate them, so a
    // missing, doubled or stray brace loses nothing, and anything else is damage passed over.
    std::map<std::string, int> pairs() {
        std::map<std::string, int> out;
        while (true) {
            skipSpace();
            if (at_ >= s_.size()) break;
            const char c = peek();
            if (c == '{' || c == '}' || c == '[' || c == ']' || c == ',') {
                ++at_;
                continue;
            }
            if (c != '"') {
                resumeAt(at_);
                continue;
            }
            const size_t start = at_;
            std::string key;
            int value = 0;
            size_t valueAt = 0;
            if (pair(key, value, valueAt)) {
                out[key] = value;
            } else if (valueAt && skipWhole(valueAt)) {
                // A whole object, array or text as the value: passed over as one member.
            } else if (valueAt && (s_[valueAt] == '{' || s_[valueAt] == '[')) {
                // An object or array left open or broken: its inside is read for members.
                at_ = valueAt + 1;
            } else {
                resumeAt(start + 1);
            }
        }
        return out;
    }

private:
    // Damage: the scan resumes at the next quote from `from`, which may open a whole pair.
    void resumeAt(size_t from) {
        at_ = s_.find('"', from);
        if (at_ == std::string::npos) at_ = s_.size();
    }

    // `valueAt` is where the value began once a good key and its colon were read, else 0.
    bool pair(std::string& key, int& value, size_t& valueAt) {
        if (!string(key)) return false;
        skipSpace();
        if (!take(':')) return false;
        skipSpace();
        valueAt = at_;
        if (!integer(value)) return false;
        skipSpace();
        return at_ < s_.size() && (peek() == ',' || peek() == '}');
    }

    // Past a text, or an object or array that is whole JSON, starting at `from`; false for any
    // other value and for one left open or broken. Nesting deeper than a settings file could
    // hold counts as broken, so a run of open brackets is read once, not once per bracket.
    bool skipWhole(size_t from) {
        if (from >= s_.size()) return false;
        if (s_[from] == '"') {
            for (size_t i = from + 1; i < s_.size(); ++i) {
                if (s_[i] == '\\') {
                    ++i;
                } else if (s_[i] == '"') {
                    at_ = i + 1;
                    return true;
                }
            }
            return false;
        }
        if (s_[from] != '{' && s_[from] != '[') return false;
        constexpr int kMaxDepth = 64;
        int depth = 0;
        bool inString = false;
        for (size_t i = from; i < s_.size(); ++i) {
            const char c = s_[i];
            if (inString) {
                if (c == '\\') ++i;
                else if (c == '"') inString = false;
            } else if (c == '"') {
                inString = true;
            } else if (c == '{' || c == '[') {
                if (++depth > kMaxDepth) return false;
            } else if ((c == '}' || c == ']') && --depth == 0) {
                if (!nlohmann::json::accept(s_.begin() + long(from), s_.begin() + long(i) + 1)) return false;
                at_ = i + 1;
                return true;
            }
        }
        return false;
    }

    // A JSON string with its escapes; false for control characters, bad escapes, a lone
    // surrogate or invalid UTF-8 (the scan then resumes after the member).
    bool string(std::string& out) {
        if (!take('"')) return false;
        while (at_ < s_.size()) {
            const auto c = static_cast<unsigned char>(s_[at_++]);
            if (c == '"') return isValidUtf8(out);
            if (c < 0x20) return false;
            if (c != '\\') {
                out += char(c);
                continue;
            }
            if (at_ >= s_.size()) return false;
            const char e = s_[at_++];
            switch (e) {
            case '"': case '\\': case '/': out += e; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': if (!unicode(out)) return false; break;
            default: return false;
            }
        }
        return false;
    }

    bool hex4(uint32_t& v) {
        if (at_ + 4 > s_.size()) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = s_[at_++];
            v <<= 4;
            if (h >= '0' && h <= '9') v |= uint32_t(h - '0');
            else if (h >= 'a' && h <= 'f') v |= uint32_t(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F') v |= uint32_t(h - 'A' + 10);
            else return false;
        }
        return true;
    }

    bool unicode(std::string& out) {
        uint32_t cp = 0;
        if (!hex4(cp) || (cp >= 0xDC00 && cp <= 0xDFFF)) return false;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            uint32_t low = 0;
            if (!take('\\') || !take('u') || !hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
        return true;
    }

    // JSON's integer grammar (no fraction or exponent), within 32 bits.
    bool integer(int& value) {
        const bool negative = take('-');
        if (at_ >= s_.size() || !digit(peek())) return false;
        if (peek() == '0' && at_ + 1 < s_.size() && digit(s_[at_ + 1])) return false;
        int64_t n = 0;
        while (at_ < s_.size() && digit(peek())) {
            n = n * 10 + (s_[at_++] - '0');
            if (n > int64_t(INT_MAX) + 1) return false;
        }
        if (at_ < s_.size() && (peek() == '.' || peek() == 'e' || peek() == 'E')) return false;
        if (negative) n = -n;
        if (n < INT_MIN || n > INT_MAX) return false;
        value = int(n);
        return true;
    }

    static bool digit(char c) { return c >= '0' && c <= '9'; }
    char peek() const { return s_[at_]; }
    bool take(char c) {
        if (at_ < s_.size() && s_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    void skipSpace() {
        while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\t' || s_[at_] == '\n' || s_[at_] == '\r')) ++at_;
    }

    const std::string& s_;
    size_t at_ = 0;
};

} // namespace

std::map<std::string, int> recoverSettingsPairs(const std::string& text) { return Scanner(text).pairs(); }

} // namespace pc
