#pragma once
// Text labels through SDL2_ttf: the game's font (DejaVu Sans Bold through fontconfig) at
// each pixel size a label is drawn at, and a white texture per label, size and wrap width
// (the colour is applied when it is drawn). Labels not drawn for a while are freed.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace pc {

class TextCache {
public:
    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The label for a box of boxW x boxH pixels at `pixelSize`: one line when it fits the
    // width, else wrapped at the width with centred lines when those fit the height, else one
    // line at the smaller size that fits the width. Its size in w and h; nullptr when there is
    // no font or the text is empty.
    SDL_Texture* text(const std::string& s, int pixelSize, int boxW, int boxH, int& w, int& h);
    // Called once a frame: frees labels and font sizes not drawn for a while.
    void endFrame();
    void clear();

    // The font file used, "" when none was found (looked up now if no label was drawn yet).
    const std::string& fontFile();

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t lastUsed = 0;
    };
    struct FontEntry {
        TTF_Font* font = nullptr;
        uint64_t lastUsed = 0;
    };
    TTF_Font* font(int pixelSize);
    bool ready();

    SDL_Renderer* renderer_;
    std::string fontFile_;
    bool looked_ = false, ready_ = false;
    bool complained_ = false;
    uint64_t frame_ = 1;
    std::map<int, FontEntry> fonts_;
    std::map<std::tuple<std::string, int, int, int>, Entry> texts_;
};

} // namespace pc
