/*
 * Keeps each picture as one file of header, source path and packed pixels, named by hashes of the
 * content root and the path plus size and format. load() checks the header and path before it
 * unpacks; store() writes a temporary file, renames it, then adds its size to a running total that
 * can set off trim(). nearSize() answers from an index in memory, listed on its first call and
 * extended by store(). The mutex guards index and total, not the files: there the rename keeps
 * readers from half-written entries.
 */
#include "platform/backend/sdl/RasterDiskCache.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/backend/sdl/PixelPacking.h"
#include "platform/core/UserFolders.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'P', 'C', 'R', 'A', 'S', 'T', '3', '\n'};

// Written to disk just as it lies in memory, so a change to the fields needs a new kMagic, or
// older entries would be misread. The fields fill 56 bytes without padding: reserved brings
// payloadBytes to offset 48, a multiple of 8.
struct Header {
    char magic[8];
    uint32_t width, height, format;
    uint32_t pathBytes;
    uint64_t sourceBytes;
    int64_t sourceMtimeNs;
    uint32_t packing;
    uint32_t reserved;
    uint64_t payloadBytes;
};

// An entry larger than any picture the renderer takes is damaged.
constexpr uint64_t kMaxPayloadBytes = uint64_t(4096) * 4096 * 4 + 4096;

bool sourceStamp(const std::string& file, uint64_t& bytes, int64_t& mtimeNs) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return false;
    bytes = uint64_t(st.st_size);
    mtimeNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

// The result goes into file names that later runs look up, so it must not change between runs or
// builds, which std::hash does not promise. Two paths may share a value; load() tells them apart
// by the stored path.
uint64_t fnv1a(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::string tagOf(const std::string& root) {
    char tag[16];
    std::snprintf(tag, sizeof tag, "%08x", unsigned(fnv1a(root) & 0xffffffffu));
    return tag;
}

} // namespace

RasterDiskCache::RasterDiskCache(std::string folder, uint64_t maxBytes, std::string contentRoot)
    : folder_(std::move(folder)), maxBytes_(maxBytes), rootTag_(tagOf(contentRoot)) {}

std::string RasterDiskCache::defaultFolder() { return artCacheFolder(); }

std::string RasterDiskCache::pictureKey(const std::string& file) const {
    char key[64];
    std::snprintf(key, sizeof key, "%s-%016llx", rootTag_.c_str(), static_cast<unsigned long long>(fnv1a(file)));
    return key;
}

std::string RasterDiskCache::entryPath(const std::string& file, int w, int h, uint32_t format) const {
    char size[48];
    std::snprintf(size, sizeof size, "-%dx%d-%08x.px", w, h, format);
    return folder_ + "/" + pictureKey(file) + size;
}

// The answer is a hint: trim() does not take entries out of the index and the source's stamp is
// not looked at here, so load() may still return nullptr for the size given.
std::pair<int, int> RasterDiskCache::nearSize(const std::string& file, int w, int h, uint32_t format, double tolerance) {
    if (folder_.empty()) return {0, 0};
    std::lock_guard<std::mutex> lock(mutex_);
    if (!indexed_) {
        // Set before the listing, so a folder that cannot be read is not tried again at each call.
        indexed_ = true;
        std::error_code ec;
        for (auto it = fs::directory_iterator(folder_, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
            // KEY-WxH-FORMAT.px, where KEY holds no 'x' after its last '-' but the hash's digits.
            const std::string name = it->path().filename().string();
            // In KEY-640x480-0000000f.px the last dash starts the format and the one before it the
            // size, so all before dash1 is the key, its own dash included. A temporary file has
            // .px in mid-name and is passed over.
            const size_t dot = name.rfind(".px"), dash2 = name.rfind('-'), dash1 = dash2 == std::string::npos ? dash2 : name.rfind('-', dash2 - 1);
            if (dot != name.size() - 3 || dash1 == std::string::npos) continue;
            HeldSize held{};
            if (std::sscanf(name.c_str() + dash1, "-%dx%d-%x.px", &held.w, &held.h, &held.format) == 3)
                sizes_[name.substr(0, dash1)].push_back(held);
        }
    }
    auto it = sizes_.find(pictureKey(file));
    if (it == sizes_.end()) return {0, 0};
    std::pair<int, int> best{0, 0};
    double bestOff = 0;
    for (const HeldSize& s : it->second) {
        if (s.format != format) continue;
        const double offW = std::abs(double(s.w - w)) / w, offH = std::abs(double(s.h - h)) / h;
        // The worse side counts: for 200x100 wanted, a held 190x98 is off by 0.05 and 0.02, so
        // 0.05 is compared with the tolerance.
        const double off = std::max(offW, offH);
        if (off <= tolerance && (best.first == 0 || off < bestOff)) best = {s.w, s.h}, bestOff = off;
    }
    return best;
}

SDL_Surface* RasterDiskCache::load(const std::string& file, int w, int h, uint32_t format) const {
    // Rows are reckoned at 4 bytes a pixel throughout, so other formats are refused.
    if (folder_.empty() || SDL_BYTESPERPIXEL(format) != 4) return nullptr;
    uint64_t bytes = 0;
    int64_t mtime = 0;
    if (!sourceStamp(file, bytes, mtime)) return nullptr;
    const std::string path = entryPath(file, w, h, format);
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return nullptr;
    Header hd{};
    std::string stored, payload;
    // The path length and payload size are checked before they size a buffer, so a damaged header
    // cannot ask for a huge allocation.
    bool ok = std::fread(&hd, sizeof hd, 1, f) == 1 && std::memcmp(hd.magic, kMagic, 8) == 0 && hd.width == uint32_t(w) &&
              hd.height == uint32_t(h) && hd.format == format && hd.sourceBytes == bytes && hd.sourceMtimeNs == mtime &&
              hd.pathBytes == file.size() && hd.payloadBytes <= kMaxPayloadBytes;
    if (ok) {
        stored.resize(hd.pathBytes);
        ok = std::fread(stored.data(), 1, stored.size(), f) == stored.size() && stored == file;
    }
    if (ok) {
        payload.resize(size_t(hd.payloadBytes));
        ok = std::fread(payload.data(), 1, payload.size(), f) == payload.size();
    }
    std::fclose(f);
    SDL_Surface* s = ok ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format) : nullptr;
    if (!s) return nullptr;
    const size_t row = size_t(w) * 4;
    auto* px = static_cast<unsigned char*>(s->pixels);
    // Entries hold rows without padding. A surface whose pitch is just one row takes them
    // directly; a wider pitch needs a detour through a tight buffer.
    if (size_t(s->pitch) == row) {
        ok = unpackPixels(PixelPacking(hd.packing), payload, px, row * size_t(h));
    } else {
        std::vector<unsigned char> rows(row * size_t(h));
        ok = unpackPixels(PixelPacking(hd.packing), payload, rows.data(), rows.size());
        for (int y = 0; ok && y < h; ++y) std::memcpy(px + size_t(y) * size_t(s->pitch), rows.data() + size_t(y) * row, row);
    }
    if (!ok) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    ::utimensat(AT_FDCWD, path.c_str(), nullptr, 0);  // most recently used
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
    const size_t row = size_t(w) * 4;
    std::string payload;
    if (size_t(s->pitch) == row) {
        hd.packing = uint32_t(packPixels(static_cast<const unsigned char*>(s->pixels), row * size_t(h), payload));
    } else {
        std::vector<unsigned char> rows(row * size_t(h));
        for (int y = 0; y < h; ++y) std::memcpy(rows.data() + size_t(y) * row, static_cast<const unsigned char*>(s->pixels) + size_t(y) * size_t(s->pitch), row);
        hd.packing = uint32_t(packPixels(rows.data(), rows.size(), payload));
    }
    hd.payloadBytes = payload.size();
    std::error_code ec;
    fs::create_directories(folder_, ec);
    const std::string path = entryPath(file, w, h, hd.format);
    // Process id and thread hash keep writers of the same entry out of each other's file. The name
    // stays in the same folder, so the rename replaces an older entry in one step, and trim()
    // knows leftovers by the .tmp in it.
    const std::string tmp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(std::hash<std::thread::id>()(std::this_thread::get_id()));
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return;
    bool ok = std::fwrite(&hd, sizeof hd, 1, f) == 1 && std::fwrite(file.data(), 1, file.size(), f) == file.size() &&
              std::fwrite(payload.data(), 1, payload.size(), f) == payload.size();
    // fclose() stands first so that it runs even after a failed write; buffered data may also fail
    // only here, on a full disk for instance.
    ok = std::fclose(f) == 0 && ok;
    if (ok) fs::rename(tmp, path, ec);
    if (!ok || ec) {
        fs::remove(tmp, ec);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Before the index exists nothing is noted, as the first listing will find the file
        // itself.
        if (indexed_) sizes_[pictureKey(file)].push_back({w, h, hd.format});
    }
    added(sizeof hd + file.size() + payload.size());
}

void RasterDiskCache::added(uint64_t bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!counted_) {
        // The new file is already in the folder and is counted by the listing; adding bytes as
        // well would count it twice.
        trim();   // counts what is there
        counted_ = true;
        return;
    }
    total_ += bytes;
    if (total_ > maxBytes_) trim();
}

// Runs with mutex_ held by added(), as it rewrites total_. The total is taken afresh from the
// folder, so files other processes added or removed are accounted for.
void RasterDiskCache::trim() {
    struct Entry { fs::path path; bool ours; fs::file_time_type time; uint64_t bytes; };
    std::vector<Entry> entries;
    uint64_t total = 0;
    std::error_code ec;
    // A younger temporary file may still be in the hands of another thread or process, so only
    // those over an hour old are removed.
    const auto stale = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (auto it = fs::directory_iterator(folder_, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.find(".tmp") != std::string::npos) {
            if (it->last_write_time(ec) < stale) fs::remove(it->path(), ec);   // left by a process that died
            continue;
        }
        if (it->path().extension() != ".px") continue;
        const uint64_t bytes = it->file_size(ec);
        if (ec) continue;
        entries.push_back({it->path(), name.compare(0, rootTag_.size() + 1, rootTag_ + "-") == 0, it->last_write_time(ec), bytes});
        total += bytes;
    }
    total_ = total;
    if (total <= maxBytes_) return;
    // Other content folders' entries go first, then this one's; the least recently used first.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.ours != b.ours ? !a.ours : a.time < b.time; });
    for (auto& e : entries) {
        // Stopping well below the cap spares a folder listing at each store: with 512 MiB it stops
        // at about 410, leaving some 102 MiB to fill before the next trim.
        if (total_ <= maxBytes_ * 4 / 5) break;
        if (fs::remove(e.path, ec)) total_ -= e.bytes;
    }
}

} // namespace pc
