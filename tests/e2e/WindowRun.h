#pragma once
// One run of the real program in a window on a private X display, for tests that play it with
// xdotool: a scratch folder, the display, the game with its data folder and report in the
// scratch folder, its window, and clicks at reference pixels (1920x1280) of the default window.
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/XSession.h"
#include "platform/backend/sdl/Letterbox.h"
#include "support/RunProgram.h"

namespace pc::test {

struct WindowRun {
    explicit WindowRun(const std::string& name) : scratch(name), x((scratch.path / "xvfb.log").string()) {}
    static bool available() { return onPath("Xvfb") && onPath("xdotool"); }

    // Starts the game with `args` after its data folder and report, `env` added to its
    // environment; "" or what went wrong.
    std::string start(std::vector<std::string> args, const std::vector<std::string>& env = {}) {
        if (!x.ok()) return "no X display: " + readFile(scratch.path / "xvfb.log");
        args.insert(args.begin(), {"--data-dir", data().string(), "--report", report().string()});
        game = x.startGame(args, gameLog().string(), window, env);
        if (game <= 0) return "the game did not start";
        return window.empty() ? "no window: " + readFile(gameLog()) : "";
    }

    std::filesystem::path data() const { return scratch.path / "data"; }
    std::filesystem::path report() const { return scratch.path / "report.json"; }
    std::filesystem::path gameLog() const { return scratch.path / "game.log"; }
    bool logSays(const std::string& line) const { return readFile(data() / "puppy-care.log").find(line) != std::string::npos; }

    // Moves the mouse onto a reference pixel of the default 1280x853 window and clicks.
    void click(float refX, float refY) const {
        const Letterbox box = Letterbox::fit(1280, 853, 1280, 853);
        const int px = box.viewX + int(refX / 1920 * float(box.viewW)), py = box.viewY + int(refY / 1280 * float(box.viewH));
        x.xdotool("mousemove --window " + window + " " + std::to_string(px) + " " + std::to_string(py) + " click 1");
    }

    ScratchDir scratch;
    XSession x;
    pid_t game = -1;
    std::string window;
};

} // namespace pc::test
