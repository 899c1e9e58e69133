#pragma once
// The built-in player's whole game from the run's current scene, with `look` called at the
// start and after each of the player's moves; answers how many looks each scene got.
#include <functional>
#include <map>
#include <string>

#include "autoplay/Autoplayer.h"
#include "support/GameRun.h"

namespace pc::test {

// `moment` reads "scene N, move M"; M counts the looks at scene N so far in the run.
inline std::map<int, int> walkPlayersGame(GameRun& g, const std::function<void(const std::string& moment)>& look) {
    Autoplayer player(*g.engine, g.play(), false);
    std::map<int, int> moves;
    int last = -1;
    auto each = [&] {
        const int scene = g.scene();
        if (scene != last) moves[scene] += 0;
        const int step = moves[scene]++;
        last = scene;
        look("scene " + std::to_string(scene) + ", move " + std::to_string(step));
    };
    each();
    player.afterMove = each;
    std::string message;
    player.playGame(message);
    return moves;
}

} // namespace pc::test
