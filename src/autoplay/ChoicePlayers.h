#pragma once
// Players for the choice scenes: the feeding, the dress-up and the decoration. They press
// each choice once, as a child who tries every button, bring the bottle to the mat when it
// waits, and press the next button when it shows.
#include <string>

#include "autoplay/GroomingPlayers.h"

namespace pc {

// Feeding: every food and the milk the puppy has not had yet, the bottle dragged to its
// target, then next.
class FeedingPlayer : public ScenePlayer {
public:
    PlayerMove act(PlayContext& ctx) override;
};

// Dress-up: the first item of the open grid while its category is still bare, else the next
// bare category, then next. It goes by what the puppy wears, so a category a child opened or
// dressed in between is taken as it is.
class DressUpPlayer : public ScenePlayer {
public:
    PlayerMove act(PlayContext& ctx) override;
};

// Decoration: the pulsing buttons one after another, then next.
class DecorationPlayer : public GroomingPlayer {
public:
    PlayerMove act(PlayContext& ctx) override;
};

} // namespace pc
