#pragma once
// Players for the menus: the main menu (it closes a pop-up, the privacy page or the parents'
// corner that is open before it plays), the selection screen, the loading screen, and the
// stand-in scenes of activities not built yet.
#include <set>

#include "autoplay/ScenePlayer.h"

namespace pc {

class MenuPlayer : public ScenePlayer {
public:
    PlayerMove act(PlayContext& ctx) override;
};

class LoadingPlayer : public ScenePlayer {
public:
    PlayerMove act(PlayContext& ctx) override;
};

// Chooses as a child working through the game would: the activity that opens the next button
// (the newest usable one when playing from the start), and once everything is open, the mini
// games button until each mini game has been played.
class SelectionPlayer : public ScenePlayer {
public:
    explicit SelectionPlayer(bool wantsMiniGames) : wantsMiniGames_(wantsMiniGames) {}
    PlayerMove act(PlayContext& ctx) override;

private:
    bool wantsMiniGames_;
};

class PlaceholderPlayer : public ScenePlayer {
public:
    PlayerMove act(PlayContext& ctx) override;
};

} // namespace pc
