/*
 * Checks the dog-sorting game (scene 12): where dogs appear, how taps turn the sorter, and how a
 * dog's contact with a basket changes the bar. The fixture starts the scene, and dogs() lists the
 * live copies, leaving out inactive and dying objects. The contact test shapes a spawned dog by
 * hand and lets it fall, while the bar test calls the increment directly. Sounds are checked
 * through play counts, which tell a right catch from a wrong one.
 */
#include <gtest/gtest.h>

#include "flow/GameManager.h"
#include "minigames/dogsort/MiniGame.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/SpriteRenderer.h"
#include "support/GameRun.h"

namespace pc {
namespace {

class DogSortTest : public ::testing::Test {
protected:
    void SetUp() override { g.start(12); }
    MiniGame& game() { return g.object("bg").get<MiniGame>(); }
    float width() { return must(g.engine->world().findAny("Bar")).get<SpriteRenderer>().drawSize().x; }
    void setWidth(float w) { must(g.engine->world().findAny("Bar")).get<SpriteRenderer>().setSize({w, 0.35f}); }
    std::vector<SceneObject*> dogs() {
        std::vector<SceneObject*> out;
        for (auto& o : g.engine->world().objects())
            if (o->activeInHierarchy() && !o->destroying() && o->tryGet<GeneratingDogs>()) out.push_back(o.get());
        return out;
    }
    int sounds(const char* name) { return g.object(name).get<AudioSource>().playCount(); }
    // A press and its release at a fixed screen point; the sorter answers a tap there, away from
    // itself.
    void tapSky() {
        ASSERT_EQ(g.play().pressAt({960, 400}), "");
        ASSERT_EQ(g.play().release(), "");
    }
    test::GameRun g{"dogsort"};
};

TEST_F(DogSortTest, SpawnsAlternateLeftAndRightStartingOnTheLeft) {
    g.seconds(4.5f);  // spawns at 2, 3 and 4 s
    auto in = dogs();
    ASSERT_EQ(in.size(), 3u);
    for (size_t i = 0; i < in.size(); ++i) {
        SCOPED_TRACE(i);
        const float x = in[i]->transform().position().x;
        // Index 0 is the spawn at 2 s, so even indexes belong on the left. This relies on dogs()
        // returning them in the order they were spawned.
        const bool left = i % 2 == 0;
        EXPECT_GE(x, left ? MiniGame::kLeftFrom : MiniGame::kRightFrom);
        EXPECT_LE(x, left ? MiniGame::kLeftTo : MiniGame::kRightTo);
        EXPECT_TRUE(in[i]->tag() == "GreenDog" || in[i]->tag() == "OrangeDog");
    }
}

TEST_F(DogSortTest, EachTapMirrorsTheSorterEvenDuringThePopUp) {
    SceneObject& sorter = g.object("Sorter");
    tapSky();
    EXPECT_EQ(sorter.transform().localScale(), Vec3(1, 1, 1));
    // The expected x scale goes 1, -1, 1 over the three taps, so a tap that was lost or counted
    // twice would break the sequence.
    tapSky();
    EXPECT_EQ(sorter.transform().localScale(), Vec3(-1, 1, 1));
    tapSky();
    EXPECT_EQ(sorter.transform().localScale(), Vec3(1, 1, 1));
    EXPECT_TRUE(g.object("PopUp").activeSelf());
}

// A dog is destroyed on its first contact, right or wrong; one over both baskets at once
// still counts once.
TEST_F(DogSortTest, ADogActsOnItsFirstContactOnly) {
    struct Case { const char* dog; const char* over; float after; const char* sound; };
    // The bar starts at 0.54, so a matching colour gives 0.81 with \"Menu OK\" and a wrong one
    // gives 0.27 with \"Menu Back\". For the beam, the null sound means that either result is
    // accepted.
    for (const Case c : {Case{"GreenDog", "GreenBasket", 0.81f, "Menu OK"}, Case{"GreenDog", "OrangeBasket", 0.27f, "Menu Back"},
                         Case{"OrangeDog", "OrangeBasket", 0.81f, "Menu OK"}, Case{"OrangeDog", "GreenBasket", 0.27f, "Menu Back"},
                         Case{"OrangeDog", "Beam", -1, nullptr}}) {
        SCOPED_TRACE(std::string(c.dog) + " over " + c.over);
        g.restart();
        g.start(12);
        const float x = g.object(c.over).transform().position().x;  // the beam is between the baskets
        g.seconds(2.05f);
        // With the templates gone only the dog from the 2 s spawn is left, so each later change in
        // width or sound comes from it.
        game().Objs.clear();  // no more dogs
        ASSERT_EQ(dogs().size(), 1u);
        SceneObject& dog = *dogs()[0];
        dog.setTag(c.dog);
        if (c.dog == std::string("OrangeDog")) dog.get<SpriteRenderer>().sprite = g.object("OrangeDog").get<SpriteRenderer>().sprite;
        // Only x changes: the dog keeps its height and still has to fall to the basket.
        dog.transform().setPosition({x, dog.transform().position().y, 0});
        setWidth(0.54f);
        g.seconds(3.1f);
        EXPECT_TRUE(dogs().empty());
        // The sum over both sounds is what proves a single contact; a dog that touched both
        // baskets and acted twice would give 2.
        EXPECT_EQ(sounds("Menu OK") + sounds("Menu Back"), 1);
        if (c.sound) {
            EXPECT_NEAR(width(), c.after, 1e-5f);
            EXPECT_EQ(sounds(c.sound), 1);
        } else {
            // Both possible widths are one step from 0.54. Two opposite contacts would bring it
            // back to 0.54 and fail here.
            EXPECT_TRUE(std::abs(width() - 0.81f) < 1e-5f || std::abs(width() - 0.27f) < 1e-5f) << width();
        }
    }
}

TEST_F(DogSortTest, ElevenCatchesFillTheBarAndShowTheNextButton) {
    g.seconds(2.05f);
    // Play has begun by 2.05 s, so the calls count: eleven steps of 0.27 pass the limit, and the
    // next frame sets the width to 2.87 and ends play.
    for (int i = 0; i < 11; ++i) game().IncrementOFBar();
    g.play().frame();
    EXPECT_EQ(width(), 2.87f);
    EXPECT_FALSE(GameManager::Instance().p1);
    EXPECT_TRUE(g.engine->world().find("NextBtn"));
    ASSERT_EQ(g.play().tap("NextBtn"), "");
    g.play().frame();
    EXPECT_EQ(g.scene(), 14);
    EXPECT_EQ(GameManager::Instance().sceneNumber, 1);
    EXPECT_EQ(g.settings().getInt("Button4"), 0);  // unlike the balloons, no unlock
}

} // namespace
} // namespace pc
