// The floor of the window benchmarks: a plain SDL window that draws what any game's frame must at
// least draw (one full-screen opaque picture and 20 blended sprites moving over it) at 60 frames
// a second for SECONDS, then exits. The renderer is SDL's choice, or SDL_RENDER_DRIVER's, as in
// the program; vsync is asked for, and where it does not hold a sleep keeps 60 a second.
// Usage: floor-window WxH SECONDS; prints the renderer and the frames a second.
#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    int w = 1280, h = 853;
    double seconds = 10;
    if (argc > 1 && std::sscanf(argv[1], "%dx%d", &w, &h) != 2) return std::fprintf(stderr, "usage: floor-window WxH SECONDS\n"), 2;
    if (argc > 2) seconds = std::atof(argv[2]);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::fprintf(stderr, "%s\n", SDL_GetError()), 1;
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!r) return std::fprintf(stderr, "%s\n", SDL_GetError()), 1;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);

    // A full-screen picture and a round sprite, made once in the renderer's texture format.
    auto texture = [&](int tw, int th, bool round) {
        std::vector<Uint32> px(size_t(tw) * size_t(th));
        for (int y = 0; y < th; ++y)
            for (int x = 0; x < tw; ++x) {
                const float dx = (x + 0.5f) / tw - 0.5f, dy = (y + 0.5f) / th - 0.5f;
                const Uint32 a = !round ? 255 : dx * dx + dy * dy < 0.25f ? 255 : 0;
                px[size_t(y) * size_t(tw) + size_t(x)] = a << 24 | Uint32(x * 255 / tw) << 16 | Uint32(y * 255 / th) << 8 | 128;
            }
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tw, th);
        SDL_UpdateTexture(t, nullptr, px.data(), tw * 4);
        SDL_SetTextureBlendMode(t, round ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        return t;
    };
    SDL_Texture* background = texture(w, h, false);
    const int side = h / 6;
    SDL_Texture* sprite = texture(side, side, true);

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto next = start;
    long frames = 0;
    for (bool quit = false; !quit && Clock::now() - start < std::chrono::duration<double>(seconds);) {
        for (SDL_Event e; SDL_PollEvent(&e);) quit = quit || e.type == SDL_QUIT;
        const double t = std::chrono::duration<double>(Clock::now() - start).count();
        SDL_RenderCopy(r, background, nullptr, nullptr);
        for (int i = 0; i < 20; ++i) {
            const SDL_FRect d{float(w - side) * (0.5f + 0.45f * float(std::sin(t + i))),
                              float(h - side) * (0.5f + 0.45f * float(std::cos(t * 1.3 + i * 0.7))), float(side), float(side)};
            SDL_RenderCopyF(r, sprite, nullptr, &d);
        }
        SDL_RenderPresent(r);
        ++frames;
        next += std::chrono::microseconds(16667);
        if (next > Clock::now()) std::this_thread::sleep_until(next);
        else next = Clock::now();
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("floor: %s, %.1f frames a second over %.1f s\n", info.name, double(frames) / wall, wall);
    SDL_Quit();
    return 0;
}
