#include "platform/backend/sdl/RendererChoice.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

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

// The OpenGL renderer string of a hidden 1x1 window's context ("" where there is no OpenGL).
// The window goes at once, and with the last OpenGL window SDL unloads the OpenGL library, so a
// window drawn in software does not keep the software rasteriser (LLVM: about 50 MB) loaded.
std::string probeGlRenderer() {
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!probe) return {};
    std::string name;
    if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
        using GetString = const unsigned char* (*)(unsigned);
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
        if (text) name = reinterpret_cast<const char*>(text);
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(probe);
    return name;
}

} // namespace

bool hasGpuDevice(const std::string& devFolder) {
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(devFolder + "/dri", ec); !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
    }
    ec.clear();
    for (auto it = std::filesystem::directory_iterator(devFolder, ec); !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        if (it->path().filename().string().rfind("nvidia", 0) == 0) return true;
    return false;
}

bool isSoftwareGl(std::string_view glRenderer) {
    for (std::string_view word : {"llvmpipe", "softpipe", "swiftshader", "software rasterizer"})
        if (containsNoCase(glRenderer, word)) return true;
    return false;
}

SDL_Renderer* createWindowRenderer(SDL_Window* window, std::string& error) {
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    SDL_Renderer* renderer = nullptr;
    std::string why = asked && *asked ? std::string("SDL_RENDER_DRIVER=") + asked : "SDL's first choice";
    if (!(asked && *asked)) {
        const int software = softwareDriverIndex();
        // Only on the desktop's own displays: a page's one canvas takes no second window.
        const std::string_view video = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        const bool desktop = video == "x11" || video == "wayland";
        // No GPU device at all: any OpenGL here is a software one, and is not even loaded.
        const bool gpu = desktop && hasGpuDevice("/dev");
        const std::string gl = software >= 0 && gpu ? probeGlRenderer() : "";
        if (software >= 0 && desktop && (!gpu || isSoftwareGl(gl))) {
            // The window's own framebuffer, not a texture drawn through the same software OpenGL.
            SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
            renderer = createWithVsync(window, software);
            why = gpu ? "OpenGL here is " + gl + ", a software rasteriser" : "no GPU device in /dev: OpenGL would be a software rasteriser";
        } else if (!gl.empty()) {
            why = "OpenGL on " + gl;
        }
    }
    if (!renderer) renderer = createWithVsync(window, -1);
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
