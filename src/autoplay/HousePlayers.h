#pragma once
// The player for the dog house cleaning and repair: it presses the pulsing tool button, taps a
// broken board that has come alive, takes the tool or part the hand points at and rubs it over
// its target until it locks or the bar is full, and presses the next and final buttons.
#include "autoplay/GroomingPlayers.h"

namespace pc {

class HousePlayer : public GroomingPlayer {
public:
    PlayerMove act(PlayContext& ctx) override;
};

} // namespace pc
