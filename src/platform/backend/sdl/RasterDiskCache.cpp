#include "platform/backend/sdl/RasterDiskCache.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/core/UserFolders.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'P', 'C', 'R', 'A', 'S', 'T', '2', '\n'};

struct Header {
    char magic[8];
    uint32_t width, height, format;
    uint64_t sourceBytes;
    int64_t sourceMtimeNs;
    uint32_t pathBytes;
};

bool sourceStamp(const std::string& file, uint64_t& bytes, int64_t& mtimeNs) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return false;
    bytes = uint64_t(st.st_size);
    mtimeNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

uint64_t fnv1a(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

} // namespace

RasterDiskCache::RasterDiskCache(std::string folder, uint64_t maxBytes) : folder_(std::move(folder)), maxBytes_(maxBytes) {}

std::string RasterDiskCache::defaultFolder() { return artCacheFolder(); }

std::string RasterDiskCache::entryPath(const std::string& file, int w, int h, uint32_t format) const {
    char name[80];
    std::snprintf(name, sizeof name, "%016llx-%dx%d-%08x.px", static_cast<unsigned long long>(fnv1a(file)), w, h, format);
    return folder_ + "/" + name;
}

SDL_Surface* RasterDiskCache::load(const std::string& file, int w, int h, uint32_t format) const {
    if (folder_.empty() || SDL_BYTESPERPIXEL(format) != 4) return nullptr;
    uint64_t bytes = 0;
    int64_t mtime = 0;
    if (!sourceStamp(file, bytes, mtime)) return nullptr;
    const std::string path = entryPath(file, w, h, format);
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return nullptr;
    Header hd{};
    std::string stored;
    bool ok = std::fread(&hd, sizeof hd, 1, f) == 1 && std::memcmp(hd.magic, kMagic, 8) == 0 && hd.width == uint32_t(w) &&
              hd.height == uint32_t(h) && hd.format == format && hd.sourceBytes == bytes && hd.sourceMtimeNs == mtime &&
              hd.pathBytes == file.size();
    if (ok) {
        stored.resize(hd.pathBytes);
        ok = std::fread(stored.data(), 1, stored.size(), f) == stored.size() && stored == file;
    }
    SDL_Surface* s = ok ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format) : nullptr;
    if (s) {
        auto* px = static_cast<unsigned char*>(s->pixels);
        const size_t row = size_t(w) * 4;
        if (size_t(s->pitch) == row) ok = std::fread(px, row, size_t(h), f) == size_t(h);
        else
            for (int y = 0; y < h && ok; ++y) ok = std::fread(px + size_t(y) * size_t(s->pitch), row, 1, f) == 1;
        if (!ok) SDL_FreeSurface(s), s = nullptr;
    }
    std::fclose(f);
    if (s) ::utimensat(AT_FDCWD, path.c_str(), nullptr, 0);  // most recently used
    return s;
}

void RasterDiskCache::store(const std::string& file, SDL_Surface* s) {
    if (folder_.empty() || !s || s->format->BytesPerPixel != 4) return;
    const int w = s->w, h = s->h;
    Header hd{};
    std::memcpy(hd.magic, kMagic, 8);
    hd.width = uint32_t(w), hd.height = uint32_t(h), hd.format = s->format->format;
    hd.pathBytes = uint32_t(file.size());
    if (!sourceStamp(file, hd.sourceBytes, hd.sourceMtimeNs)) return;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    const std::string path = entryPath(file, w, h, hd.format);
    const std::string tmp = path + ".tmp" + std::to_string(::getpid());
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return;
    bool ok = std::fwrite(&hd, sizeof hd, 1, f) == 1 && std::fwrite(file.data(), 1, file.size(), f) == file.size();
    const auto* px = static_cast<const unsigned char*>(s->pixels);
    for (int y = 0; y < h && ok; ++y) ok = std::fwrite(px + size_t(y) * size_t(s->pitch), 4, size_t(w), f) == size_t(w);
    ok = std::fclose(f) == 0 && ok;
    if (ok) fs::rename(tmp, path, ec);
    if (!ok || ec) fs::remove(tmp, ec);
    trim();
}

void RasterDiskCache::trim() {
    struct Entry { fs::path path; fs::file_time_type time; uint64_t bytes; };
    std::vector<Entry> entries;
    uint64_t total = 0;
    std::error_code ec;
    const auto stale = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (auto it = fs::directory_iterator(folder_, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (it->path().filename().string().find(".tmp") != std::string::npos) {
            if (it->last_write_time(ec) < stale) fs::remove(it->path(), ec);   // left by a process that died
            continue;
        }
        if (it->path().extension() != ".px") continue;
        const uint64_t bytes = it->file_size(ec);
        if (ec) continue;
        entries.push_back({it->path(), it->last_write_time(ec), bytes});
        total += bytes;
    }
    if (total <= maxBytes_) return;
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.time < b.time; });
    for (auto& e : entries) {
        if (total <= maxBytes_ * 4 / 5) break;
        if (fs::remove(e.path, ec)) total -= e.bytes;
    }
}

} // namespace pc
