/*
 * Resolves content paths to files and measures them from their own bytes: pixel size for PNG and
 * SVG images, seconds for WAV and Ogg Vorbis clips. image and clip look files up through file, and
 * the three keep their successes in separate maps, so a path is measured once and its pointer
 * stays valid until setRoot. A path with the language slot becomes a voice line, assembled from
 * one clip per language. Languages still to be downloaded borrow the English clip until
 * takeArrivedVoices swaps in their own.
 */
#include "platform/data/Assets.h"

#include "platform/data/Languages.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace pc {
namespace {

// A file that cannot be opened yields an empty buffer and a short file a short one, so callers
// must check the size before indexing.
std::vector<unsigned char> readHead(const std::string& file, size_t n) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> buf(n);
    in.read(reinterpret_cast<char*>(buf.data()), static_cast<std::streamsize>(n));
    buf.resize(static_cast<size_t>(in.gcount()));
    return buf;
}

uint32_t be32(const unsigned char* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }
uint32_t le32(const unsigned char* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }

bool pngSize(const std::vector<unsigned char>& h, int& w, int& hgt) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The signature takes 8 bytes and the first chunk's length and type 4 each, so the width sits
    // at 16 and the height at 20, both big-endian.
    if (h.size() < 24 || std::memcmp(h.data(), sig, 8) != 0) return false;
    w = static_cast<int>(be32(&h[16]));
    hgt = static_cast<int>(be32(&h[20]));
    // A stored value of 2^31 or more turns negative as an int and is refused here.
    return w > 0 && hgt > 0;
}

// Reads width and height (in pixels, or bare numbers) of the root <svg> element.
bool svgSize(const std::vector<unsigned char>& h, int& w, int& hgt) {
    const std::string text(h.begin(), h.end());
    const size_t pos = text.find("<svg");
    if (pos == std::string::npos) return false;
    const size_t end = text.find('>', pos);
    const std::string tag = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    auto attr = [&](const char* name, int& out) {
        const std::string key = std::string(name) + "=";
        for (size_t at = tag.find(key); at != std::string::npos; at = tag.find(key, at + 1)) {
            const char before = at > 0 ? tag[at - 1] : ' ';
            if (before != ' ' && before != '\n' && before != '\t' && before != '\r') continue;  // "stroke-width=" is not "width="
            const size_t q = at + key.size();
            if (q >= tag.size() || (tag[q] != '"' && tag[q] != '\'')) continue;
            // atof stops at the first character that cannot belong to the number: "12.5px" gives
            // 12.5, rounded to 13.
            out = static_cast<int>(std::lround(std::atof(tag.c_str() + q + 1)));
            return out > 0;
        }
        return false;
    };
    return attr("width", w) && attr("height", hgt);
}

// Length of a RIFF/WAVE clip from its fmt and data chunks; a compressed clip (ADPCM) by the
// sample count of its fact chunk where it has one, as its byte rate is only an average.
bool wavLength(const std::string& file, float& seconds) {
    // The chunk headers up to that of the data chunk must lie within these 4096 bytes; the samples
    // themselves are not needed.
    auto h = readHead(file, 4096);
    if (h.size() < 12 || std::memcmp(h.data(), "RIFF", 4) != 0 || std::memcmp(&h[8], "WAVE", 4) != 0) return false;
    uint32_t byteRate = 0, sampleRate = 0, factSamples = 0;
    uint16_t format = 0;
    size_t p = 12;
    while (p + 8 <= h.size()) {
        const uint32_t size = le32(&h[p + 4]);
        // Counted from the chunk's start, the format is at 8, the sample rate at 12 and the byte
        // rate at 16, hence the 20 bytes required.
        if (std::memcmp(&h[p], "fmt ", 4) == 0 && p + 20 <= h.size()) {
            format = le16(&h[p + 8]);
            sampleRate = le32(&h[p + 12]);
            byteRate = le32(&h[p + 16]);
        }
        if (std::memcmp(&h[p], "fact", 4) == 0 && p + 12 <= h.size()) factSamples = le32(&h[p + 8]);
        if (std::memcmp(&h[p], "data", 4) == 0) {
            if (byteRate == 0) return false;
            // Format 1 is plain PCM, where the byte rate is exact: 88200 bytes at 44100 bytes a
            // second last 2 seconds. Another format with 22050 samples at 44100 Hz lasts 0.5
            // seconds, whatever its byte rate says.
            if (format != 1 && factSamples > 0 && sampleRate > 0) {
                seconds = static_cast<float>(static_cast<double>(factSamples) / sampleRate);
                return true;
            }
            uint64_t dataBytes = size;
            std::error_code ec;
            const auto fileBytes = std::filesystem::file_size(file, ec);
            // A data size that runs past the end of the file is cut down to the bytes really
            // there.
            if (!ec && p + 8 + dataBytes > fileBytes) dataBytes = fileBytes - (p + 8);
            seconds = static_cast<float>(static_cast<double>(dataBytes) / byteRate);
            return true;
        }
        // Chunks start at even offsets, and the pad byte is not part of the stored size: a chunk
        // of 5 bytes takes 8 + 5 + 1 = 14.
        p += 8 + size + (size & 1);
    }
    return false;
}

uint64_t le64(const unsigned char* p) { return uint64_t(le32(p)) | (uint64_t(le32(p + 4)) << 32); }

std::vector<unsigned char> readTail(const std::string& file, size_t n) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const std::streamoff size = in.tellg();
    // tellg answers -1 for a file that did not open, so this covers that case and the empty file
    // alike.
    if (size <= 0) return {};
    const std::streamoff from = size > std::streamoff(n) ? size - std::streamoff(n) : 0;
    in.seekg(from);
    std::vector<unsigned char> buf(size_t(size - from));
    in.read(reinterpret_cast<char*>(buf.data()), static_cast<std::streamsize>(buf.size()));
    buf.resize(static_cast<size_t>(in.gcount()));
    return buf;
}

// Length of an Ogg Vorbis clip: the sample rate of its identification header (the first
// page's packet) and the sample count of its last page (the granule position).
bool oggLength(const std::string& file, float& seconds) {
    auto h = readHead(file, 512);
    if (h.size() < 28 || std::memcmp(h.data(), "OggS", 4) != 0) return false;
    // The page header is 27 bytes plus a table of segment lengths, whose entry count is byte 26.
    // With one segment the packet starts at 28 and its sample rate, 12 bytes in, at 40.
    const size_t packet = 27 + h[26];
    if (packet + 16 > h.size() || h[packet] != 1 || std::memcmp(&h[packet + 1], "vorbis", 6) != 0) return false;
    const uint32_t rate = le32(&h[packet + 12]);
    // A page holds at most 64 KiB past its header: the last one starts in the file's last 66 KiB.
    auto t = readTail(file, 66 * 1024);
    // Searched from the back, so the first match is the last page. The starting point leaves room
    // for the 14 header bytes read below, and a tail shorter than that gets no pass at all.
    for (size_t at = t.size() >= 14 ? t.size() - 14 : 0; at-- > 0;) {
        if (std::memcmp(&t[at], "OggS", 4) != 0 || t[at + 4] != 0) continue;
        const uint64_t samples = le64(&t[at + 6]);
        // All bits set marks a page on which no packet ends, so it has no sample count to offer.
        // Otherwise 96000 samples at 48000 Hz give 2 seconds.
        if (rate == 0 || samples == ~uint64_t(0)) return false;
        seconds = static_cast<float>(static_cast<double>(samples) / rate);
        return true;
    }
    return false;
}

} // namespace

AssetCatalogue::AssetCatalogue(std::string contentRoot) : root_(std::move(contentRoot)) {}

// Destroys the cached entries, so pointers handed out earlier must not be used afterwards.
// Clearing fetched_ lets a language be asked for again under the new root.
void AssetCatalogue::setRoot(std::string contentRoot) {
    root_ = std::move(contentRoot);
    images_.clear();
    clips_.clear();
    files_.clear();
    parsed_.clear();
    awaited_.clear();
    fetched_.clear();
}

const AssetInfo* AssetCatalogue::file(const std::string& path, std::string& error) {
    if (auto it = files_.find(path); it != files_.end()) return it->second.get();
    if (path.find("..") != std::string::npos || (!path.empty() && path[0] == '/')) {
        error = "asset path '" + path + "' must stay inside the content folder";
        return nullptr;
    }
    auto info = std::make_unique<AssetInfo>();
    info->path = path;
    info->file = (std::filesystem::path(root_) / path).string();
    std::error_code ec;
    // A miss is not remembered, so a file that arrives later is found by the next call;
    // takeArrivedVoices depends on this.
    if (!std::filesystem::is_regular_file(info->file, ec)) {
        error = "no asset file '" + path + "' in " + root_;
        return nullptr;
    }
    return (files_[path] = std::move(info)).get();
}

// Images and clips are included because their lookups pass through file; a clip played from an
// .ogg file appears under that name.
std::vector<std::string> AssetCatalogue::filesRead() const {
    std::vector<std::string> out;
    for (auto& [path, info] : files_) out.push_back(info->file);
    return out;
}

const AssetInfo* AssetCatalogue::image(const std::string& path, std::string& error) {
    if (auto it = images_.find(path); it != images_.end()) return it->second.get();
    const AssetInfo* f = file(path, error);
    if (!f) return nullptr;
    // A copy, so that the size goes into the image's own entry and the one in files_ stays as it
    // was.
    auto info = std::make_unique<AssetInfo>(*f);
    auto head = readHead(info->file, 2048);
    if (!pngSize(head, info->width, info->height) && !svgSize(head, info->width, info->height)) {
        error = "cannot read the size of image '" + path + "' (PNG, or SVG with width and height)";
        return nullptr;
    }
    return (images_[path] = std::move(info)).get();
}

const AssetInfo* AssetCatalogue::clip(const std::string& path, std::string& error) {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second.get();
    if (path.find(kLanguageSlot) != std::string::npos) return voiceLine(path, error);
    const AssetInfo* f = file(path, error);
    // The page's content holds its clips as Ogg Vorbis beside their .wav names (scripts/build-web):
    // scene data and reports keep the name, the mixer plays the file it stands for.
    const std::string ogg = std::filesystem::path(path).replace_extension(".ogg").string();
    std::string oggError;
    // The second lookup has its own error string, so a clip with neither file is reported under
    // the name asked for. When the .ogg file is found, error still holds the first miss: it means
    // something only beside a null result.
    if (!f && ogg != path) f = file(ogg, oggError);
    if (!f) return nullptr;
    auto info = std::make_unique<AssetInfo>(*f);
    info->path = path;
    if (!wavLength(info->file, info->length) && !oggLength(info->file, info->length)) {
        error = "cannot read the length of clip '" + path + "' (a WAV or Ogg Vorbis file is expected)";
        return nullptr;
    }
    return (clips_[path] = std::move(info)).get();
}

// Stands for the English clip wherever a single file is asked for.
const AssetInfo* AssetCatalogue::voiceLine(const std::string& path, std::string& error) {
    const size_t at = path.find(kLanguageSlot);
    if (path.find(kLanguageSlot, at + 1) != std::string::npos) {
        error = "a voice line names the language once: '" + path + "'";
        return nullptr;
    }
    auto inLanguage = [&](int language) {
        std::string one = path;
        one.replace(at, kLanguageSlot.size(), kLanguageCodes[size_t(language)]);
        return one;
    };
    std::vector<const AssetInfo*> spoken(kLanguageCodes.size(), nullptr);
    std::vector<int> awaited;
    for (size_t language = 0; language < kLanguageCodes.size(); ++language) {
        std::string missing;
        // With a code in place of the slot, clip measures an ordinary file and leaves it in
        // clips_, where the lookup below finds it.
        if (!clip(inLanguage(int(language)), missing)) {
            // English must be present, since it stands in for the others; another language may be
            // missing only while there is a way to fetch it.
            if (!fetchVoices_ || int(language) == kEnglish) {
                error = missing;
                return nullptr;
            }
            awaited.push_back(int(language));
            continue;
        }
        AssetInfo& clipInfo = *clips_.at(inLanguage(int(language)));
        clipInfo.voiceLine = true;
        spoken[language] = &clipInfo;
    }
    // Done after the loop because the English clip may not be known before it ends, and because a
    // failure above then leaves nothing in awaited_.
    for (int language : awaited) {
        spoken[size_t(language)] = spoken[kEnglish];
        awaited_[language].push_back(path);
    }
    auto info = std::make_unique<AssetInfo>(*spoken[kEnglish]);
    info->path = path;
    info->spoken = std::move(spoken);
    return (clips_[path] = std::move(info)).get();
}

// Does one of two things for a language with awaited voice lines: while its clips are missing it
// asks for them, once; when they are there it puts them into the voice lines already handed out.
void AssetCatalogue::takeArrivedVoices(int language) {
    auto it = awaited_.find(language);
    if (it == awaited_.end()) return;
    auto inLanguage = [&](std::string path) {
        return path.replace(path.find(kLanguageSlot), kLanguageSlot.size(), kLanguageCodes[size_t(language)]);
    };
    // A language's clips come all at once (the page writes its download in one go): while
    // the first is missing, so are the others.
    std::string missing;
    if (!clip(inLanguage(it->second.front()), missing)) {
        if (fetched_.size() <= size_t(language)) fetched_.resize(size_t(language) + 1, false);
        // voiceLine fills awaited_ only when fetchVoices_ is set, so it must stay set while
        // entries remain.
        if (!fetched_[size_t(language)]) fetchVoices_(kLanguageCodes[size_t(language)]);
        fetched_[size_t(language)] = true;
        return;
    }
    std::vector<std::string> still;
    for (const std::string& path : it->second) {
        const std::string one = inLanguage(path);
        if (!clip(one, missing)) {
            still.push_back(path);
            continue;
        }
        AssetInfo& clipInfo = *clips_.at(one);
        clipInfo.voiceLine = true;
        // The entry is changed in place, so whoever holds the voice line's pointer gets the new
        // clip without asking again.
        clips_.at(path)->spoken[size_t(language)] = &clipInfo;
    }
    // Lines whose clip is still missing keep the English one and are tried again on the next call.
    if (still.empty()) awaited_.erase(it);
    else it->second = std::move(still);
}

} // namespace pc
