#pragma once
// Writes a picture as an opaque RGB PNG with fast compression: a screenshot is written once
// and looked at, so a slightly larger file is worth many times less time spent deflating it.
#include <string>

struct SDL_Surface;

namespace pc {

// Any SDL surface (converted to RGB as needed); false with `error` set when it cannot be written.
bool writePngFast(SDL_Surface* surface, const std::string& file, std::string& error);

} // namespace pc
