#pragma once
// The user's base folders by the XDG base directory rules: $XDG_DATA_HOME, else ~/.local/share;
// $XDG_CACHE_HOME, else ~/.cache. A variable that is unset, empty or a relative path is ignored,
// as the rules say. "" when no absolute folder can be made (no usable $HOME either).
#include <string>

namespace pc {

std::string userDataHome();
std::string userCacheHome();
// Where rasterised art and the record of the last start-up check are kept: $PUPPY_ART_CACHE
// ("off": none), else puppy-care/art in userCacheHome(); "" when none.
std::string artCacheFolder();

} // namespace pc
