// The hosts of the browser build: the SDL window is the page's canvas, and every frame hands
// control back to the page (the browser's animation frame), so it draws, takes input, runs
// downloads and saves the data folder between frames.
#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/backend/sdl/FramePacing.h"
#include "platform/backend/sdl/SdlHost.h"
#include "platform/backend/web/WebDevices.h"
#include "platform/backend/web/WebPage.h"

namespace pc {
namespace {

constexpr double kMaxFrameSeconds = 0.1;   // as on the desktop: a stall never skips a contact
constexpr double kSliceSeconds = 0.012;    // fixed-clock frames run this long between page frames
constexpr double kShowEverySeconds = 1.0;

// The game: the real clock, every frame drawn, one frame for each of the page's.
class BrowserPacing : public FramePacing {
public:
    float frameSeconds(double realSeconds) override { return float(std::min(realSeconds, kMaxFrameSeconds)); }
    bool showFrame() override { return true; }
    void waitForNextFrame() override { web::yieldToPage(); }
};

// A run of the page's query (autoplay, frames=N...): the fixed 60 frames a second of game time
// of the desktop's headless mode, as many as fit in a slice of each page frame, so the page
// still runs downloads and saves meanwhile. Its first frame is drawn at once, then one a
// second: drawing (and rasterising each new scene's art) costs far more than a frame of logic.
class FixedClockPacing : public FramePacing {
public:
    float frameSeconds(double) override { return 1.0f / 60.0f; }
    bool showFrame() override {
        const uint64_t now = SDL_GetPerformanceCounter();
        if (shownAt_ && seconds(shownAt_, now) < kShowEverySeconds) return false;
        shownAt_ = now;
        return true;
    }
    void waitForNextFrame() override {
        const uint64_t now = SDL_GetPerformanceCounter();
        if (sliceStart_ && seconds(sliceStart_, now) < kSliceSeconds) return;
        web::yieldToPage();
        sliceStart_ = SDL_GetPerformanceCounter();
    }
    bool fixedRun() const override { return true; }

private:
    static double seconds(uint64_t a, uint64_t b) { return double(b - a) / double(SDL_GetPerformanceFrequency()); }
    uint64_t shownAt_ = 0, sliceStart_ = 0;
};

} // namespace

std::unique_ptr<Host> makeBrowserHost(bool fixedClock) {
    if (fixedClock) return makeSdlHost(std::make_unique<FixedClockPacing>());
    return makeSdlHost(std::make_unique<BrowserPacing>());
}

} // namespace pc
