#pragma once
// Finds a font file through fontconfig, as the desktop does: the best match for a family and
// weight among the fonts installed (for "DejaVu Sans" bold, DejaVuSans-Bold.ttf from
// fonts-dejavu-core on Debian; another scalable font where that one is missing).
#include <string>

namespace pc {

// The file of the closest scalable match, "" when fontconfig knows no font at all.
std::string findFontFile(const std::string& family, bool bold);

} // namespace pc
