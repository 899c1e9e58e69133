#pragma once
// The whole game as the built-in player plays it, headless, in this process: from a fresh,
// memory-only store and the first scene to the end, one fixed 1/60 s frame at a time, with a
// hook after every frame that says which scene the frame ran in and what its logic took.
#include <chrono>
#include <functional>
#include <string>

#include "autoplay/Autoplayer.h"
#include "driver/Driver.h"
#include "support/GameContent.h"

namespace pc::bench {

struct FrameInfo {
    int scene = -1;        // the scene active when the frame began
    bool loaded = false;   // the frame loaded a scene (its cost is the load's)
    double logicUs = 0;    // Engine::frame
};

// Plays the game to its end on `game` (a new GameContent); "done", or what went wrong.
inline std::string playWholeGame(GameContent& game, const std::function<void(const FrameInfo&)>& afterFrame) {
    Engine& engine = *game.engine;
    engine.app().setHeadless(true);
    engine.app().runStartupHooks();
    if (!game.load(0)) return "the first scene did not load";
    Driver driver(engine, [&] {
        FrameInfo f;
        f.scene = engine.scenes().activeIndex();
        const size_t loads = engine.scenes().history().size();
        const auto t0 = std::chrono::steady_clock::now();
        engine.frame(Driver::kFrame);
        f.logicUs = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        f.loaded = engine.scenes().history().size() != loads;
        afterFrame(f);
        return true;
    });
    Autoplayer player(engine, driver, false);
    std::string message;
    return player.playGame(message) == Autoplayer::Outcome::Done ? "done" : "not done: " + message;
}

} // namespace pc::bench
