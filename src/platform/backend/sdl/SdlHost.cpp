#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <thread>

#include "platform/audio/AudioService.h"
#include "platform/backend/Host.h"
#include "platform/backend/sdl/ArtRasteriser.h"
#include "platform/backend/sdl/FramePacing.h"
#include "platform/backend/sdl/PictureMemory.h"
#include "platform/backend/sdl/PngWriter.h"
#include "platform/backend/sdl/Letterbox.h"
#include "platform/backend/sdl/RasterDiskCache.h"
#include "platform/backend/sdl/RasterWorker.h"
#include "platform/backend/sdl/RendererChoice.h"
#include "platform/backend/sdl/SdlDrawer.h"
#include "platform/backend/sdl/SdlEvents.h"
#include "platform/backend/sdl/SdlHost.h"
#include "platform/backend/sdl/SdlMixer.h"
#include "platform/backend/sdl/TextureCache.h"
#include "platform/core/Log.h"
#include "platform/core/Threads.h"
#include "platform/data/Assets.h"
#include "platform/render/ArtForecast.h"
#include "platform/render/DrawList.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/engine/Engine.h"
#include "platform/render/Screen.h"
#include "platform/scene/World.h"

namespace pc {
namespace {

constexpr double kMaxFrameSeconds = 0.1;    // a stall never skips a contact or a tween end
// One frame at 60 a second, about 16.7 ms. It is the spacing pace() aims for and the step
// frameSeconds() gives when it has no earlier tick.
constexpr double kMinFrameSeconds = 1.0 / 60;
constexpr uint64_t kSweepEveryFrames = 60;
constexpr uint64_t kReportEveryFrames = 300;
constexpr int kIconPixels = 64;

// b must not be earlier than a: the difference is unsigned and would wrap to a huge time.
double secondsBetween(uint64_t a, uint64_t b) { return double(b - a) / double(SDL_GetPerformanceFrequency()); }

// Where vsync holds, presenting already waits for the display; elsewhere this keeps the
// frames at most 60 a second, on a fixed timeline (FrameTimeline).
class DesktopPacing : public FramePacing {
public:
    float frameSeconds(double realSeconds) override { return float(std::min(realSeconds, kMaxFrameSeconds)); }
    bool showFrame() override { return true; }
    void waitForNextFrame() override {
        const double left = timeline_.wait(secondsBetween(0, SDL_GetPerformanceCounter()));
        if (left > 0.0005) std::this_thread::sleep_for(std::chrono::duration<double>(left));
    }

private:
    FrameTimeline timeline_{kMinFrameSeconds};
};

// The game in a resizable window: the 3:2 view letterboxed in it, drawn by the renderer chosen
// in RendererChoice.h, presented with vsync, paced by its FramePacing. A minimised window
// pauses the game (frames of 0 s) and its sound.
class SdlHost : public Host {
public:
    explicit SdlHost(std::unique_ptr<FramePacing> pacing) : pacing_(std::move(pacing)) {}
    ~SdlHost() override {
        if (drawer_)
            Log::debug("art: " + std::to_string(drawer_->textures().waitedFor()) + " pictures a frame waited for, " +
                       std::to_string(drawer_->textures().madeAhead()) + " made ahead for a foreseen scene");
        logArtCounts(rasteriser_.get());
        drawer_.reset();
        worker_.reset();
        mixer_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
#ifndef __EMSCRIPTEN__
        // In the browser the page's canvas outlives the program and keeps its last frame: SDL
        // would "destroy" it by resizing it to 0x0, a reallocation of the WebGL drawing buffer
        // that took 40 ms at the end of every run, before its report.
        if (window_) SDL_DestroyWindow(window_);
        if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
#endif
    }

    bool open(Engine& engine, const HostOptions& o, std::string& error) override {
        // Touches arrive as finger events only, the mouse as mouse events only.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        started_ = true;
        Uint32 flags = pacing_->fixedRun() ? 0 : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
        if (!window_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        SDL_SetWindowMinimumSize(window_, 240, 160);
        renderer_ = createWindowRenderer(window_, error);
        if (!renderer_) return false;

        mapLargePicturesApart();
        rasteriser_ = std::make_unique<ArtRasteriser>(RasterDiskCache::defaultFolder(), engine.assets().root());
        worker_ = kThreadsAvailable ? makeThreadRasterWorker(*rasteriser_) : makeMainLoopRasterWorker(*rasteriser_, pacing_->artBudgetMs(false, false));
        drawer_ = std::make_unique<SdlDrawer>(renderer_, *rasteriser_, worker_.get());
        // SDL's software renderer draws straight into the window's framebuffer, which keeps the
        // last frame: only what changed is drawn again. Other renderers draw whole frames.
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer_, &info) == 0 && std::string_view(info.name) == "software") drawer_->keepUnchangedPixels(true);
        if (!o.iconFile.empty())
            if (SDL_Surface* icon = rasteriser_->rasterise(o.iconFile, kIconPixels, kIconPixels)) {
                SDL_SetWindowIcon(window_, icon);
                SDL_FreeSurface(icon);
            }

        if (!pacing_->fixedRun()) openSound(engine, o.mute);
        updateLayout(engine);
        return true;
    }

    bool pollInput(Engine& engine) override {
        SDL_Event e;
        // While paused, wait for the window to come back instead of spinning.
        bool wait = events_.paused();
        while (wait ? SDL_WaitEventTimeout(&e, 100) : SDL_PollEvent(&e)) {
            wait = false;
            const unsigned fx = events_.handle(e, engine.input());
            if (fx & SdlEventTranslator::kQuit) return false;
            if (fx & SdlEventTranslator::kToggleFullscreen) toggleFullscreen();
            if (fx & (SdlEventTranslator::kResized | SdlEventTranslator::kToggleFullscreen)) updateLayout(engine);
            if (fx & (SdlEventTranslator::kResized | SdlEventTranslator::kToggleFullscreen | SdlEventTranslator::kExposed)) drawer_->redrawAll();
            if ((fx & SdlEventTranslator::kPaused) && mixer_) mixer_->setPaused(true);
            if (fx & SdlEventTranslator::kResumed) {
                if (mixer_) mixer_->setPaused(false);
                lastTick_ = 0;   // the time spent minimised is not game time
            }
        }
        return true;
    }

    float frameSeconds() override {
        if (events_.paused()) {
            lastTick_ = 0;
            return 0;
        }
        if (held_) {   // a frame waits for its pictures: the game's time stands meanwhile
            lastTick_ = SDL_GetPerformanceCounter();
            return 0;
        }
        const uint64_t now = SDL_GetPerformanceCounter();
        const double dt = lastTick_ ? secondsBetween(lastTick_, now) : kMinFrameSeconds;
        lastTick_ = now;
        return pacing_->frameSeconds(dt);
    }

    void present(Engine& engine) override {
        if (mixer_) mixer_->update();
        skipped_ = false;
        if (events_.paused()) return;
        skipped_ = !pacing_->showFrame();
        if (!skipped_) show(engine);
        pacing_->waitForNextFrame();
    }
    bool realTime() const override { return pacing_->realTime(); }
    bool skippedLastFrame() const override { return skipped_; }

    // Draws afresh and reads back without presenting, because the contents of the back buffer are
    // undefined after a present. The image covers the view without the letterbox bars.
    bool screenshot(Engine& engine, const std::string& file, std::string& error) override {
        draw(engine, true);
        const Letterbox& b = events_.letterbox();
        // Makes the whole output the viewport again, so that one left from drawing does not limit
        // the read below.
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, b.viewW, b.viewH, 32, SDL_PIXELFORMAT_RGB888);
        const SDL_Rect r{b.viewX, b.viewY, b.viewW, b.viewH};
        // The surface has the same format as the read, so the pixels land in it directly. A null
        // surface stops the test before it is used.
        bool ok = s && SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGB888, s->pixels, s->pitch) == 0;
        if (!ok) error = "cannot write the screenshot " + file + ": " + SDL_GetError();
        ok = ok && writePngFast(s, file, error);
        if (s) SDL_FreeSurface(s);
        return ok;
    }

private:
    void openSound(Engine& engine, bool mute) {
        auto mixer = std::make_unique<SdlMixer>();
        std::string why;
        if (mixer->open(why)) {
            mixer->setMuted(mute);
            mixer_ = std::move(mixer);
            engine.audio().setMixer(mixer_.get());
        } else {
            Log::info("no sound (" + why + "); the game goes on silently");
        }
    }

    void show(Engine& engine) {
        const uint64_t start = SDL_GetPerformanceCounter();
        const double budget = pacing_->artBudgetMs(anyShown_, held_);
        worker_->setBudgetMs(budget);
        held_ = !draw(engine, false, budget > 0);
        pacing_->artSpent(drawer_->textures().artMs(), drawer_->textures().largestPiece(), held_);
        if (held_) return;
        anyShown_ = true;
        drawnPixels_ += double(drawer_->drawnPixels());
        SDL_RenderPresent(renderer_);
        drawer_->endFrame();
        drawSeconds_ += secondsBetween(start, SDL_GetPerformanceCounter());
        // Right after a frame that took a forecast too: the scene before it has just gone, and
        // its textures need not wait beside the new scene's pictures as they arrive.
        if (++frames_ % kSweepEveryFrames == 0 || foresaw_) {
            if (foresaw_ && mixer_) mixer_->forgetSilentClips();
            foresaw_ = false;
            collectSceneImages(engine.world(), sceneImages_);
            drawer_->sweep(sceneImages_);
        }
        if (frames_ % kReportEveryFrames == 0) report();
    }

    bool draw(Engine& engine, bool exact, bool hold = false) {
        // The loading screen names the next scene: its pictures are made while the bar fills.
        if (const int scene = takeArtForecast(engine, forecast_, &alternates_, &resting_); scene >= 0) {
            drawer_->foresee(scene, forecast_, alternates_, resting_);
            foresaw_ = true;
        }
        buildDrawList(engine, list_);
        const Letterbox& b = events_.letterbox();
        return drawer_->draw(list_, {b.viewX, b.viewY, b.viewW, b.viewH}, exact, hold);
    }

    void updateLayout(Engine& engine) {
        int w = 0, h = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (SDL_GetRendererOutputSize(renderer_, &dw, &dh) != 0) dw = w, dh = h;
        events_.setLetterbox(Letterbox::fit(w, h, dw, dh));
        engine.screen().setSize(events_.letterbox().viewW, events_.letterbox().viewH);
        // The display's density when it tells it, else 96 a window unit per inch (a browser's
        // CSS pixel); drawable pixels per window unit on top (high-DPI displays, phones).
        float dpi = 0;
        const int display = SDL_GetWindowDisplayIndex(window_);
        if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || !(dpi > 0)) dpi = 96;
        engine.screen().setPixelsPerMm(dpi / 25.4f * float(dw) / float(w > 0 ? w : 1));
    }

    void toggleFullscreen() {
        // The desktop flag includes the plain fullscreen bit, so either kind of fullscreen counts
        // and is switched off.
        const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

    // Frames a second and what drawing and presenting took, at debug level.
    void report() {
        const uint64_t now = SDL_GetPerformanceCounter();
        if (reportedAt_) {
            const double wall = secondsBetween(reportedAt_, now);
            const Letterbox& b = events_.letterbox();
            const double view = double(b.viewW) * b.viewH * kReportEveryFrames;
            char line[200];
            std::snprintf(line, sizeof line, "%.1f frames a second; drawing and presenting %.2f ms a frame, %.1f %% of the view drawn; %d textures, %.1f MB",
                          double(kReportEveryFrames) / wall, drawSeconds_ * 1000 / kReportEveryFrames, view > 0 ? 100 * drawnPixels_ / view : 0.0,
                          drawer_->textures().textureCount(), double(drawer_->textures().textureBytes()) / (1 << 20));
            Log::debug(line);
        }
        reportedAt_ = now;
        drawSeconds_ = 0;
        drawnPixels_ = 0;
    }

    std::unique_ptr<FramePacing> pacing_;
    bool skipped_ = false;   // the last frame caught up with the clock undrawn
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool started_ = false;
    std::unique_ptr<ArtRasteriser> rasteriser_;
    std::unique_ptr<RasterWorker> worker_;
    std::unique_ptr<SdlDrawer> drawer_;
    std::unique_ptr<SdlMixer> mixer_;
    SdlEventTranslator events_;
    DrawList list_;
    DrawList forecast_;   // the next scene's pictures, while the loading screen shows
    ArtAlternates alternates_;   // and its scripts' choices of pictures
    DrawList resting_;           // and the sizes its pictures may come to rest at
    std::vector<const AssetInfo*> sceneImages_;
    uint64_t lastTick_ = 0, frames_ = 0, reportedAt_ = 0;
    bool held_ = false, anyShown_ = false;
    bool foresaw_ = false;   // this frame took a forecast
    double drawSeconds_ = 0;
    double drawnPixels_ = 0;   // since the last report
};

} // namespace

std::unique_ptr<FramePacing> makeDesktopPacing() { return std::make_unique<DesktopPacing>(); }

std::unique_ptr<Host> makeSdlHost(std::unique_ptr<FramePacing> pacing) { return std::make_unique<SdlHost>(std::move(pacing)); }

} // namespace pc
