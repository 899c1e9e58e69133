// The whole game as the built-in player plays it, drawn every frame, with per scene:
//   - game logic, the frame's drawing as the game does it (draw list built, pictures made or
//     uploaded where the frame needs them, drawn), and the two together, in ms per frame;
//   - the same frame drawn again through our draw list, beside its floor: the SDL calls that
//     drawing made, recorded and replayed directly (the same textures, copies and meshes in the
//     same order), on the frames where nothing had to be made or uploaded. The two run in
//     turns (which goes first alternates) on every third frame, and every 60th frame checks
//     that both left the same pixels.
// Software: SDL's software renderer on a surface in memory, at 1920x1280 and at 1280x853.
// Window: the renderer SDL picks for a real window, as the program asks for it (accelerated
// where there is one, vsync), presented after each drawing; it needs a display (DISPLAY set,
// e.g. Xvfb; bench/window-draw.sh starts one) and is skipped without one.
// InParts: the software renderer drawing only what changed since the last frame (FrameDiff.h),
// as the window does with it, beside whole frames on a second surface: the drawing's ms per frame
// of both, the share of the view drawn in parts, and a check of every frame's pixels.
// Frames that load a scene, and the first frame, are kept apart (their cost is the load's and
// the new scene's art). The third argument says whether the loading screen's forecast of the
// next scene is taken, as the program's hosts take it (1), or not (0: every picture is made
// when a frame first needs it), so the two can be set side by side.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/sdl/ArtRasteriser.h"
#include "platform/backend/sdl/Letterbox.h"
#include "platform/backend/sdl/RasterDiskCache.h"
#include "platform/backend/sdl/SdlDrawer.h"
#include "platform/backend/sdl/RasterWorker.h"
#include "platform/backend/sdl/SoftwareFrame.h"
#include "platform/backend/sdl/TextureCache.h"
#include "platform/render/ArtForecast.h"
#include "platform/render/DrawList.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/Screen.h"
#include "support/Percentile.h"
#include "support/SdlReplay.h"
#include "support/WholeGame.h"

namespace pc {
namespace {

using Clock = std::chrono::steady_clock;
using bench::percentile;

constexpr uint64_t kPairEvery = 3;     // frames between measurements of ours against the floor
constexpr uint64_t kCheckEvery = 60;   // frames between pixel checks of ours against the floor

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

struct SceneFigures {
    std::vector<double> logic, draw, total;   // every frame that loads nothing
    std::vector<double> ours, floor;          // the paired frames
    std::vector<double> loadDraw;             // the frames that load a scene
    int checked = 0, differed = 0;
};

// Where a frame is drawn: a render target, its view, and a way to show what was drawn.
struct Target {
    SDL_Renderer* renderer = nullptr;
    SdlDrawer* drawer = nullptr;
    ViewRect view;
    bool present = false;                          // a window: each drawing is presented
    std::function<bool(std::vector<uint8_t>&)> pixels;   // the view's pixels, for the check
    void finish() const {
        if (present) SDL_RenderPresent(renderer);
        else SDL_RenderFlush(renderer);
    }
};

// Plays the game once, drawing every frame on `target`; "done" or what went wrong.
std::string playDrawn(bench::GameContent& game, const Target& t, bool foresee, std::map<int, SceneFigures>& figures) {
    Engine& engine = *game.engine;
    DrawList list, forecast;
    ArtAlternates alternates;
    DrawList resting;
    bench::DirectReplay replay;
    std::vector<SdlCall> calls;
    std::vector<SdlGeometry> geometry;
    std::vector<uint8_t> a, b;
    uint64_t frame = 0;
    return bench::playWholeGame(game, [&](const bench::FrameInfo& f) {
        SceneFigures& s = figures[f.scene];
        if (t.present) SDL_PumpEvents();
        ++frame;
        // The frame as the game draws it, recorded (into kept buffers: the cost is a copy of
        // each call's few bytes, nothing beside the drawing).
        calls.clear(), geometry.clear();
        const auto t0 = Clock::now();
        if (const int scene = foresee ? takeArtForecast(engine, forecast, &alternates, &resting) : -1; scene >= 0)
            t.drawer->foresee(scene, forecast, alternates, resting);
        buildDrawList(engine, list);
        t.drawer->record(&calls, &geometry);
        t.drawer->draw(list, t.view, false);
        t.drawer->record(nullptr);
        t.finish();
        t.drawer->endFrame();
        const double drawMs = msSince(t0);
        if (f.loaded || frame == 1) {   // the first frame draws the first scene's new art
            s.loadDraw.push_back(drawMs);
            return;
        }
        s.logic.push_back(f.logicUs / 1000);
        s.draw.push_back(drawMs);
        s.total.push_back(f.logicUs / 1000 + drawMs);
        if (frame % kPairEvery) return;

        replay.keep(calls, geometry, list.background, t.view, t.drawer->coveredView());
        auto ours = [&] {
            const auto t1 = Clock::now();
            buildDrawList(engine, list);
            t.drawer->draw(list, t.view, false);
            t.finish();
            return msSince(t1);
        };
        auto direct = [&] {
            const auto t1 = Clock::now();
            replay.draw(t.renderer);
            t.finish();
            return msSince(t1);
        };
        const bool check = t.pixels && frame % kCheckEvery == 0;
        if ((frame / kPairEvery) % 2) {
            s.ours.push_back(ours());
            if (check) t.pixels(a);
            s.floor.push_back(direct());
            if (check) t.pixels(b);
        } else {
            s.floor.push_back(direct());
            if (check) t.pixels(b);
            s.ours.push_back(ours());
            if (check) t.pixels(a);
        }
        if (check) {
            ++s.checked;
            if (a != b) ++s.differed;
        }
    });
}

double sum(const std::vector<double>& v) {
    double s = 0;
    for (double x : v) s += x;
    return s;
}

void printFigures(const char* what, const std::map<int, SceneFigures>& figures, benchmark::State& state) {
    std::printf("\n%s (ms per frame; ratio = ours / floor, medians of the paired frames)\n", what);
    std::printf("%-5s %6s %8s %8s %8s %8s %9s %9s %9s %7s %6s %10s %7s\n", "scene", "frames", "logic", "draw", "draw p99", "total",
                "total p99", "ours", "floor", "ratio", "pairs", "load draw", "checks");
    std::vector<double> allOurs, allFloor, allTotal;
    int differed = 0;
    for (const auto& [scene, s] : figures) {
        const double o = percentile(s.ours, 0.5), fl = percentile(s.floor, 0.5);
        std::printf("%-5d %6zu %8.3f %8.3f %8.3f %8.3f %9.3f %9.3f %9.3f %6.2fx %6zu %10.2f %3d/%-3d\n", scene, s.draw.size(),
                    percentile(s.logic, 0.5), percentile(s.draw, 0.5), percentile(s.draw, 0.99), percentile(s.total, 0.5),
                    percentile(s.total, 0.99), o, fl, fl > 0 ? o / fl : 0.0, s.ours.size(), percentile(s.loadDraw, 0.5), s.checked - s.differed,
                    s.checked);
        allOurs.insert(allOurs.end(), s.ours.begin(), s.ours.end());
        allFloor.insert(allFloor.end(), s.floor.begin(), s.floor.end());
        allTotal.insert(allTotal.end(), s.total.begin(), s.total.end());
        differed += s.differed;
        const std::string key = "scene" + std::to_string(scene);
        state.counters[key + "_total_ms"] = percentile(s.total, 0.5);
        state.counters[key + "_ratio"] = fl > 0 ? o / fl : 0;
    }
    const double ratio = sum(allFloor) > 0 ? sum(allOurs) / sum(allFloor) : 0;
    std::printf("all   %6zu %8s %8s %8s %8.3f %9.3f %9.3f %9.3f %6.2fx  (ratio of the sums over every paired frame)\n", allTotal.size(), "",
                "", "", percentile(allTotal, 0.5), percentile(allTotal, 0.99), sum(allOurs) / double(std::max<size_t>(1, allOurs.size())),
                sum(allFloor) / double(std::max<size_t>(1, allFloor.size())), ratio);
    if (differed) std::printf("WARNING: %d checked frames differed between our drawing and the replay\n", differed);
    state.counters["ratio"] = ratio;
    state.counters["differed"] = differed;
}

// The view's pixels of a software frame.
std::function<bool(std::vector<uint8_t>&)> surfacePixels(SDL_Surface* s, ViewRect v) {
    return [s, v](std::vector<uint8_t>& out) {
        out.resize(size_t(v.w) * size_t(v.h) * 4);
        for (int y = 0; y < v.h; ++y)
            std::memcpy(&out[size_t(y) * size_t(v.w) * 4], static_cast<uint8_t*>(s->pixels) + size_t(v.y + y) * size_t(s->pitch) + size_t(v.x) * 4,
                        size_t(v.w) * 4);
        return true;
    };
}

void BM_GameDrawnSoftware(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    std::map<int, SceneFigures> figures;
    std::string outcome;
    for (auto _ : state) {
        bench::GameContent game;
        const Letterbox box = Letterbox::fit(w, h, w, h);
        game.engine->screen().setSize(box.viewW, box.viewH);
        SoftwareFrame frame(box.drawableW, box.drawableH, RasterDiskCache::defaultFolder(), game.engine->assets().root());
        if (!frame.ok()) {
            state.SkipWithError("no software renderer");
            return;
        }
        Target t;
        t.renderer = frame.renderer();
        t.drawer = &frame.drawer();
        t.view = {box.viewX, box.viewY, box.viewW, box.viewH};
        t.pixels = surfacePixels(frame.surface(), t.view);
        figures.clear();
        outcome = playDrawn(game, t, state.range(2) != 0, figures);
        std::printf("art: %d pictures a frame waited for, %d made ahead for a foreseen scene\n", t.drawer->textures().waitedFor(),
                    t.drawer->textures().madeAhead());
        std::printf("art: %d pictures rasterised, %d from the disk cache\n", frame.rasteriser().rasterisedCount(),
                    frame.rasteriser().fromDiskCount());
    }
    if (outcome != "done") state.SkipWithError(outcome.c_str());
    printFigures(("software renderer, " + std::to_string(w) + "x" + std::to_string(h)).c_str(), figures, state);
}
BENCHMARK(BM_GameDrawnSoftware)
    ->Args({1920, 1280, 1})
    ->Args({1280, 853, 1})
    ->Args({1920, 1280, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

struct PartsFigures {
    std::vector<double> parts, whole;
    double drawn = 0, view = 0;
    int differed = 0;
};

constexpr int kDifferencesShown = 5;

int differedBefore(const std::map<int, PartsFigures>& figures) {
    int n = 0;
    for (const auto& [scene, s] : figures) n += s.differed;
    return n - 1;
}

// How many pixels differ between two surfaces of one size, and the box holding them.
void printDifference(uint64_t frame, int scene, SDL_Surface* a, SDL_Surface* b) {
    int count = 0, x0 = a->w, y0 = a->h, x1 = -1, y1 = -1;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(a->pixels) + size_t(y) * size_t(a->pitch));
        const auto* rb = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b->pixels) + size_t(y) * size_t(b->pitch));
        for (int x = 0; x < a->w; ++x)
            if (ra[x] != rb[x]) ++count, x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    std::printf("frame %llu, scene %d: %d pixels differ, within %d,%d to %d,%d\n", (unsigned long long)frame, scene, count, x0, y0, x1, y1);
}

void BM_GameDrawnSoftwareInParts(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    std::map<int, PartsFigures> figures;
    std::string outcome;
    for (auto _ : state) {
        bench::GameContent game;
        game.engine->screen().setSize(w, h);
        // No disk cache: one would let the second drawer read a size the first has just made
        // where the first made it anew, and the two would draw from different textures.
        SoftwareFrame parts(w, h, "", game.engine->assets().root());
        SoftwareFrame whole(w, h, "", game.engine->assets().root());
        if (!parts.ok() || !whole.ok()) {
            state.SkipWithError("no software renderer");
            return;
        }
        parts.drawer().keepUnchangedPixels(true);
        const ViewRect view{0, 0, w, h};
        DrawList list, forecast, resting;
        ArtAlternates alternates;
        uint64_t frame = 0;
        figures.clear();
        outcome = bench::playWholeGame(game, [&](const bench::FrameInfo& f) {
            PartsFigures& s = figures[f.scene];
            if (const int scene = takeArtForecast(*game.engine, forecast, &alternates, &resting); scene >= 0)
                parts.drawer().foresee(scene, forecast, alternates, resting), whole.drawer().foresee(scene, forecast, alternates, resting);
            buildDrawList(*game.engine, list);
            auto timed = [&](SoftwareFrame& target) {
                const auto t0 = Clock::now();
                target.draw(list, view, false);
                return msSince(t0);
            };
            const bool partsFirst = ++frame % 2;
            const double a = partsFirst ? timed(parts) : 0, b = timed(whole), c = partsFirst ? a : timed(parts);
            if (std::memcmp(parts.surface()->pixels, whole.surface()->pixels, size_t(parts.surface()->pitch) * size_t(h)) != 0 &&
                ++s.differed + differedBefore(figures) <= kDifferencesShown)
                printDifference(frame, f.scene, parts.surface(), whole.surface());
            if (f.loaded || frame == 1) return;
            s.parts.push_back(c), s.whole.push_back(b);
            s.drawn += double(parts.drawer().drawnPixels()), s.view += double(w) * h;
        });
    }
    if (outcome != "done") state.SkipWithError(outcome.c_str());
    std::printf("\nsoftware renderer, %dx%d: drawn in parts against whole frames (ms per frame; every frame's pixels compared)\n", w, h);
    std::printf("%-5s %6s %8s %8s %8s %8s %7s %8s\n", "scene", "frames", "parts", "p99", "whole", "p99", "drawn", "differed");
    int differed = 0;
    double partsSum = 0, wholeSum = 0;
    for (const auto& [scene, s] : figures) {
        std::printf("%-5d %6zu %8.3f %8.3f %8.3f %8.3f %6.1f%% %8d\n", scene, s.parts.size(), percentile(s.parts, 0.5), percentile(s.parts, 0.99),
                    percentile(s.whole, 0.5), percentile(s.whole, 0.99), s.view > 0 ? 100 * s.drawn / s.view : 0.0, s.differed);
        differed += s.differed, partsSum += sum(s.parts), wholeSum += sum(s.whole);
    }
    std::printf("all: parts / whole %.2fx of the drawing's time; %d frames differed\n", wholeSum > 0 ? partsSum / wholeSum : 0.0, differed);
    if (differed) std::printf("WARNING: %d frames drawn in parts differed from whole frames\n", differed);
    state.counters["ratio"] = wholeSum > 0 ? partsSum / wholeSum : 0;
    state.counters["differed"] = differed;
}
BENCHMARK(BM_GameDrawnSoftwareInParts)->Args({1920, 1280})->Args({1280, 853})->Iterations(1)->Unit(benchmark::kSecond);

// A window as the program opens it, with the renderer SDL picks and the program's vsync request.
void BM_GameDrawnWindow(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display (set DISPLAY, e.g. under Xvfb: bench/window-draw.sh)");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Window* window = SDL_CreateWindow("Puppy Care bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    std::map<int, SceneFigures> figures;
    std::string outcome;
    for (auto _ : state) {
        bench::GameContent game;
        ArtRasteriser raster(RasterDiskCache::defaultFolder(), game.engine->assets().root());
        // As the program's window: sizes nobody foresaw are made on a worker thread.
        auto worker = makeThreadRasterWorker(raster);
        SdlDrawer drawer(renderer, raster, worker.get());
        int dw = w, dh = h;
        SDL_GetRendererOutputSize(renderer, &dw, &dh);
        const Letterbox box = Letterbox::fit(w, h, dw, dh);
        game.engine->screen().setSize(box.viewW, box.viewH);
        Target t;
        t.renderer = renderer;
        t.drawer = &drawer;
        t.view = {box.viewX, box.viewY, box.viewW, box.viewH};
        t.present = true;
        figures.clear();
        outcome = playDrawn(game, t, state.range(2) != 0, figures);
        std::printf("art: %d pictures a frame waited for, %d made ahead for a foreseen scene\n", t.drawer->textures().waitedFor(),
                    t.drawer->textures().madeAhead());
        std::printf("art: %d pictures rasterised, %d from the disk cache\n", raster.rasterisedCount(), raster.fromDiskCount());
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (outcome != "done") state.SkipWithError(outcome.c_str());
    state.SetLabel(std::string(info.name) + ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync" : ", no vsync"));
    printFigures(("window on " + std::string(display) + ", renderer " + info.name +
                  ((info.flags & SDL_RENDERER_ACCELERATED) ? " (accelerated)" : "") +
                  ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync" : ", no vsync") + ", " + std::to_string(w) + "x" + std::to_string(h) +
                  ", each drawing presented")
                     .c_str(),
                 figures, state);
}
BENCHMARK(BM_GameDrawnWindow)
    ->Args({1280, 853, 1})
    ->Args({1920, 1280, 1})
    ->Args({1280, 853, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
} // namespace pc

BENCHMARK_MAIN();
