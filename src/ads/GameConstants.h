#pragma once
// Class-wide values of the game's advertising.
namespace pc {

class GameConstants {
public:
    // Set by the first VornAdHandler::initializeSDK of the process; never cleared.
    static bool firstTimeCheck;
    static void resetClassState() { firstTimeCheck = false; }
};

} // namespace pc
