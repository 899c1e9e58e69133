// The floor of the window benchmarks: a plain SDL window that draws what any game's frame must at
// least draw (one full-screen opaque picture and 20 blended sprites moving over it) at 60 frames
// a second for SECONDS, then exits. The renderer is SDL's choice, or SDL_RENDER_DRIVER's, as in
// the program; vsync is asked for, and where it does not hold a sleep keeps 60 a second.
// Usage: floor-window WxH SECONDS; prints the renderer, the frames a second and the intervals
// between frame starts (p50, p99, max), the figures the game's report gives per scene, so that
// what a busy machine does to a window that does almost nothing shows beside the game's.
#include <SDL2/SDL.h>

#include <algorithm>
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
    std::vector<double> intervals;   // ms between frame starts
    auto lastStart = start;
    for (bool quit = false; !quit && Clock::now() - start < std::chrono::duration<double>(seconds);) {
        for (SDL_Event e; SDL_PollEvent(&e);) quit = quit || e.type == SDL_QUIT;
        const auto frameStart = Clock::now();
        if (frames > 0) intervals.push_back(std::chrono::duration<double, std::milli>(frameStart - lastStart).count());
        lastStart = frameStart;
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
    std::sort(intervals.begin(), intervals.end());
    auto at = [&](double q) { return intervals.empty() ? 0.0 : intervals[std::min(intervals.size() - 1, size_t(q * double(intervals.size())))]; };
    std::printf("floor: %s, %.1f frames a second over %.1f s; intervals p50 %.2f, p99 %.2f, max %.2f ms\n", info.name,
                double(frames) / wall, wall, at(0.5), at(0.99), intervals.empty() ? 0.0 : intervals.back());
    SDL_Quit();
    return 0;
}
