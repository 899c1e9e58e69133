#pragma once
// The game state that outlives scene changes: the scene the loading screen goes to next and a
// few counters. One per process, made on first access, never saved.
#include <cstdint>

#include "flow/bedtime/PlayTime.h"

namespace pc {

class GameManager {
public:
    bool b_ExitDialogEnable = false;   // reserved
    int32_t sceneNumber = 0;           // what the loading screen loads when its bar is full
    bool p1 = false;                   // a mini game is in play
    int32_t snd = 0;                   // number of the last cheer, 1..10
    int32_t lv = 0;                    // the last selection button chosen, 1..6
    int32_t LayerColor = 4;            // reserved
    int32_t currentaddnumber = 0;      // loading screens that reached half-way this process
    bool restarting = false;           // the loading screen restarts the game just lost (not counted)
    PlayTime playTime;                 // today's play against the parents' limit

    // The one game state, made with its start values on the first call.
    static GameManager& Instance();
    // Puts the game state back to its start values, as at a fresh launch (class-state reset).
    static void resetForNewProcess();

private:
    static GameManager* instance;
};

} // namespace pc
