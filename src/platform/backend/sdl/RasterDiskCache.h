#pragma once
// Rasterised art kept on disk between runs, one file per source picture and pixel size, so
// a scene's art is rasterised once and later loads are a plain read. An entry names its
// source's path, size and modification time and is ignored when the source has changed; its
// pixels are packed (PixelPacking.h). Files are written to a temporary name and renamed into
// place. Past the size cap entries are removed down to four fifths of it: first those of other
// content folders, then this one's, least recently used first. The cap holds a whole game at
// the largest window several times over.
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct SDL_Surface;

namespace pc {

class RasterDiskCache {
public:
    static constexpr uint64_t kDefaultMaxBytes = uint64_t(512) << 20;

    // `contentRoot`: the content folder this run draws from, whose entries are trimmed last.
    explicit RasterDiskCache(std::string folder, uint64_t maxBytes = kDefaultMaxBytes, std::string contentRoot = {});

    // The cached picture of `file` at w x h in an SDL pixel format, or nullptr.
    SDL_Surface* load(const std::string& file, int w, int h, uint32_t format) const;
    // Keeps a 32-bit surface (of its own size and format). Safe from several threads at once.
    void store(const std::string& file, SDL_Surface* surface);
    // The size held for `file` in `format` nearest to w x h whose width and height each lie
    // within `tolerance` (a fraction) of it, as {0, 0} when none does. The folder is listed once;
    // entries stored since are known too. Safe beside store().
    std::pair<int, int> nearSize(const std::string& file, int w, int h, uint32_t format, double tolerance);
    const std::string& folder() const { return folder_; }

    // artCacheFolder() (platform/core/UserFolders.h): $PUPPY_ART_CACHE ("off": none), else
    // puppy-care/art in the user's cache folder, "" when none is known.
    static std::string defaultFolder();

private:
    std::string entryPath(const std::string& file, int w, int h, uint32_t format) const;
    void added(uint64_t bytes);
    void trim();
    // The entry name's part that names the picture (content folder and file), for the index.
    std::string pictureKey(const std::string& file) const;
    struct HeldSize { int w, h; uint32_t format; };

    std::string folder_;
    uint64_t maxBytes_;
    std::string rootTag_;   // names this content folder's entries
    std::mutex mutex_;
    bool counted_ = false;
    uint64_t total_ = 0;    // bytes of entries, counted once and kept up to date
    bool indexed_ = false;
    std::unordered_map<std::string, std::vector<HeldSize>> sizes_;   // by pictureKey, under mutex_
};

} // namespace pc
