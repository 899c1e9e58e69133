#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "autoplay/Autoplayer.h"
#include "minigames/matching/Check.h"
#include "minigames/matching/Shuffle.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"
#include "support/GameRun.h"

namespace pc {
namespace {

TEST(ShuffleTest, EveryOrderComesUpAboutEquallyOften) {
    Random random(42);
    std::map<std::vector<int>, int> seen;
    constexpr int kRuns = 24000;
    for (int run = 0; run < kRuns; ++run) {
        std::vector<int> v{0, 1, 2, 3};
        shuffleForward(v, random);
        ++seen[v];
    }
    ASSERT_EQ(seen.size(), 24u);  // all 4! orders, the unchanged one included
    // 24000 runs over 24 orders give 1000 each on average. The usual spread is about 31, so 150
    // leaves ample room for chance but still catches a biased shuffle; the fixed seed makes the
    // result repeatable.
    for (auto& [order, count] : seen) EXPECT_NEAR(count, kRuns / 24, 150) << order[0] << order[1] << order[2] << order[3];
}

class MatchingTest : public ::testing::Test {
protected:
    void SetUp() override { g.start(13); }
    SceneObject& card(int i) { return g.object("Card" + std::to_string(i)); }
    std::string picture(SceneObject& c) { return std::filesystem::path(c.child(0).get<SpriteRenderer>().sprite.path()).stem().string(); }
    bool faceUp(SceneObject& c) { return c.get<SpriteRenderer>().sortingOrder == Check::kPictureShown; }
    // Two cards with the same picture, or with different ones.
    std::pair<int, int> pair(bool same, int skipPicturesOf = 0) {
        for (int a = 1; a <= 8; ++a)
            for (int b = a + 1; b <= 8; ++b) {
                if (skipPicturesOf && (picture(card(a)) == picture(card(skipPicturesOf)) || picture(card(b)) == picture(card(skipPicturesOf)))) continue;
                if ((picture(card(a)) == picture(card(b))) == same) return {a, b};
            }
        return {0, 0};
    }
    void turn(int i) { ASSERT_EQ(g.play().tap("Card" + std::to_string(i)), ""); }
    // After the start pop-up, the first pair found; returns its cards.
    std::pair<int, int> matchAPair() {
        g.seconds(2.1f);
        const auto [a, b] = pair(true);
        turn(a);
        g.seconds(0.35f);
        turn(b);
        g.seconds(0.4f);
        return {a, b};
    }
    test::GameRun g{"matching"};
};

TEST_F(MatchingTest, TheCardsAreShuffledOverTheSlotsAndPressableAfterThePopUp) {
    // Both sides are sets, so the test asks only that the eight positions are the eight slots, in
    // whatever order. Two cards on one slot would leave the set too small.
    std::set<std::pair<float, float>> at;
    for (int i = 1; i <= 8; ++i) at.insert({card(i).transform().position().x, card(i).transform().position().y});
    const auto& slots = g.object("bg").get<RandomizePosition>();
    std::set<std::pair<float, float>> expected;
    for (size_t i = 0; i < 8; ++i) expected.insert({slots.positionX[i], slots.positionY[i]});
    EXPECT_EQ(at, expected);
    // The colliders are off while the pop-up is up, so cards cannot be pressed yet.
    EXPECT_FALSE(card(1).get<BoxCollider2D>().enabled());
    g.seconds(2.1f);
    EXPECT_FALSE(must(g.engine->world().findAny("PopUp")).activeSelf());
    for (int i = 1; i <= 8; ++i) EXPECT_TRUE(card(i).get<BoxCollider2D>().enabled()) << i;
}

// Presses during a turn, during the pause after a mismatch, or on the card that waits for
// its partner do nothing.
TEST_F(MatchingTest, PressesWhileCardsTurnOrWaitDoNothing) {
    g.seconds(2.1f);
    auto [a, b] = pair(false);
    auto [c, unused] = pair(false, a);
    ASSERT_TRUE(a && b && c);
    // The first pair is card 1 and the lowest card with another picture. The second search skips
    // card 1's picture, so it meets that same card b first; its partner is then taken, which
    // differs from both a and b.
    if (c == b) c = unused;
    turn(a);
    turn(b);  // a is still turning
    EXPECT_FALSE(faceUp(card(b)));
    g.seconds(0.4f);
    EXPECT_TRUE(faceUp(card(a)));
    // One card is up and waiting. Pressing it again must leave the count at 1, or a card could be
    // matched with itself.
    EXPECT_EQ(Check::doCheck, 1);
    turn(a);  // its own partner: nothing
    EXPECT_EQ(Check::doCheck, 1);
    turn(b);
    g.seconds(0.35f);
    EXPECT_TRUE(faceUp(card(b)));
    // By now b is face up and the mismatch is known, but the two cards have not yet turned back,
    // so a third card must not react.
    turn(c);  // the mismatch pause
    g.seconds(0.1f);
    EXPECT_FALSE(faceUp(card(c)));
    g.seconds(0.8f);  // 0.4 s pause and 0.3 s of turning back
    EXPECT_FALSE(faceUp(card(a)));
    EXPECT_FALSE(faceUp(card(b)));
    // After a mismatch the colliders must be on again, or the two cards could never be tried a
    // second time.
    EXPECT_TRUE(card(a).get<BoxCollider2D>().enabled());
    EXPECT_TRUE(card(b).get<BoxCollider2D>().enabled());
}

// Four matches end the game whatever the number of cards: with eight all are face up, with
// ten two stay face down and can still be turned.
TEST_F(MatchingTest, FourMatchesShowTheNextButtonWhateverTheNumberOfCards) {
    for (int count : {8, 10}) {
        SCOPED_TRACE(count);
        g.restart();
        if (count == 8) {
            g.start(13);
        } else {
            // loadFile only requests the load; applyPending carries it out, and the frame after it
            // lets the new scene run once before time is counted.
            g.engine->scenes().loadFile(PUPPY_TEST_FIXTURES "/scenes/matching-ten-cards.json");
            ASSERT_TRUE(g.engine->scenes().applyPending());
            g.play().frame();
        }
        g.seconds(2.1f);
        for (int m = 1; m <= 4; ++m) {
            int a = 0, b = 0;
            // Looks for two cards with equal pictures that still have a collider. Matched cards
            // must have lost theirs, or the search would return the first pair again; `!b` ends
            // both loops at the first find.
            for (int i = 1; i <= count && !b; ++i)
                for (int j = i + 1; j <= count && !b; ++j)
                    if (card(i).tryGet<BoxCollider2D>() && card(j).tryGet<BoxCollider2D>() && picture(card(i)) == picture(card(j))) a = i, b = j;
            ASSERT_TRUE(b) << m;
            turn(a);
            g.seconds(0.35f);
            turn(b);
            g.seconds(0.4f);
            EXPECT_EQ(Check::numberOfMatches, m);
            EXPECT_EQ(g.engine->world().find("NextBtn").object != nullptr, m == 4);
        }
        int up = 0, pressable = 0;
        for (int i = 1; i <= count; ++i) {
            up += faceUp(card(i));
            // The collider may be gone altogether, so the pointer is tested before enabled() is
            // asked. With ten cards the two unmatched ones remain, which gives 10 - 8 = 2.
            auto* box = card(i).tryGet<BoxCollider2D>();
            pressable += box && box->enabled();
        }
        EXPECT_EQ(up, 8);
        EXPECT_EQ(pressable, count - 8);
        ASSERT_EQ(g.play().tap("NextBtn"), "");
        g.play().frame();
        EXPECT_EQ(g.scene(), 14);
    }
}

// The restart button asks first; no, or the back key, closes the question and keeps every
// found pair and the card waiting for its partner; the cards cannot be turned meanwhile. With
// a parent's home button switched on the back key still only closes the question (one press,
// one thing); the next press goes home.
TEST_F(MatchingTest, RestartAsksFirstAndNoKeepsEverything) {
    enum class Answer { No, BackKey };
    struct Case {
        const char* name;
        Answer answer;
        bool parentsHome;
    };
    for (const Case c : {Case{"RestartNo", Answer::No, false}, Case{"back key", Answer::BackKey, false},
                         Case{"back key, home switched on", Answer::BackKey, true}}) {
        SCOPED_TRACE(c.name);
        g.restart();
        if (c.parentsHome) g.settings().setInt("ParentsHome", 1);
        g.start(13);
        ASSERT_EQ(bool(g.engine->world().find("HomeBtn")), c.parentsHome);
        const auto [a, b] = matchAPair();
        auto [c1, d] = pair(false, a);
        turn(c1);   // face up, waiting for its partner
        g.seconds(0.35f);
        ASSERT_EQ(Check::numberOfMatches, 1);
        const uint64_t before = card(1).id();
        ASSERT_EQ(g.play().tap("RestartBtn"), "");
        g.play().frame();
        EXPECT_TRUE(g.engine->world().find("RestartYes"));
        EXPECT_TRUE(g.engine->world().find("RestartNo"));
        EXPECT_FALSE(g.engine->world().find("RestartBtn")) << "hidden while it asks";
        EXPECT_EQ(card(1).id(), before) << "nothing restarts before the answer";
        ASSERT_EQ(g.play().tap("Card" + std::to_string(d)), "");   // the question covers the cards
        g.seconds(0.35f);
        EXPECT_FALSE(faceUp(card(d)));
        ASSERT_EQ(c.answer == Answer::BackKey ? g.play().back() : g.play().tap("RestartNo"), "");
        g.play().frame();
        EXPECT_FALSE(g.engine->world().find("RestartNo"));
        EXPECT_TRUE(g.engine->world().find("RestartBtn"));
        g.seconds(5);   // long enough for a way home through the loading screen
        EXPECT_EQ(g.engine->scenes().history(), std::vector<int>{13}) << "the answer closes the question, nothing more";
        EXPECT_EQ(card(1).id(), before);
        EXPECT_EQ(Check::numberOfMatches, 1);
        EXPECT_TRUE(faceUp(card(a)) && faceUp(card(b)) && faceUp(card(c1)));
        EXPECT_EQ(Check::doCheck, 1) << "the card waiting for its partner still waits";
        if (!c.parentsHome) continue;
        ASSERT_EQ(g.play().back(), "");
        g.seconds(5);
        EXPECT_EQ(g.scene(), 1) << "with the question closed the back key goes home";
    }
}

TEST_F(MatchingTest, RestartLoadsTheSceneAgainByNameWithTheGameReset) {
    matchAPair();
    ASSERT_EQ(Check::numberOfMatches, 1);
    const uint64_t before = card(1).id();
    ASSERT_EQ(g.play().tap("RestartBtn"), "");
    ASSERT_EQ(g.play().tap("RestartYes"), "");
    g.play().frame();
    EXPECT_TRUE(g.engine->scenes().isLoaded("Mini Game 3"));
    EXPECT_NE(card(1).id(), before);
    EXPECT_EQ(Check::numberOfMatches, 0);
    EXPECT_TRUE(g.object("PopUp").activeSelf());
    for (int i = 1; i <= 8; ++i) EXPECT_FALSE(faceUp(card(i))) << i;
}

// A card face that loses its sprite renderer at run time: the presses and the built-in player
// meet a missing component, which ends that callback or move (counted), never the game.
TEST_F(MatchingTest, AFaceWithoutItsSpriteRendererEndsCallbacksNeverTheGame) {
    g.seconds(2.1f);
    for (int i = 1; i <= 8; ++i) g.engine->world().destroy(card(i).child(0).get<SpriteRenderer>());
    g.play().frame();
    const uint64_t before = g.engine->missingCount();
    turn(1);
    g.seconds(0.4f);
    turn(2);
    g.seconds(0.4f);   // both face up: the comparison reads their faces
    EXPECT_GT(g.engine->missingCount(), before);
    Autoplayer player(*g.engine, g.play(), false);
    std::string message;
    Autoplayer::Outcome outcome{};
    EXPECT_NO_THROW(outcome = player.playScene(5, message));
    EXPECT_EQ(outcome, Autoplayer::Outcome::TimeUp) << message;
    EXPECT_EQ(g.scene(), 13);
}

} // namespace
} // namespace pc
