#pragma once
// What counts as a web address: the only kind the game fetches or opens.
#include <string>

namespace pc {

// "http://host..." or "https://host..." (scheme in any case), with a host, no user information
// and a port, if any, from 1 to 65535; valid UTF-8 with no spaces, quotes, control characters or
// bidirectional marks anywhere.
bool isWebAddress(const std::string& address);

// `address` itself when it has a scheme ("https:", "file:", "javascript:"), else `address` appended to `base` with one
// slash between them; "" when it has no scheme and `base` is empty.
std::string resolveAddress(const std::string& base, const std::string& address);

} // namespace pc
