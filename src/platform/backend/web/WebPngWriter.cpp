// Screenshots in the browser build: SDL_image's own PNG writer (no libpng there).
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/backend/sdl/PngWriter.h"

namespace pc {

bool writePngFast(SDL_Surface* surface, const std::string& file, std::string& error) {
    if (surface && IMG_SavePNG(surface, file.c_str()) == 0) return true;
    error = "cannot write the screenshot " + file + ": " + SDL_GetError();
    return false;
}

} // namespace pc
