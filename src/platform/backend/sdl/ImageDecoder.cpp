#include "platform/render/ImageDecoder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

namespace pc {

// Decodes an SVG (rasterised at w x h) or another picture (scaled to w x h) into RGBA8.
bool decodeImageFile(const std::string& file, int w, int h, std::vector<uint8_t>& out) {
    SDL_Surface* raw = nullptr;
    const bool svg = file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
    if (svg) {
        if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
            raw = IMG_LoadSizedSVG_RW(rw, w, h);
            SDL_RWclose(rw);
        }
    } else {
        raw = IMG_Load(file.c_str());
    }
    if (!raw) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) return false;
    SDL_Surface* sized = rgba;
    if (rgba->w != w || rgba->h != h) {
        sized = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (sized) {
            SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_NONE);
            SDL_BlitScaled(rgba, nullptr, sized, nullptr);
        }
        SDL_FreeSurface(rgba);
        if (!sized) return false;
    }
    out.assign(size_t(w) * size_t(h) * 4, 0);
    SDL_LockSurface(sized);
    for (int y = 0; y < h; ++y)
        std::memcpy(out.data() + size_t(y) * size_t(w) * 4, static_cast<uint8_t*>(sized->pixels) + size_t(y) * size_t(sized->pitch),
                    size_t(w) * 4);
    SDL_UnlockSurface(sized);
    SDL_FreeSurface(sized);
    return true;
}

} // namespace pc
