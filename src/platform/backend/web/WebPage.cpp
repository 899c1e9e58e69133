/*
 * Drives the game from the browser's animation frames and passes other requests to C functions
 * that the page provides. runMainLoop keeps the two callbacks in one shared state and registers
 * pageFrame, which repeats the step until endPageFrame raises a flag, then saves and reports the
 * frame. A step that answers false, or throws a std::exception, ends the process instead.
 */
#include "platform/backend/web/WebPage.h"

#include "platform/backend/sdl/RasterWorker.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>

extern "C" {
void pcWebFrameShown();
int pcWebHeld();
void pcWebSave();
int pcWebOpen(const char* url);
int pcWebOnline();
int pcWebSecure();
int pcWebPromotion();
void pcWebAbortFetch(unsigned id);
void pcWebFetchLanguage(const char* code);
void pcWebGameSeconds(double seconds);
void pcWebArtFrame(double ms, double largestPiece, int held, double budgetMs, double bandPixels);
}

namespace pc::web {
namespace {

// The page runs one program, and its animation frames reach it through emscripten's main loop.
struct MainLoop {
    std::function<bool()> step;
    std::function<int()> finish;
    bool frameEnded = false;
    double frameStartMs = 0;
};
// Null until runMainLoop sets it, so endPageFrame and pageFrameSeconds test it first; pageFrame is
// registered only after it is set.
MainLoop* mainLoop = nullptr;

[[noreturn]] void endProgram(int code) {
    emscripten_cancel_main_loop();
    std::exit(code);
}

void pageFrame() {
    if (pcWebHeld()) return;   // no frame of the game in this animation frame
    MainLoop& loop = *mainLoop;
    // Cleared before the first step: left set by the previous frame, it would end this one with no
    // step run.
    loop.frameEnded = false;
    loop.frameStartMs = emscripten_get_now();
    try {
        while (!loop.frameEnded)
            if (!loop.step()) endProgram(loop.finish());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "puppy-care: internal error: %s\n", e.what());
        endProgram(1);
    }
    // Reached only when a step ended the frame: endProgram does not return, so the program's last
    // frame skips both calls.
    pcWebSave();
    pcWebFrameShown();
}

} // namespace

void runMainLoop(std::function<bool()> step, std::function<int()> finish) {
    // On the heap, because the state must outlive this call's stack.
    mainLoop = new MainLoop{std::move(step), std::move(finish)};
    // 0: at the browser's animation frames; true: main's stack unwinds here, the program lives on.
    emscripten_set_main_loop(pageFrame, 0, true);
}

void endPageFrame() {
    if (mainLoop) mainLoop->frameEnded = true;
}

double pageFrameSeconds() { return mainLoop ? (emscripten_get_now() - mainLoop->frameStartMs) / 1000.0 : 0; }

bool openPage(const std::string& url) { return pcWebOpen(url.c_str()) != 0; }
bool browserOnline() { return pcWebOnline() != 0; }
bool pageIsSecure() { return pcWebSecure() != 0; }
bool promotionConfigured() { return pcWebPromotion() != 0; }
void abortFetch(unsigned id) { pcWebAbortFetch(id); }
void fetchLanguage(const std::string& code) { pcWebFetchLanguage(code.c_str()); }
void showGameSeconds(double seconds) { pcWebGameSeconds(seconds); }
void showArtFrame(double ms, long largestPiece, bool held, double budgetMs) {
    pcWebArtFrame(ms, double(largestPiece), held ? 1 : 0, budgetMs, double(kMainLoopBandPixels));
}

} // namespace pc::web
