/*
 * Turns a pressed card with two chained tweens, records its name in the shared pair and leaves the
 * verdict to onUpdate(). The cards' colliders gate the input: off from a press until its turn
 * ends, and off again through a mismatch's pause and the turn back. Because the pair and both
 * counters are static, a press on one card may be settled by another card's copy. A second
 * behaviour deals the cards over their slots.
 */
#include "minigames/matching/Check.h"

#include <algorithm>
#include <filesystem>

#include "flow/SceneChange.h"
#include "flow/feedback/Celebrate.h"
#include "minigames/matching/Shuffle.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ClassState.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/tween/TweenRunner.h"

namespace pc {

std::array<std::string, 2> Check::gameobjectsNames{};
int32_t Check::doCheck = 0;
int32_t Check::numberOfMatches = 0;

namespace {
// A new round of the matching game adds its own scene again, by name.
constexpr const char* kMatchingScene = "Mini Game 3";
} // namespace

void Check::resetClassState() {
    gameobjectsNames = {};
    doCheck = 0;
    numberOfMatches = 0;
}

namespace {
// The name a picture goes by: its sprite file's name without folder or extension.
std::string pictureName(SceneObject& card) {
    // A sprite path "a/cat.png" gives "cat", so files of that name in two folders count as the
    // same picture.
    return std::filesystem::path(card.child(0).get<SpriteRenderer>().sprite.path()).stem().string();
}
} // namespace

void Check::setAllCards(bool enabled) {
    for (SceneObject* card : gameobjects)
        if (card && !card->destroying())
            if (auto* box = card->tryGet<BoxCollider2D>()) box->setEnabled(enabled);  // a matched card has none
}

void Check::onCreate() {
    chek = false;
    must(popUp, "popUp").setActive(true);
    setAllCards(false);
    callLater("next123123", 2.0f);
    doCheck = 0;
    numberOfMatches = 0;
    gameobjectsNames = {};
}

void Check::next123123() {
    must(popUp, "popUp").setActive(false);
    setAllCards(true);
}

void Check::turn(SceneObject& card, int sortingOrder, bool faceUp) {
    const Vec3 s = card.transform().localScale();
    // The sorting order changes at x scale 0, when the card has no width and the swap cannot be
    // seen. y and z keep the scale read at the start, while x ends at 1 whatever it was.
    tweens().scale(card, {0, s.y, s.z}, kHalfTurn).onComplete([this, &card, sortingOrder, faceUp, s] {
        card.get<SpriteRenderer>().sortingOrder = sortingOrder;
        tweens().scale(card, {1, s.y, s.z}, kHalfTurn).onComplete([this, &card, faceUp] {
            // This has to come before the single disable below, which it would otherwise undo.
            setAllCards(true);
            if (!faceUp) return;
            // The card waits face up for its partner and cannot be its own partner.
            card.get<BoxCollider2D>().setEnabled(false);
            // doCheck is the slot to fill: 0 for the first card, 1 for the second; it then becomes
            // 2 and onUpdate() compares.
            if (doCheck >= 0 && doCheck < 2) gameobjectsNames[size_t(doCheck)] = card.name();
            doCheck += 1;
        });
    });
}

void Check::onPress() {
    must(world().find("Menu Back")).get<AudioSource>().play();
    setAllCards(false);
    turn(object(), kPictureShown, true);
}

void Check::onUpdate() {
    if (doCheck == 2) {
        // Cleared before the comparison, so no other copy's onUpdate() judges the same pair again.
        // The names stay, because next() looks both cards up by them after a mismatch.
        doCheck = 0;
        SceneObject& first = must(world().find(gameobjectsNames[0]));
        SceneObject& second = must(world().find(gameobjectsNames[1]));
        if (pictureName(first) == pictureName(second)) {
            Log::info("Match");
            destroy(first.get<BoxCollider2D>());
            destroy(second.get<BoxCollider2D>());
            must(world().find("Menu OK")).get<AudioSource>().play();
            numberOfMatches += 1;
        } else {
            setAllCards(false);
            callLater("next", kMismatchPause);
        }
    }
    // The count is shared but chek is the copy's own, so a copy passes here only once.
    if (numberOfMatches == kPairs && !chek) {
        chek = true;
        Log::info("final");
        finishWith(world(), must(nextButton, "nextButton"));
    }
}

void Check::next() {
    // With faceUp false a turn ends with the colliders on and doCheck untouched, so the next press
    // starts a new pair.
    for (const std::string& name : gameobjectsNames) turn(must(world().find(name)), kPictureHidden, false);
}

void Check::next1() {
    scenes().unload(kMatchingScene);
    scenes().loadAdditive(kMatchingScene);
}

void Check::describe(ClassInfo<Check>& c) {
    ClassState::add(&Check::resetClassState);
    c.field("gameobjects", &Check::gameobjects)
        .field("nextButton", &Check::nextButton)
        .field("popUp", &Check::popUp)
        .op("next123123", &Check::next123123)
        .op("next", &Check::next)
        .op("next1", &Check::next1)
        .loadsNamed(kMatchingScene)
        .needs("Menu Back", "Menu OK")
        .needsComponents([](const Check& self, ComponentNeeds& n) {
            n.on<SpriteRenderer>(&self.object(), "the card");
            n.on<BoxCollider2D>(&self.object(), "the card");
            n.on<SpriteRenderer>(ComponentNeeds::child(self.object(), 0), "the card's face, its first child");
        });
}

void RandomizePosition::onCreate() {
    shuffleForward(toys, random());
    // Slots beyond the shorter list are left alone rather than read past its end.
    const size_t n = std::min({toys.size(), positionX.size(), positionY.size()});
    // The toys were shuffled while the slots keep their order. With 8 toys, 8 x values and 7 y
    // values, n is 7 and the toy shuffled to the end stays where it was.
    for (size_t i = 0; i < n; ++i)
        if (toys[i]) toys[i]->transform().setPosition({positionX[i], positionY[i], 0});
}

void RandomizePosition::NextSceneCalling() { loadThroughLoadingScreen(scenes(), 1); }

void RandomizePosition::describe(ClassInfo<RandomizePosition>& c) {
    c.field("toys", &RandomizePosition::toys)
        .field("positionX", &RandomizePosition::positionX)
        .field("positionY", &RandomizePosition::positionY)
        .op("NextSceneCalling", &RandomizePosition::NextSceneCalling)
        .loads(kLoadingScene, 1);
}

} // namespace pc
