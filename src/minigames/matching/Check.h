#pragma once
// One card of the matching game. Every card runs its own copy and all copies share the pair
// being turned: a press turns the card face up (two 0.15 s halves of an x-scale tween), the
// second card of a pair is compared with the first by the names of their pictures' sprites; a
// match stays face up, a mismatch turns both back after 0.4 s. Four matches show the next
// button.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class Check : public Behaviour {
public:
    std::vector<SceneObject*> gameobjects;   // every card of the game
    SceneObject* nextButton = nullptr;
    SceneObject* popUp = nullptr;

    static std::array<std::string, 2> gameobjectsNames;  // the current pair's card names
    static int32_t doCheck;                              // cards turned in the current pair
    static int32_t numberOfMatches;

    static constexpr float kHalfTurn = 0.15f;
    static constexpr float kMismatchPause = 0.4f;
    static constexpr int kPictureShown = -1;
    static constexpr int kPictureHidden = 4;
    static constexpr int kPairs = 4;

    void onCreate() override;
    void onPress() override;
    void onUpdate() override;
    void next123123();
    void next();
    void next1();

    static void describe(ClassInfo<Check>& c);
    static void resetClassState();

private:
    void setAllCards(bool enabled);
    // Half a turn to x scale 0, the sorting order changed, the other half back to 1.
    void turn(SceneObject& card, int sortingOrder, bool faceUp);
    bool chek = false;   // this card has handled the end of the game
};

// Shuffles the cards over the slots when created; its next operation leaves the game.
class RandomizePosition : public Behaviour {
public:
    std::vector<SceneObject*> toys;
    std::vector<float> positionX;
    std::vector<float> positionY;

    void onCreate() override;
    void NextSceneCalling();
    static void describe(ClassInfo<RandomizePosition>& c);
};

} // namespace pc
