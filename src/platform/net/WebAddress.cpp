/*
 * Recognises http and https addresses by their text alone, and joins a relative address to a base.
 */
#include "platform/net/WebAddress.h"

#include <algorithm>
#include <cctype>

namespace pc {
namespace {

// The prefix must be lower case, since only the characters of s are lowered before comparing.
bool startsWithNoCase(const std::string& s, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

} // namespace

bool isWebAddress(const std::string& a) {
    size_t rest = 0;
    if (startsWithNoCase(a, "http://")) rest = 7;
    else if (startsWithNoCase(a, "https://")) rest = 8;
    else return false;
    if (rest >= a.size() || a[rest] == '/' || a[rest] == '?' || a[rest] == '#') return false;  // no host
    // The whole address is scanned, not just the host. The unsigned cast matters where char is
    // signed: UTF-8 bytes would be negative there and fail the 0x20 test.
    return std::none_of(a.begin(), a.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\' || c == '<' || c == '>';
    });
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
