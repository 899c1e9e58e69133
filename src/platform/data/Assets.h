#pragma once
// Asset references that scene data binds (sprites, clips, meshes, textures) and the catalogue
// that resolves a path to its facts. The catalogue reads only file headers (an image's width
// and height, a clip's length), so binding a scene never decodes pixels or sound.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vec.h"

namespace pc {

struct AssetInfo {
    std::string path;       // relative to the content folder, "art/bath/shower.svg"
    std::string file;       // absolute file path
    int width = 0;          // images: reference pixels
    int height = 0;
    float length = 0;       // clips: seconds
    // A voice line: its clip in each language, in the order of kLanguageCodes (empty otherwise).
    std::vector<const AssetInfo*> spoken = {};
    bool voiceLine = false;  // one language's clip of a voice line (the music ducks under it)
};

// Where a voice line's path names the language: "audio/{lang}/greet1.wav".
inline constexpr std::string_view kLanguageSlot = "{lang}";

template <class Tag>
class AssetRef {
public:
    AssetRef() = default;
    explicit AssetRef(const AssetInfo* info) : info_(info) {}
    explicit operator bool() const { return info_ != nullptr; }
    bool operator==(const AssetRef&) const = default;
    const AssetInfo* info() const { return info_; }
    const std::string& path() const {
        static const std::string none;
        return info_ ? info_->path : none;
    }

private:
    const AssetInfo* info_ = nullptr;
};

struct SpriteTag {};
struct ClipTag {};
struct MeshTag {};
struct TextureTag {};

// A picture drawn by a sprite renderer or an image; its size in world units is its pixel size
// over the art's scale of 128 reference pixels per unit.
class Sprite : public AssetRef<SpriteTag> {
public:
    using AssetRef::AssetRef;
    static constexpr float kPixelsPerUnit = 128.0f;
    Vec2 pixelSize() const { return info() ? Vec2(float(info()->width), float(info()->height)) : Vec2(); }
    Vec2 worldSize() const { return pixelSize() * (1.0f / kPixelsPerUnit); }
};

class AudioClip : public AssetRef<ClipTag> {
public:
    using AssetRef::AssetRef;
    float length() const { return info() ? info()->length : 0.0f; }
    bool isVoiceLine() const { return info() && (info()->voiceLine || !info()->spoken.empty()); }
    // The clip heard in a language (a place in kLanguageCodes): a voice line's clip of that
    // language, any other clip itself.
    AudioClip in(int language) const {
        if (!info() || language < 0 || size_t(language) >= info()->spoken.size()) return *this;
        return AudioClip(info()->spoken[size_t(language)]);
    }
};

class Mesh : public AssetRef<MeshTag> {
public:
    using AssetRef::AssetRef;
};

class Texture : public AssetRef<TextureTag> {
public:
    using AssetRef::AssetRef;
    Vec2 pixelSize() const { return info() ? Vec2(float(info()->width), float(info()->height)) : Vec2(); }
};

class AssetCatalogue {
public:
    explicit AssetCatalogue(std::string contentRoot = {});
    void setRoot(std::string contentRoot);
    const std::string& root() const { return root_; }

    // Resolves a content-relative path; nullptr (with `error` set) when the file is missing or
    // its header cannot be read. Results are cached for the process. A clip path with
    // kLanguageSlot is a voice line: it resolves only when every language has its clip.
    const AssetInfo* image(const std::string& path, std::string& error);
    const AssetInfo* clip(const std::string& path, std::string& error);
    const AssetInfo* file(const std::string& path, std::string& error);
    // The absolute files of every asset resolved so far.
    std::vector<std::string> filesRead() const;

    // Where the voice lines of languages other than English come after the start (the page
    // downloads a language when it is first heard): a voice line then resolves with English
    // alone, each missing language speaking English until its clips are here, and `fetch` is
    // asked once for each such language. Without it every language must have its clip.
    void setVoicesArriveLater(std::function<void(std::string_view code)> fetch) { fetchVoices_ = std::move(fetch); }
    // Before a language is heard: the clips of its voice lines that have come since take the
    // English clips' place (the first time one is missing, it is fetched).
    void takeArrivedVoices(int language);

    // Content parsed from a file (an animation clip...), kept for the process by kind and path.
    std::shared_ptr<const void> parsed(const std::string& key) const {
        auto it = parsed_.find(key);
        return it == parsed_.end() ? nullptr : it->second;
    }
    void keepParsed(const std::string& key, std::shared_ptr<const void> content) { parsed_[key] = std::move(content); }

private:
    const AssetInfo* voiceLine(const std::string& path, std::string& error);

    std::string root_;
    std::map<std::string, std::shared_ptr<const void>> parsed_;
    std::function<void(std::string_view)> fetchVoices_;
    // For each language, the voice lines (by path) still speaking English in its place.
    std::map<int, std::vector<std::string>> awaited_;
    std::vector<bool> fetched_;
    std::map<std::string, std::unique_ptr<AssetInfo>> images_, clips_, files_;
};

} // namespace pc
