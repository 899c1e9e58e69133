#pragma once
// The dog sorting game's controller on "bg": a green or orange dog a second, alternately left
// and right of the centre line; every tap mirrors the sorting object so the right catcher is
// under the next dog. A dog on its own colour's catcher grows the bar, any other contact
// shrinks it. Its next button goes back to the selection screen. The hint hand ("Indication")
// shows a tap over the baskets at the start and again after kHintAfter seconds without a catch;
// a tap sends it away.
#include <cstdint>

#include <vector>

#include "minigames/BarMiniGame.h"

namespace pc {

class MiniGame : public BarMiniGame {
public:
    SceneObject* FlipingObject = nullptr;   // mirrored by taps

    static constexpr float kLeftFrom = -3.7f, kLeftTo = -0.484f;
    static constexpr float kRightFrom = 0.67f, kRightTo = 3.7f;

    void onCreate() override;
    void onUpdate() override;
    void NextBtn();
    // The basket a dog landed in answers: a little bounce when the dog is its own colour, a
    // shake when it is not. The controller poses it each frame (it outlives the dog).
    void basketAnswers(SceneObject& basket, bool right);
    static constexpr float kBounce = 1.15f;        // scale across at the bounce's height
    static constexpr float kShakeDegrees = 8;
    static constexpr float kAnswerSeconds = 0.3f;
    static constexpr float kHintAfter = 8.0f;      // seconds without a catch before the tap is shown again
    static constexpr float kTapSeconds = 0.8f;     // one tap of the hint hand
    static constexpr float kTapHeight = 1.6f, kTapLift = 0.4f;   // over the sorter, and how far it lifts
    static void describe(ClassInfo<MiniGame>& c);

protected:
    int templateCount() const override { return 2; }
    float spawnX() override;

private:
    bool chek = true;      // which way the next tap mirrors
    bool chek1 = true;     // taps mirror while true
    int32_t counter = 0;   // 1 after a left spawn, 0 after a right one
    struct Answer {
        SceneObject* basket = nullptr;   // none once the answer is over
        bool right = false;
        double since = 0;                // scaled game time it began
    };
    std::vector<Answer> answers_;
    void poseBaskets();
    void hint(bool on);
    void poseHint();
    bool hinting_ = false;
    double quietSince_ = 0;   // scaled game time of the last catch, or of the hint sent away
};

// Each dog: falls 10 units in 3 s; its first contact is a catch, right or wrong.
class GeneratingDogs : public Behaviour {
public:
    static constexpr float kFall = 10.0f;
    static constexpr float kFallSeconds = 3.0f;

    void onStart() override;
    void onTriggerBegin(SceneObject& other) override;
    static void describe(ClassInfo<GeneratingDogs>& c);

private:
    bool caught_ = false;  // a second contact begun in the same step changes nothing
};

} // namespace pc
