#pragma once
// The feeding: four choice buttons serve three foods in bowls and the milk, in any order. A
// food is shown in front of the puppy, eaten (animation and sound) and its bowl shrinks away;
// the milk slides the bottle in, which the child drags to its target to pour. Once all four
// have been eaten the next button shows; it stores "Button4" and goes back to the selection
// screen through the loading screen. No cheer. The hint hand shows the next food to serve or the
// next button; it waits while a food is served and eaten, points at the bottle when it has slid
// in (the bottle then places it) and goes off screen once the milk is poured.
#include <cstdint>
#include <vector>

#include "activities/ChoiceHint.h"
#include "platform/core/Vec.h"
#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class FoodEating : public Behaviour, public ChoiceProgress {
public:
    std::vector<SceneObject*> ListOfBowlContaintingFood;   // 0..2 the foods, 3 the milk
    std::vector<SceneObject*> ListOfButtons;               // the four choice buttons
    SceneObject* Nextbtn = nullptr;

    static constexpr int kChoices = 4;
    static constexpr int kMilk = 3;
    static constexpr float kPopSeconds = 0.1f;
    static constexpr float kEatingDelay = 0.5f;
    static constexpr float kShrinkDelay = 1.0f;
    static constexpr float kShrinkSeconds = 2.0f;
    static constexpr float kBottleSeconds = 0.5f;
    static inline const Vec3 kBottleSpot{-3.68f, -1.78f, 0};

    void onCreate() override;
    void onUpdate() override;
    void GridBtn(int temp);
    void EatingAnimation();
    void ForDrinkingMilk();
    void StartEating();
    void NextSCeneCalling();

    // What has been eaten, in choice order 0..3 (for tests and the player).
    bool eaten(int choice) const;
    bool nextShown() const { return chek; }
    int choice() const { return slections; }
    bool chosen(int choice) const override { return eaten(choice); }
    SceneObject* finalButton() const override { return Nextbtn; }
    bool choosing() const override;
    bool handTaken() const override { return bottleOut; }
    static void describe(ClassInfo<FoodEating>& c);

private:
    void setButtons(bool interactable);
    void startEatingAnimation();

    int32_t slections = 0;
    bool a1 = false, b1 = false, c1 = false, d1 = false;   // choice 1, 2, 0, milk eaten
    bool chek = false;                                     // the next button has been shown
    bool bottleOut = false;                                // the bottle waits or pours: it places the hand
};

} // namespace pc
