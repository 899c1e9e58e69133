// Drawing with SDL's software renderer at 1920x1280, each case beside a floor measured in the
// same run:
//   - a frame through our draw list (build + replay) against the same SDL calls, recorded once
//     and replayed directly: the menu and the selection screen (a handful of commands, where
//     filling pixels is nearly all of it) and the selection screen with 150 small medallions
//     over it (where the list's own cost per command can show);
//   - art drawn at the size it was rasterised against the same sprites scaled from fixed
//     512 px textures (the selection screen with 150 medallions over it); a picture drawn
//     larger than 512 px (the background) keeps its drawn size in the floor too, as no game
//     would ship it scaled up;
//   - a screenshot of the selection screen written with our fast PNG writer against SDL2_image's
//     own IMG_SavePNG (the same RGB picture, the same file);
//   - a scene's first frame (rasterise on several threads, upload, draw) from the SVG sources
//     and from the art cache, against the same steps from PNGs pre-rendered at the drawn
//     sizes with rsvg-convert (decoded on the same threads, uploaded, drawn).
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/sdl/ArtRasteriser.h"
#include "platform/backend/sdl/SdlDrawer.h"
#include "platform/backend/sdl/SoftwareFrame.h"
#include "platform/backend/sdl/TextureCache.h"
#include "platform/core/Log.h"
#include "platform/data/Assets.h"
#include "platform/data/BuildOrder.h"
#include "platform/data/Registry.h"
#include "platform/data/SceneLoader.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "support/GameContent.h"
#include "support/Ratios.h"
#include "support/SdlReplay.h"

namespace pc {
namespace {

namespace fs = std::filesystem;
constexpr int kW = 1920, kH = 1280;

// The real content with a scene loaded, medallions added and one frame run.
struct Game : bench::GameContent {
    explicit Game(int scene, int medallions = 0, float medallionScale = 1) {
        load(scene);
        addMedallions(medallions, medallionScale);
        engine->frame(1.0f / 60);
    }
    // Sprites of the six activity medallions (300 px, 2.34 units at scale 1), spread over the view.
    void addMedallions(int n, float scale) {
        const char* art[] = {"button-1-bath", "button-2-spa", "button-3-feeding", "button-4-doghouse", "button-5-dressup", "button-6-minigames"};
        std::vector<SceneObject*> roots;
        for (int i = 0; i < n; ++i) {
            std::string error;
            const AssetInfo* a = engine->assets().image(std::string("art/selection/") + art[i % 6] + ".svg", error);
            std::string name = "m";
            name += std::to_string(i);
            SceneObject& o = engine->world().create(name, 1);
            const Vec3 cam = engine->mainCamera()->transform().position();
            o.transform().setLocalPosition({cam.x - 6.5f + float(i % 15) * 0.93f, -4 + float(i / 15) * 0.9f, 0});
            o.transform().setLocalScale({scale, scale, 1});
            auto& r = o.add<SpriteRenderer>();
            r.sprite = Sprite(a);
            r.sortingOrder = 10 + i;
            roots.push_back(&o);
        }
        engine->world().awaken(roots);
    }
};

void drawThroughList(benchmark::State& state, int scene, int medallions, float scale = 1) {
    Game g(scene, medallions, scale);
    SoftwareFrame frame(kW, kH, "");
    DrawList list;
    buildDrawList(*g.engine, list);
    frame.drawer().draw(list, {0, 0, kW, kH}, true);   // rasterises everything once
    for (auto _ : state) {
        buildDrawList(*g.engine, list);
        frame.drawer().draw(list, {0, 0, kW, kH}, false);
        SDL_RenderFlush(frame.renderer());
        frame.drawer().endFrame();
    }
    state.counters["commands"] = double(list.commands().size());
}

// Builds the scene's draw list and records the SDL calls drawing it makes.
bench::DirectReplay recordCalls(Game& g, SoftwareFrame& frame, DrawList& list) {
    buildDrawList(*g.engine, list);
    return bench::drawRecording(frame.drawer(), list, {0, 0, kW, kH}, true);
}

void drawDirect(benchmark::State& state, int scene, int medallions, float scale = 1) {
    Game g(scene, medallions, scale);
    SoftwareFrame frame(kW, kH, "");
    DrawList list;
    const bench::DirectReplay replay = recordCalls(g, frame, list);
    for (auto _ : state) replay.draw(frame.renderer());
    state.counters["calls"] = double(replay.calls.size());
}

void BM_Selection_OurDrawList(benchmark::State& s) { drawThroughList(s, 1, 0); }
void BM_Selection_DirectSdlCalls(benchmark::State& s) { drawDirect(s, 1, 0); }
void BM_Menu_OurDrawList(benchmark::State& s) { drawThroughList(s, 0, 0); }
void BM_Menu_DirectSdlCalls(benchmark::State& s) { drawDirect(s, 0, 0); }
BENCHMARK(BM_Selection_OurDrawList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Selection_DirectSdlCalls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Menu_OurDrawList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Menu_DirectSdlCalls)->Unit(benchmark::kMillisecond);

// 150 medallions at a quarter size (75 px) over the selection screen: 150+ commands.
void BM_ManySprites_OurDrawList(benchmark::State& s) { drawThroughList(s, 1, 150, 0.25f); }
void BM_ManySprites_DirectSdlCalls(benchmark::State& s) { drawDirect(s, 1, 150, 0.25f); }
BENCHMARK(BM_ManySprites_OurDrawList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ManySprites_DirectSdlCalls)->Unit(benchmark::kMillisecond);

// The puppy as one sprite (the bath) and as skinned meshes on its rig (the feeding).
void BM_Bath_OurDrawList(benchmark::State& s) { drawThroughList(s, 2, 0); }
void BM_Feeding_OurDrawList(benchmark::State& s) { drawThroughList(s, 5, 0); }
BENCHMARK(BM_Bath_OurDrawList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Feeding_OurDrawList)->Unit(benchmark::kMillisecond);

// The selection screen with 150 medallions: at their rasterised size through our draw list,
// and the same copies from 512x512 textures of the same pictures, scaled by the renderer.
void BM_Heavy_RasterisedSize(benchmark::State& s) { drawThroughList(s, 1, 150); }

void BM_Heavy_Scaled512(benchmark::State& state) {
    Game g(1, 150);
    SoftwareFrame frame(kW, kH, "");
    DrawList list;
    const bench::DirectReplay recorded = recordCalls(g, frame, list);
    std::vector<SdlCall> calls = recorded.calls;
    // One 512x512 texture per picture, in the command order of the recorded calls.
    ArtRasteriser raster;
    std::vector<std::pair<const AssetInfo*, SDL_Texture*>> made;
    if (calls.size() != list.commands().size()) {
        state.SkipWithError("a command made no SDL call");
        return;
    }
    for (size_t k = 0; k < calls.size(); ++k) {
        const DrawCommand& c = list.commands()[k];
        const PixelSize drawn = rasterSize(c);
        if (!c.image || drawn.w > 512 || drawn.h > 512) continue;   // keeps its drawn-size texture
        SDL_Texture* t = nullptr;
        for (auto& [a, tex] : made)
            if (a == c.image) t = tex;
        if (!t) {
            SDL_Surface* s = raster.rasterise(c.image->file, 512, 512, SDL_PIXELFORMAT_ARGB8888);
            t = SDL_CreateTextureFromSurface(frame.renderer(), s);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            SDL_FreeSurface(s);
            made.push_back({c.image, t});
        }
        calls[k].texture = t;
        calls[k].srcX = calls[k].srcY = 0;
        calls[k].srcW = int(512 * c.source.w), calls[k].srcH = int(512 * c.source.h);
    }
    bench::DirectReplay replay;
    replay.keep(calls, recorded.geometry, list.background, {0, 0, kW, kH}, recorded.covered);
    for (auto _ : state) replay.draw(frame.renderer());
    state.counters["calls"] = double(calls.size());
    for (auto& [a, t] : made) SDL_DestroyTexture(t);
}
BENCHMARK(BM_Heavy_RasterisedSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Heavy_Scaled512)->Unit(benchmark::kMillisecond);

// A screenshot of a drawn frame: our writer against SDL2_image's, the same picture and file.
void screenshot(benchmark::State& state, bool ours) {
    Game g(1);
    DrawList list;
    buildDrawList(*g.engine, list);
    SoftwareFrame frame(kW, kH, "");
    frame.draw(list, true);
    const std::string file = (fs::temp_directory_path() / ("draw-bench-shot-" + std::to_string(::getpid()) + ".png")).string();
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(frame.surface(), SDL_PIXELFORMAT_RGB24, 0);
    for (auto _ : state) {
        std::string error;
        const bool ok = ours ? frame.savePng(file, error) : IMG_SavePNG(rgb, file.c_str()) == 0;
        if (!ok) state.SkipWithError("cannot write the screenshot");
    }
    state.counters["bytes"] = double(fs::file_size(file));
    SDL_FreeSurface(rgb);
    fs::remove(file);
}
void BM_Screenshot_FastPng(benchmark::State& s) { screenshot(s, true); }
void BM_Screenshot_SdlImagePng(benchmark::State& s) { screenshot(s, false); }
BENCHMARK(BM_Screenshot_FastPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Screenshot_SdlImagePng)->Unit(benchmark::kMillisecond);

// A scene's first frame: its art made into textures, then drawn once.
void firstFrame(benchmark::State& state, int scene, const std::string& cacheFolder) {
    Game g(scene);
    DrawList list;
    buildDrawList(*g.engine, list);
    if (!cacheFolder.empty()) {   // fill the cache once
        SoftwareFrame warm(kW, kH, cacheFolder);
        warm.draw(list, true);
    }
    for (auto _ : state) {
        SoftwareFrame frame(kW, kH, cacheFolder);
        frame.draw(list, true);
    }
}

void BM_MenuFirstFrame_FromSvg(benchmark::State& s) { firstFrame(s, 0, ""); }
void BM_MenuFirstFrame_FromArtCache(benchmark::State& s) {
    const fs::path dir = fs::temp_directory_path() / ("draw-bench-cache-" + std::to_string(::getpid()));
    firstFrame(s, 0, dir.string());
    fs::remove_all(dir);
}
void BM_SelectionFirstFrame_FromSvg(benchmark::State& s) { firstFrame(s, 1, ""); }

// The same pictures pre-rendered at their drawn sizes with rsvg-convert, then the same steps
// as the case: a new frame decodes them on the rasteriser's threads (a PNG of the right size
// is decoded, not scaled), uploads them and draws the list.
void BM_MenuFirstFrame_PrerenderedPng(benchmark::State& state) {
    Game g(0);
    DrawList list;
    buildDrawList(*g.engine, list);
    const fs::path dir = fs::temp_directory_path() / ("draw-bench-png-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::vector<std::unique_ptr<AssetInfo>> pngs;
    DrawList fromPng;
    for (DrawCommand c : list.commands()) {
        if (c.image) {
            const PixelSize size = rasterSize(c);
            const std::string png = (dir / (std::to_string(pngs.size()) + ".png")).string();
            const std::string cmd = "rsvg-convert -w " + std::to_string(size.w) + " -h " + std::to_string(size.h) + " '" + c.image->file +
                                    "' -o '" + png + "' 2>/dev/null";
            if (std::system(cmd.c_str()) != 0) {
                state.SkipWithError("rsvg-convert is not installed");
                fs::remove_all(dir);
                return;
            }
            pngs.push_back(std::make_unique<AssetInfo>(*c.image));
            pngs.back()->file = png;
            c.image = pngs.back().get();
        }
        fromPng.add(std::move(c));
    }
    for (auto _ : state) {
        SoftwareFrame frame(kW, kH, "");
        frame.draw(fromPng, true);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_MenuFirstFrame_FromSvg)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MenuFirstFrame_FromArtCache)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MenuFirstFrame_PrerenderedPng)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SelectionFirstFrame_FromSvg)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace pc

int main(int argc, char** argv) {
    return pc::bench::runWithRatios(argc, argv,
                                    {{"BM_Selection_OurDrawList", "BM_Selection_DirectSdlCalls"},
                                     {"BM_Menu_OurDrawList", "BM_Menu_DirectSdlCalls"},
                                     {"BM_ManySprites_OurDrawList", "BM_ManySprites_DirectSdlCalls"},
                                     {"BM_Heavy_RasterisedSize", "BM_Heavy_Scaled512"},
                                     {"BM_Screenshot_FastPng", "BM_Screenshot_SdlImagePng"},
                                     {"BM_MenuFirstFrame_FromSvg", "BM_MenuFirstFrame_PrerenderedPng"},
                                     {"BM_MenuFirstFrame_FromArtCache", "BM_MenuFirstFrame_PrerenderedPng"}});
}
