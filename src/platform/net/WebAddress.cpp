#include "platform/net/WebAddress.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/core/FileText.h"

namespace pc {
namespace {

// The prefix must be lower case, since only the characters of s are lowered before comparing.
bool startsWithNoCase(const std::string& s, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// A character that has no place in an address someone reads before it opens: ASCII and C1
// controls, quotes and brackets, and the invisible marks that reorder or break text (bidi
// controls, line and paragraph separators), which could make a link read as another.
bool unsafeCharacter(char32_t c) {
    return c <= 0x20 || (c >= 0x7f && c <= 0x9f) || c == '"' || c == '\'' || c == '`' || c == '\\' || c == '<' || c == '>' ||
           c == 0x061c || c == 0x200e || c == 0x200f || (c >= 0x2028 && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}

// Each character of `s` (UTF-8) to `each`; false for a byte that is not valid UTF-8.
template <class F>
bool forEachCharacter(const std::string& s, F each) {
    if (!isValidUtf8(s)) return false;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const size_t n = b < 0x80 ? 1 : b < 0xe0 ? 2 : b < 0xf0 ? 3 : 4;
        char32_t c = n == 1 ? b : b & (0x7f >> n);
        for (size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
        if (!each(c)) return false;
        i += n;
    }
    return true;
}

// The authority ("host", "host:port", "[v6]:port") names a host, carries no user information
// (which can make "https://store.example@other.example/" lead elsewhere) and a port, if any,
// from 1 to 65535.
bool goodAuthority(const std::string& authority) {
    if (authority.empty() || authority.find('@') != std::string::npos) return false;
    size_t hostEnd = 0;
    if (authority[0] == '[') {
        hostEnd = authority.find(']');
        if (hostEnd == std::string::npos || hostEnd == 1) return false;
        ++hostEnd;
    } else {
        hostEnd = authority.find(':');
        if (hostEnd == std::string::npos) hostEnd = authority.size();
        if (hostEnd == 0) return false;
    }
    if (hostEnd == authority.size()) return true;
    if (authority[hostEnd] != ':') return false;
    const std::string port = authority.substr(hostEnd + 1);
    if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const int n = std::stoi(port);
    return n >= 1 && n <= 65535;
}

} // namespace

bool isWebAddress(const std::string& a) {
    size_t rest = 0;
    if (startsWithNoCase(a, "http://")) rest = 7;
    else if (startsWithNoCase(a, "https://")) rest = 8;
    else return false;
    if (!forEachCharacter(a, [](char32_t c) { return !unsafeCharacter(c); })) return false;
    const size_t end = a.find_first_of("/?#", rest);
    return goodAuthority(a.substr(rest, end == std::string::npos ? std::string::npos : end - rest));
}

// "name:" at the start (RFC 3986 scheme characters) makes an address absolute.
bool hasScheme(const std::string& a) {
    if (a.empty() || !std::isalpha(static_cast<unsigned char>(a[0]))) return false;
    // Reaching the end without a colon means a relative address, as does a slash before it:
    // "a/b:c" stops at the slash.
    for (char ch : a) {
        if (ch == ':') return true;
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '+' && ch != '-' && ch != '.') return false;
    }
    return false;
}

std::string resolveAddress(const std::string& base, const std::string& address) {
    if (hasScheme(address)) return address;
    if (base.empty()) return {};
    const bool baseSlash = base.back() == '/';
    const bool addrSlash = !address.empty() && address.front() == '/';
    if (baseSlash && addrSlash) return base + address.substr(1);
    if (!baseSlash && !addrSlash) return base + "/" + address;
    return base + address;
}

} // namespace pc
