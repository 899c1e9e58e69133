#pragma once
// Players for the care activities. They look at the scene as a child does: a pulsing tool
// button, a next button that has appeared, a tool waiting at its working spot, where the hand
// points once a tool is picked up, how painted a nail looks.
#include "autoplay/ScenePlayer.h"

namespace pc {

class DragTool;

// Bath and spa: press the pulsing button, rub the waiting tool where the hand points, press
// the next button when it shows.
class GroomingPlayer : public ScenePlayer {
public:
    PlayerMove act(PlayContext& ctx) override;

protected:
    // A tool a child could pick up now: draggable, on screen, not sliding.
    static DragTool* readyTool(PlayContext& ctx);
    // Picks the tool up, follows the hand to the target and rubs it for a while.
    static PlayerMove useTool(PlayContext& ctx, DragTool& tool, float seconds);
    static PlayerMove tapPulsingButton(PlayContext& ctx);
};

// Nail care: the cutter, each nail, a colour and the grid's next button, then the brush over
// every nail that is not fully coloured, and the final button.
class NailCarePlayer : public GroomingPlayer {
public:
    PlayerMove act(PlayContext& ctx) override;
};

} // namespace pc
