// The hosts of the browser build: the SDL window is the page's canvas, and every frame hands
// control back to the page (the browser's animation frame), so it draws, takes input, runs
// downloads and saves the data folder between frames.
#include <SDL2/SDL.h>

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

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
    float frameSeconds(double realSeconds) override {
        const float seconds = float(std::min(realSeconds, kMaxFrameSeconds));
        played_ += seconds;
        return seconds;
    }
    bool showFrame() override { return true; }
    void waitForNextFrame() override {
        web::showGameSeconds(played_);
        web::endPageFrame();
    }

private:
    double played_ = 0;   // the game time the frames had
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
        // The first frame ends its page frame at once, so that it shows without waiting.
        if (sliced_ && web::pageFrameSeconds() < kSliceSeconds) return;
        sliced_ = true;
        web::endPageFrame();
    }
    bool fixedRun() const override { return true; }

private:
    static double seconds(uint64_t a, uint64_t b) { return double(b - a) / double(SDL_GetPerformanceFrequency()); }
    uint64_t shownAt_ = 0;
    bool sliced_ = false;
};

// A run of the page's query that a person may touch (frames=N, seconds=S without autoplay):
// the same fixed 1/60 s a frame, with game time kept at the pace of the clock, so a touch lands
// when it is made. Frames behind the clock run at once, undrawn; the one that catches up is
// drawn and hands control back to the page. The first frame is always drawn (it is the one
// that rasterises the scene's art, so it is late). Time the page spent hidden is not caught up.
class FixedClockInRealTimePacing : public FramePacing {
public:
    float frameSeconds(double) override {
        if (!start_) start_ = SDL_GetPerformanceCounter();
        const double late = clockSeconds() - gameSeconds_;
        if (late > kMaxCatchUpSeconds) gameSeconds_ += late - kMaxCatchUpSeconds;
        gameSeconds_ += kFrame;
        played_ += kFrame;
        return float(kFrame);
    }
    bool showFrame() override { return !shown_ || !behind(); }
    bool realTime() const override { return true; }
    void waitForNextFrame() override {
        if (shown_ && behind()) return;
        shown_ = true;
        web::showGameSeconds(played_);
        web::endPageFrame();
    }
    bool fixedRun() const override { return true; }

private:
    static constexpr double kFrame = 1.0 / 60.0, kMaxCatchUpSeconds = 0.25;
    double clockSeconds() const {
        return double(SDL_GetPerformanceCounter() - start_) / double(SDL_GetPerformanceFrequency());
    }
    bool behind() const { return clockSeconds() - gameSeconds_ > kFrame; }
    uint64_t start_ = 0;
    double gameSeconds_ = 0;   // where the clock says the game should be (skips what it cannot catch up)
    double played_ = 0;        // the game time the frames had
    bool shown_ = false;
};

bool pageAsksForRealTime() {
    const char* pace = std::getenv("PUPPY_PACE");
    return pace && std::strcmp(pace, "realtime") == 0;
}

} // namespace

std::unique_ptr<Host> makeBrowserHost(bool fixedClock) {
    if (fixedClock && pageAsksForRealTime()) return makeSdlHost(std::make_unique<FixedClockInRealTimePacing>());
    if (fixedClock) return makeSdlHost(std::make_unique<FixedClockPacing>());
    return makeSdlHost(std::make_unique<BrowserPacing>());
}

} // namespace pc

// The browser's back gesture or key (the page turns its history's back into this call): the
// game's back key, pressed and released, as Escape is on the desktop.
extern "C" EMSCRIPTEN_KEEPALIVE void pcWebBack() {
    for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = SDLK_AC_BACK;
        e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        SDL_PushEvent(&e);
    }
}

// The page's puppy.finish() (tests end a touched run once what they waited for happened): ends
// the run as closing the window ends it, report and all.
extern "C" EMSCRIPTEN_KEEPALIVE void pcWebQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}
