// The browser build has no fontconfig: the page carries the one font the game draws its labels
// with, at the place Debian installs it (cmake/Web.cmake packs it into game.data).
#include "platform/backend/sdl/FontLookup.h"

namespace pc {

std::string findFontFile(const std::string&, bool) { return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; }

} // namespace pc
