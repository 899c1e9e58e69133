#pragma once
// Salvages a settings file the JSON parser refuses (cut off, a trailing comma, a NUL byte, a key
// that is not valid UTF-8 or holds a lone surrogate escape, a brace missing, replaced or stray, an
// object or array left open as a value, bytes before the first brace): every `"key": integer`
// pair that stands whole is kept wherever it stands, so one bad byte loses no unlock.
#include <map>
#include <string>

namespace pc {

// The well-formed pairs of `text`, an object's members as far as they can be told apart. A pair
// counts only with a valid key, a 32-bit integer, and a `,` or `}` after it (a number at a cut
// might itself be cut short); a whole text, object or array value is one member, passed over.
// A later pair under the same key wins, as in a parsed file.
std::map<std::string, int> recoverSettingsPairs(const std::string& text);

} // namespace pc
