#include "app/CommandLine.h"

#include <cstdio>
#include <iostream>

#include <CLI/CLI.hpp>

namespace pc {

int parseCommandLine(int argc, char** argv, Options& o, bool& exitNow) {
    exitNow = false;
    CLI::App app{"Puppy Care: look after a puppy and its dog house, and play mini games.", "puppy-care"};
    app.add_flag("--headless", o.headless, "run without a window: fixed 60 frames a second of game time, as fast as the machine runs");
    app.add_option("--data-dir", o.dataDir, "folder for settings and the log (default: the user's data folder)");
    app.add_option("--content", o.contentDir, "folder of the game's content (scenes, art, audio)");
    app.add_option("--scene", o.scene, "start in this scene: a build-order index, a scene name, or a scene file");
    app.add_option("--frames", o.frames, "stop after this many frames")->check(CLI::PositiveNumber);
    app.add_option("--seconds", o.seconds, "stop after this many seconds of game time")->check(CLI::PositiveNumber);
    app.add_option("--seed", o.seed, "seed of the random numbers (same seed and script, same frames)");
    std::string size;
    app.add_option("--size", size, "screen size WxH in pixels (headless default 1920x1280, window default 1280x853)");
    app.add_flag("--fullscreen", o.fullscreen, "start in full screen (F11 switches)");
    app.add_flag("--mute", o.mute, "no sound");
    auto* shot = app.add_option("--screenshot", o.screenshot, "write the last frame (or the one at --screenshot-at) as PNG");
    app.add_option("--screenshot-at", o.screenshotAt, "seconds of game time of the frame --screenshot writes")
        ->check(CLI::NonNegativeNumber)
        ->needs(shot);
    app.add_flag("--offline", o.offline, "treat the internet as not reachable");
    app.add_option("--script", o.script, "scripted input, one command a line");
    app.add_option("--report", o.report, "write a JSON report of the run at exit");
    app.add_option("--log-level", o.logLevel, "debug, info or error")->check(CLI::IsMember({"debug", "info", "error"}));
    app.add_option("--app-id", o.appId, "the app identifier used for its store page");
    app.add_option("--ads", o.ads, "what the simulated ad networks do: fill (default), nofill, offline or slow")
        ->check(CLI::IsMember({"fill", "nofill", "offline", "slow"}));
    app.add_flag("--autoplay", o.autoplay, "the built-in player plays the whole game (exit 4 when it is stuck)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        exitNow = true;
        return 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "usage: puppy-care [options]; %s (see --help)\n", e.what());
        exitNow = true;
        return 2;
    }
    if (!size.empty()) {
        int w = 0, h = 0;
        char x = 0;
        if (std::sscanf(size.c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w < 16 || h < 16 || w > 16384 || h > 16384) {
            std::fprintf(stderr, "usage: puppy-care [options]; --size takes WxH, e.g. 1920x1280\n");
            exitNow = true;
            return 2;
        }
        o.width = w, o.height = h, o.sizeGiven = true;
    }
    return 0;
}

} // namespace pc
