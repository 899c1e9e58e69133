#include "platform/backend/sdl/SdlImageDecoder.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "platform/backend/sdl/ArtRasteriser.h"
#include "platform/backend/sdl/RasterDiskCache.h"

namespace pc {

// Through the art pipeline: an SVG is rasterised in strips on several threads, and the result
// is read from (or kept in) the art cache on disk, so only the first run ever rasterises it.
bool SdlImageDecoder::decodeFile(const std::string& file, int w, int h, std::vector<uint8_t>& out) {
    if (w <= 0 || h <= 0) return false;
    ArtRasteriser rasteriser(RasterDiskCache::defaultFolder());
    SDL_Surface* s = rasteriser.rasterise(file, w, h, RasterJob::kRgbaBytes);
    if (!s) return false;
    out.resize(size_t(w) * size_t(h) * 4);
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y)
        std::memcpy(out.data() + size_t(y) * size_t(w) * 4, static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch), size_t(w) * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

} // namespace pc
