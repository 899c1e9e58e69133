#pragma once
// Players for the four mini games. Each looks at what a child sees: balloons in the sky and
// which are muddy, the dog falling next and the basket under it, the pictures of the cards it
// has turned, whether the ball has landed on a new platform and where the camera is.
#include <cstdint>
#include <map>
#include <string>

#include "autoplay/ScenePlayer.h"
#include "platform/core/Vec.h"

namespace pc {

// Pops the clean balloons, never a muddy one.
class BalloonPlayer : public ScenePlayer {
public:
    PlayerMove act(PlayContext& ctx) override;

private:
    static bool target(PlayContext& ctx, Vec2& at);
};

// Turns the baskets so the next dog falls into its own colour's basket.
class DogSortPlayer : public ScenePlayer {
public:
    PlayerMove act(PlayContext& ctx) override;
};

// Remembers every picture it has seen and turns a known pair whenever it knows one.
class MatchingPlayer : public ScenePlayer {
public:
    PlayerMove act(PlayContext& ctx) override;

private:
    std::map<std::string, std::string> seen_;   // card name -> picture
    uint64_t firstCardId_ = 0;                  // tells a new game (or a restart) from this one
};

// Jumps once the ball has landed on a new platform, keeping it on screen.
class BallJumpPlayer : public ScenePlayer {
public:
    PlayerMove act(PlayContext& ctx) override;
};

} // namespace pc
