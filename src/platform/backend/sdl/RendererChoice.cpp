#include "platform/backend/sdl/RendererChoice.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"

namespace pc {
namespace {

constexpr unsigned kGlRenderer = 0x1F01;   // GL_RENDERER, without including the GL headers

bool containsNoCase(std::string_view s, std::string_view word) {
    return std::search(s.begin(), s.end(), word.begin(), word.end(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           }) != s.end();
}

SDL_Renderer* createWithVsync(SDL_Window* window, int index) {
    SDL_Renderer* r = SDL_CreateRenderer(window, index, SDL_RENDERER_PRESENTVSYNC);
    return r ? r : SDL_CreateRenderer(window, index, 0);
}

int softwareDriverIndex() {
    for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string_view(info.name) == "software") return i;
    }
    return -1;
}

// The OpenGL renderer string of an OpenGL renderer's context (current once it is made); "" for
// a renderer that is not OpenGL.
std::string glRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).rfind("opengl", 0) != 0) return {};
    if (!SDL_GL_GetCurrentContext()) return {};
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

} // namespace

bool isSoftwareGl(std::string_view glRenderer) {
    for (std::string_view word : {"llvmpipe", "softpipe", "swiftshader", "software rasterizer"})
        if (containsNoCase(glRenderer, word)) return true;
    return false;
}

SDL_Renderer* createWindowRenderer(SDL_Window* window, std::string& error) {
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    SDL_Renderer* renderer = createWithVsync(window, -1);
    std::string why = asked && *asked ? std::string("SDL_RENDER_DRIVER=") + asked : "SDL's first choice";
    if (renderer && !(asked && *asked)) {
        const std::string gl = glRendererName(renderer);
        const int software = softwareDriverIndex();
        if (isSoftwareGl(gl) && software >= 0) {
            SDL_DestroyRenderer(renderer);
            // The window's own framebuffer, not a texture drawn through the same software OpenGL.
            SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
            renderer = createWithVsync(window, software);
            why = "OpenGL here is " + gl + ", a software rasteriser";
        } else if (!gl.empty()) {
            why = "OpenGL on " + gl;
        }
    }
    if (!renderer) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    Log::info(std::string("drawing with ") + info.name + ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync" : ", no vsync") +
              " (" + why + ")");
    return renderer;
}

} // namespace pc
