#include "platform/render/DrawList.h"
#include "platform/backend/sdl/SdlImageDecoder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>

namespace pc {
namespace {

uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint16_t be16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }

// The picture's size and SDL_image type name from its header; false when the bytes are no
// PNG or JPEG. GIF is not taken: SDL_image's own GIF decoder frees memory it never allocated on
// a 29-byte file (found by fuzzing), and a downloaded picture must never reach such a path.
bool headerSize(const uint8_t* d, size_t n, long& w, long& h, const char*& type) {
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (n >= 24 && std::memcmp(d, png, 8) == 0 && std::memcmp(d + 12, "IHDR", 4) == 0) {
        w = long(be32(d + 16)), h = long(be32(d + 20));
        type = "PNG";
        return true;
    }
    type = "JPG";
    if (n >= 4 && d[0] == 0xFF && d[1] == 0xD8) {
        // Walk the JPEG segments to the first start-of-frame marker.
        size_t i = 2;
        while (i + 4 <= n) {
            if (d[i] != 0xFF) return false;
            const uint8_t marker = d[i + 1];
            if (marker == 0xFF) {
                ++i;
                continue;
            }
            const size_t length = be16(d + i + 2);
            const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame) {
                if (i + 9 > n) return false;
                h = be16(d + i + 5), w = be16(d + i + 7);
                return true;
            }
            if (length < 2) return false;
            i += 2 + length;
        }
    }
    return false;
}

// Whether every PNG chunk up to IEND lies inside the bytes. libpng trusts a chunk's length and
// reads (and checksums) that many bytes past the end of a short body: a 6 KB picture claiming
// a 16 MB chunk kept the main thread busy for minutes.
bool pngChunksFit(const uint8_t* d, size_t n) {
    size_t i = 8;
    while (i + 12 <= n) {
        const size_t length = be32(d + i);
        if (length > 0x7FFFFFFFu || length > n - i - 12) return false;
        if (std::memcmp(d + i + 4, "IEND", 4) == 0) return true;
        i += 12 + length;
    }
    return false;
}

} // namespace

bool SdlImageDecoder::decodeBytes(const uint8_t* data, size_t size, int maxSide, PixelImage& out, std::string& error) {
    long w = 0, h = 0;
    const char* type = nullptr;
    if (!data || size > size_t(INT32_MAX) || !headerSize(data, size, w, h, type)) {
        error = "the body is not a PNG or JPEG picture";
        return false;
    }
    if (std::strcmp(type, "PNG") == 0 && !pngChunksFit(data, size)) {
        error = "the PNG's chunks run past its end";
        return false;
    }
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
        error = "the picture is " + std::to_string(w) + "x" + std::to_string(h) + " pixels; at most " + std::to_string(maxSide) +
                " on a side is taken";
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    // Decoded as the type its header names: left to guess, SDL_image may take broken bytes
    // holding "<svg" for a drawing and rasterise it at any size.
    SDL_Surface* raw = rw ? IMG_LoadTyped_RW(rw, 1, type) : nullptr;
    if (!raw) {
        error = std::string("the picture cannot be decoded: ") + IMG_GetError();
        return false;
    }
    // The decoder makes the surface of the header's size.
    if (raw->w != w || raw->h != h) {
        SDL_FreeSurface(raw);
        error = "the picture's pixels do not match its " + std::to_string(w) + "x" + std::to_string(h) + " header";
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba || rgba->w != w || rgba->h != h) {
        if (rgba) SDL_FreeSurface(rgba);
        error = "the picture cannot be decoded";
        return false;
    }
    out.width = rgba->w, out.height = rgba->h;
    out.rgba.assign(size_t(out.width) * size_t(out.height) * 4, 0);
    SDL_LockSurface(rgba);
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.rgba.data() + size_t(y) * size_t(out.width) * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch), size_t(out.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

} // namespace pc
