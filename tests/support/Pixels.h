#pragma once
// Pixels of screenshots for tests: a PNG loaded as 32-bit pixels, a pixel's colour, a colour
// compared within a tolerance, and how many pixels of a rectangle differ between two frames.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace pc::test {

struct Rgb {
    int r, g, b;
};

// A PNG as 32-bit pixels (free it with SDL_FreeSurface), or nullptr.
inline SDL_Surface* loadPng(const std::string& png) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return s;
}

inline Rgb pixel(SDL_Surface* s, int x, int y) {
    Uint32 v = 0;
    std::memcpy(&v, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
    Uint8 r, g, b;
    SDL_GetRGB(v, s->format, &r, &g, &b);
    return {r, g, b};
}

// One pixel of a PNG, or {-1, -1, -1} when it cannot be read.
inline Rgb pixelAt(const std::string& png, int x, int y) {
    SDL_Surface* s = loadPng(png);
    if (!s) return {-1, -1, -1};
    const Rgb p = pixel(s, x, y);
    SDL_FreeSurface(s);
    return p;
}

inline bool isBlack(Rgb p) { return p.r == 0 && p.g == 0 && p.b == 0; }
inline bool near(Rgb a, Rgb b) { return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3; }

// Pixels that differ between two frames inside the rectangle (x, y, w, h), clipped to the
// frames; frames of different sizes differ everywhere.
inline int differingPixels(SDL_Surface* a, SDL_Surface* b, int x0 = 0, int y0 = 0, int w = INT_MAX / 2, int h = INT_MAX / 2) {
    if (a->w != b->w || a->h != b->h) return a->w * a->h;
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y0 + h, a->h); ++y)
        for (int x = std::max(x0, 0); x < std::min(x0 + w, a->w); ++x) {
            const Rgb p = pixel(a, x, y), q = pixel(b, x, y);
            n += p.r != q.r || p.g != q.g || p.b != q.b;
        }
    return n;
}

} // namespace pc::test
