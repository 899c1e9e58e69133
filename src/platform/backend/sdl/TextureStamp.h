#pragma once
// A number that changes whenever a texture's pixels are set, kept in the texture's user data. The
// frame diff (FrameDiff.h) tells by it a texture drawn again with new pixels, or a new texture at
// the address of a freed one, from the same texture drawn again.
#include <cstdint>

struct SDL_Texture;

namespace pc {

// Gives `t` a stamp no texture had before; called after every upload of its pixels.
void stampPixels(SDL_Texture* t);
// The stamp of the last upload (0: never stamped).
uint64_t pixelStamp(SDL_Texture* t);

} // namespace pc
