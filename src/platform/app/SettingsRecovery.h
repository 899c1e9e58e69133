#pragma once
// Salvages a settings file the JSON parser refuses (cut off, a trailing comma, a NUL byte, a key
// that is not valid UTF-8 or holds a lone surrogate escape): every `"key": integer` pair that
// stands whole before or apart from the damage is kept, so one bad byte loses no unlock.
#include <map>
#include <string>

namespace pc {

// The well-formed pairs of `text`, an object's members as far as they can be told apart. A pair
// counts only with a valid key, a 32-bit integer, and a `,` or `}` after it (a number at a cut
// might itself be cut short). A later pair under the same key wins, as in a parsed file.
std::map<std::string, int> recoverSettingsPairs(const std::string& text);

} // namespace pc
