#pragma once
// Where the game runs: a window (SDL), nothing at all (headless, fixed clock), or a browser's
// page. The frame loop (FrameLoop.h) asks the host for each frame's input and length, runs the
// engine, then lets the host draw and present. A backend implements it (backend/Host.h has the
// desktop's hosts).
#include <memory>
#include <string>

namespace pc {

class Engine;

struct HostOptions {
    int width = 1280, height = 853;   // window size, or the headless screen size
    bool fullscreen = false;
    bool mute = false;
    std::string title = "Puppy Care";
    std::string iconFile;             // PNG or SVG for the window icon
};

class Host {
public:
    virtual ~Host() = default;
    // Opens what the host needs; false with `error` when it cannot.
    virtual bool open(Engine& engine, const HostOptions& options, std::string& error) = 0;
    // Feeds input that arrived since the last frame into the engine. Returns false when the
    // user asked to close the game.
    virtual bool pollInput(Engine& engine) = 0;
    // Unscaled seconds of the coming frame (fixed 1/60 headless; the real clock, capped at
    // 0.1 s, in a window; 0 while a minimised window is paused).
    virtual float frameSeconds() = 0;
    // Draws the frame if the host shows it (a window always; headless never).
    virtual void present(Engine& engine) = 0;
    // Whether frames follow a clock a player sees (a window; the page, its touched runs too), so
    // a frame's time is the interval between shown frames; else (headless, a page's fixed-clock
    // run) frames run as fast as they can and a frame's time is its work.
    virtual bool realTime() const = 0;
    // Whether the frame just presented was run to catch up with the clock and not drawn (the
    // page's touched runs): its time belongs to the next frame shown.
    virtual bool skippedLastFrame() const { return false; }
    // Draws the current frame and writes it as PNG.
    virtual bool screenshot(Engine& engine, const std::string& file, std::string& error) = 0;
};

} // namespace pc
