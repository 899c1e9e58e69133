// Web addresses from content and answers: the input is a base and an address on two lines. An
// address the game would fetch or open never holds a space, a quote or a control character.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/net/WebAddress.h"

namespace {
bool plain(const std::string& s) {
    for (unsigned char c : s)
        if (c <= 0x20 || c == 0x7F || c == '"' || c == '\'') return false;
    return true;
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
