#include "platform/net/WebAddress.h"

#include <algorithm>
#include <cctype>

namespace pc {
namespace {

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
    return std::none_of(a.begin(), a.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\' || c == '<' || c == '>';
    });
}

std::string resolveAddress(const std::string& base, const std::string& address) {
    const size_t scheme = address.find("://");
    if (scheme != std::string::npos && address.find_first_of("/?#") > scheme) return address;
    if (base.empty()) return {};
    const bool baseSlash = base.back() == '/';
    const bool addrSlash = !address.empty() && address.front() == '/';
    if (baseSlash && addrSlash) return base + address.substr(1);
    if (!baseSlash && !addrSlash) return base + "/" + address;
    return base + address;
}

} // namespace pc
