// Web addresses from content and answers: the input is a base and an address on two lines. An
// address the game would fetch or open never holds a space, a quote, a control character or a
// bidirectional mark, nor user information before its host.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/net/WebAddress.h"

namespace {
bool plain(const std::string& s) {
    for (unsigned char c : s)
        if (c <= 0x20 || c == 0x7F || c == '"' || c == '\'') return false;
    for (const char* mark : {"\xe2\x80\xae", "\xe2\x80\x8f", "\xe2\x81\xa6", "\xc2\x85"})
        if (s.find(mark) != std::string::npos) return false;
    const size_t host = s.find("://") + 3;
    const size_t end = s.find_first_of("/?#", host);
    return s.substr(host, end == std::string::npos ? std::string::npos : end - host).find('@') == std::string::npos;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find('\n');
    const std::string base = input.substr(0, cut), address = cut == std::string::npos ? "" : input.substr(cut + 1);
    for (const std::string& a : {base, address, pc::resolveAddress(base, address)})
        if (pc::isWebAddress(a) && !plain(a)) std::abort();
    return 0;
}
