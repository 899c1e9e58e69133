#pragma once
// The balloon game's controller on "bg": a balloon a second at a random x between -3.89 and
// 3.89; popping a good one grows the bar, popping a "Dirty" one or letting a good one escape
// shrinks it. Its next button stores "Button4" and goes back to the selection screen.
#include "minigames/BarMiniGame.h"

namespace pc {

class BallonMiniGame : public BarMiniGame {
public:
    static constexpr float kSpawnHalfWidth = 3.89f;

    void onUpdate() override;
    void NextBtn();
    static void describe(ClassInfo<BallonMiniGame>& c);

protected:
    int templateCount() const override { return 5; }
    float spawnX() override;
};

// Each balloon: rises 10 units in 3 s; a press inside its collider's bounding box pops it.
class GeneratingBalons : public Behaviour {
public:
    static constexpr float kRise = 10.0f;
    static constexpr float kRiseSeconds = 3.0f;

    void onStart() override;
    void onUpdate() override;
    static void describe(ClassInfo<GeneratingBalons>& c);

private:
    bool gone_ = false;  // popped or escaped: it counts once
};

} // namespace pc
