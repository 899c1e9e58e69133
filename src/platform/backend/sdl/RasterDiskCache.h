#pragma once
// Rasterised art kept on disk between runs, one file per source picture and pixel size, so
// a scene's art is rasterised once and later loads are a plain read. An entry names its
// source's path, size and modification time and is ignored when the source has changed.
// Files are written to a temporary name and renamed into place; past the size cap the least
// recently used entries are removed.
#include <cstdint>
#include <string>

struct SDL_Surface;

namespace pc {

class RasterDiskCache {
public:
    explicit RasterDiskCache(std::string folder, uint64_t maxBytes = uint64_t(256) << 20);

    // The cached picture of `file` at w x h in an SDL pixel format, or nullptr.
    SDL_Surface* load(const std::string& file, int w, int h, uint32_t format) const;
    // Keeps a 32-bit surface (of its own size and format).
    void store(const std::string& file, SDL_Surface* surface);
    const std::string& folder() const { return folder_; }

    // artCacheFolder() (platform/core/UserFolders.h): $PUPPY_ART_CACHE ("off": none), else
    // puppy-care/art in the user's cache folder, "" when none is known.
    static std::string defaultFolder();

private:
    std::string entryPath(const std::string& file, int w, int h, uint32_t format) const;
    void trim();

    std::string folder_;
    uint64_t maxBytes_;
};

} // namespace pc
