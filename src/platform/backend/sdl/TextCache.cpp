/*
 * Turns label strings into white textures and keeps them until they go unused. A request first
 * looks for a stored texture, and only a miss opens a font, renders a surface and uploads it.
 * Fonts and textures carry the number of the frame that last asked for them, and endFrame()
 * advances that number and frees what has fallen behind. The cache owns the textures it returns,
 * so a caller must not destroy them or hold them past endFrame() or clear().
 */
#include "platform/backend/sdl/TextCache.h"
#include "platform/backend/sdl/TextureStamp.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "platform/backend/sdl/FontLookup.h"
#include "platform/core/Log.h"

namespace pc {
namespace {

constexpr uint64_t kIdleFrames = 120;

} // namespace

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}

// fontconfig and the font library start with the first label drawn, so a frame without text
// (and a run that draws none) never pays for them.
bool TextCache::ready() {
    // Set before the attempt and not reset by clear(), so a failed lookup is not repeated for each
    // label.
    if (!looked_) {
        looked_ = true;
        fontFile_ = findFontFile("DejaVu Sans", true);
        ready_ = !fontFile_.empty() && TTF_Init() == 0;
    }
    return ready_;
}

const std::string& TextCache::fontFile() {
    ready();
    return fontFile_;
}

TextCache::~TextCache() {
    // Fonts have to be closed while the font library is still running.
    clear();
    if (ready_) TTF_Quit();
}

void TextCache::clear() {
    for (auto& [k, e] : texts_) SDL_DestroyTexture(e.texture);
    texts_.clear();
    for (auto& [k, f] : fonts_) TTF_CloseFont(f.font);
    fonts_.clear();
}

TTF_Font* TextCache::font(int size) {
    if (auto it = fonts_.find(size); it != fonts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.font;
    }
    TTF_Font* f = TTF_OpenFont(fontFile_.c_str(), size);
    if (!f) return nullptr;
    TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
    fonts_[size] = {f, frame_};
    return f;
}

SDL_Texture* TextCache::text(const std::string& s, int size, int boxW, int boxH, int& w, int& h) {
    if (s.empty() || size <= 0) return nullptr;
    if (!ready()) {
        if (!complained_) Log::error("no font for text labels (install fonts-dejavu-core); labels are not drawn");
        complained_ = true;
        return nullptr;
    }
    const auto key = std::make_tuple(s, size, boxW, boxH);
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frame_;
        w = it->second.w, h = it->second.h;
        return it->second.texture;
    }
    TTF_Font* f = font(size);
    if (!f) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    int lineW = 0, lineH = 0;
    TTF_SizeUTF8(f, s.c_str(), &lineW, &lineH);
    const bool breaks = s.find('\n') != std::string::npos;
    SDL_Surface* surface = nullptr;
    if (boxW <= 0 || (lineW <= boxW && !breaks)) {
        surface = TTF_RenderUTF8_Blended(f, s.c_str(), white);
    } else {
        surface = TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), white, Uint32(boxW));
        // Too tall when wrapped: size 20 with a 250 pixel line in a 100 pixel box gives 8. The
        // floor of 6 can leave a line wider than the box. Text with its own line breaks stays
        // wrapped, whatever its height.
        if (surface && !breaks && surface->h > boxH && lineW > 0) {
            SDL_FreeSurface(surface);
            surface = nullptr;
            if (TTF_Font* smaller = font(std::max(6, size * boxW / lineW))) surface = TTF_RenderUTF8_Blended(smaller, s.c_str(), white);
        }
    }
    if (!surface) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!t) return nullptr;
    stampPixels(t);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    // Stored under the requested size, even if drawn smaller, so the next request skips the
    // fitting.
    texts_[key] = {t, w, h, frame_};
    return t;
}

void TextCache::endFrame() {
    ++frame_;
    for (auto it = texts_.begin(); it != texts_.end();) {
        // Last used in frame 10, an entry goes when frame_ becomes 131. Adding avoids the unsigned
        // wrap that subtracting would cause in early frames.
        if (it->second.lastUsed + kIdleFrames < frame_) {
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    // A stored label does not refresh its font, so the font may close first; the texture does not
    // need it.
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        if (it->second.lastUsed + kIdleFrames < frame_) {
            TTF_CloseFont(it->second.font);
            it = fonts_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace pc
