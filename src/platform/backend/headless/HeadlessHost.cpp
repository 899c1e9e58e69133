#include "platform/backend/Host.h"

#include <SDL2/SDL.h>

#include <chrono>

#include "platform/backend/sdl/ArtRasteriser.h"
#include "platform/backend/sdl/Letterbox.h"
#include "platform/backend/sdl/RasterDiskCache.h"
#include "platform/backend/sdl/SdlDrawer.h"
#include "platform/backend/sdl/SoftwareFrame.h"
#include "platform/core/Log.h"
#include "platform/data/Assets.h"
#include "platform/render/DrawList.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/engine/Engine.h"
#include "platform/render/Screen.h"

namespace pc {
namespace {

// No device: a fixed 60 frames a second of game time, as fast as the machine runs. Input
// comes only from the script driver. Nothing is drawn except the frames a screenshot asks
// for, which SDL's software renderer draws on a surface in memory, letterboxed to the asked size.
class HeadlessHost : public Host {
public:
    ~HeadlessHost() override { logArtCounts(frame_ ? &frame_->rasteriser() : nullptr); }

    bool open(Engine& engine, const HostOptions& o, std::string&) override {
        // Whatever of SDL a screenshot starts must never look for a display or a sound card.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        // A size that is not 3:2 is letterboxed as the window is: the scripts see the view.
        box_ = Letterbox::fit(o.width, o.height, o.width, o.height);
        engine.screen().setSize(box_.viewW, box_.viewH);
        return true;
    }
    bool pollInput(Engine&) override { return true; }
    float frameSeconds() override { return 1.0f / 60.0f; }
    void present(Engine&) override {}
    bool realTime() const override { return false; }

    bool screenshot(Engine& engine, const std::string& file, std::string& error) override {
        const int w = box_.drawableW, h = box_.drawableH;
        if (!frame_ || frame_->width() != w || frame_->height() != h)
            frame_ = std::make_unique<SoftwareFrame>(w, h, RasterDiskCache::defaultFolder(), engine.assets().root());
        if (!frame_->ok()) {
            error = "cannot draw a frame without a display";
            return false;
        }
        const auto t0 = std::chrono::steady_clock::now();
        DrawList list;
        buildDrawList(engine, list);
        frame_->draw(list, ViewRect{box_.viewX, box_.viewY, box_.viewW, box_.viewH}, true);
        const auto t1 = std::chrono::steady_clock::now();
        const bool ok = frame_->savePng(file, error);
        const auto t2 = std::chrono::steady_clock::now();
        using ms = std::chrono::duration<double, std::milli>;
        Log::debug("screenshot: " + std::to_string(list.commands().size()) + " draw commands drawn in " +
                   std::to_string(ms(t1 - t0).count()) + " ms, written in " + std::to_string(ms(t2 - t1).count()) + " ms");
        return ok;
    }

private:
    std::unique_ptr<SoftwareFrame> frame_;
    Letterbox box_;
};

} // namespace

std::unique_ptr<Host> makeHeadlessHost() { return std::make_unique<HeadlessHost>(); }

} // namespace pc
