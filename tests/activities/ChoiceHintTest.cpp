#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "support/GameRun.h"
#include "support/Pressables.h"

namespace pc {
namespace {

// One moment of a choice scene: what the child does, how long the game then runs, and what the
// one visible hint hand must show afterwards ("" for no hand in view).
struct Step {
    std::string tap, dragTo;   // tap `tap`, or drag `tap` to `dragTo`
    float wait;
    std::string shows;
};
struct ChoiceScene {
    const char* name;
    int index;
    const char* eyesNear;   // the puppy, and the offset from it to the middle of its eyes as drawn
    Vec3 eyesOffset;
    std::vector<Step> steps;
};
void PrintTo(const ChoiceScene& s, std::ostream* os) { *os << s.name; }

const std::vector<ChoiceScene> kScenes{
    {"Feeding", 5, "DogCharacter", {0, 1.05f, 0},
     {{"", "", 0.1f, "FoodBtn1"},
      {"FoodBtn1", "", 0.2f, ""},  // served and eaten: nothing to press until the bowl is gone
      {"", "", 3.5f, "FoodBtn2"},
      {"FoodBtn2", "", 3.7f, "FoodBtn3"},
      {"FoodBtn3", "", 3.7f, "MilkBtn"},
      {"MilkBtn", "", 0.2f, ""},   // the bottle is on its way
      {"", "", 1.0f, "Bottle"},
      {"Bottle", "FoodMat", 6.2f, "NextBtn"},
      {"MilkBtn", "", 0.2f, "NextBtn"},  // the next button stays pressable while the milk comes again
      {"", "", 1.0f, "Bottle"}}},
    {"DressUp", 9, "Puppy", {0, 1.0f, 0},
     {{"", "", 0.1f, "ShirtsBtn"},
      {"ShirtsBtn", "", 0.1f, ""},  // the item grid is opening
      {"", "", 0.3f, "ShirtsItem1"},
      {"ShirtsItem2", "", 0.1f, "ShoesBtn"},
      {"GlassesBtn", "", 0.4f, "GlassesItem1"},  // out of order: the opened grid comes first
      {"GlassesItem3", "", 0.1f, "ShoesBtn"},
      {"ShoesBtn", "", 0.4f, "ShoesItem1"},
      {"ShoesItem1", "", 0.1f, "HatsBtn"},
      {"HatsBtn", "", 0.4f, "HatsItem1"},
      {"HatsItem2", "", 0.1f, "NextBtn"}}},
    {"Decoration", 7, "Puppy", {-0.1f, 0.35f, 0},
     {{"", "", 0.1f, "MealPlateBtn"},
      {"MealPlateBtn", "", 0.2f, ""},  // the plate is being placed
      {"", "", 0.6f, "HutPlateBtn"},
      {"FlagBtn", "", 1.0f, "HutPlateBtn"},
      {"HutPlateBtn", "", 1.0f, "DogTagBtn"},
      {"DogTagBtn", "", 1.0f, "NextBtn"}}},
};

constexpr float kEyeMargin = 0.5f;   // world units kept between the hand's picture and the eyes

class ChoiceHintTest : public ::testing::TestWithParam<ChoiceScene> {
protected:
    test::GameRun g{"choice-hint"};

    struct Hand {
        Vec2 tip;    // where its fingertip points, in screen pixels
        Rect area;   // what its picture covers, in world units
    };
    // Hands whose picture lies in the view.
    std::vector<Hand> handsInView() {
        std::vector<Hand> hands;
        const Camera& cam = must(g.engine->mainCamera());
        const Rect view{0, 0, float(g.engine->screen().width()), float(g.engine->screen().height())};
        for (auto& o : g.engine->world().objects()) {
            const SpriteRenderer* r = o->activeInHierarchy() && !o->destroying() ? test::picture(*o) : nullptr;
            if (!r || r->sprite.path() != "art/common-ui/hand.svg") continue;
            // The upright hand points down; its fingertip is at the bottom of the picture.
            const Rect b = r->worldBounds();
            const float turn = o->transform().eulerAngles().z * 3.14159265f / 180;
            const Vec3 centre = o->transform().position();
            const Vec3 at = centre + Vec3(b.h / 2 * std::sin(turn), -b.h / 2 * std::cos(turn), 0);
            const bool sideways = std::abs(std::sin(turn)) > 0.5f;
            const float w = sideways ? b.h : b.w, h = sideways ? b.w : b.h;
            const Vec3 s = cam.worldToScreenPoint({at.x, at.y, 0});
            const Vec3 c = cam.worldToScreenPoint(centre);
            if (view.contains({c.x, c.y})) hands.push_back({{s.x, s.y}, {centre.x - w / 2, centre.y - h / 2, w, h}});
        }
        return hands;
    }
};

TEST_P(ChoiceHintTest, OneHandShowsThePressableNextThingAtTheStartAndAfterEveryChoice) {
    const ChoiceScene& scene = GetParam();
    g.start(scene.index);
    for (size_t k = 0; k < scene.steps.size(); ++k) {
        const Step& step = scene.steps[k];
        SCOPED_TRACE("step " + std::to_string(k) + " (" + step.tap + ")");
        if (!step.dragTo.empty()) {
            ASSERT_EQ(g.play().drag(step.tap, step.dragTo), "");
        } else if (!step.tap.empty()) {
            ASSERT_EQ(g.play().tap(step.tap), "");
        }
        g.seconds(step.wait);
        const std::vector<Hand> hands = handsInView();
        if (step.shows.empty()) {
            EXPECT_TRUE(hands.empty()) << "a hand shows while nothing can be pressed";
            continue;
        }
        ASSERT_EQ(hands.size(), 1u) << "exactly one hand, showing " << step.shows;
        const Vec3 eyes = g.object(scene.eyesNear).transform().position() + scene.eyesOffset;
        const Rect clear{hands[0].area.x - kEyeMargin, hands[0].area.y - kEyeMargin, hands[0].area.w + 2 * kEyeMargin,
                         hands[0].area.h + 2 * kEyeMargin};
        EXPECT_FALSE(clear.contains({eyes.x, eyes.y})) << "the hand covers the puppy's eyes";
        bool over = false, pressable = false;
        const Camera& cam = must(g.engine->mainCamera());
        for (const test::Pressable& p : test::pressables(*g.engine)) {
            if (p.object->name() != step.shows) continue;
            pressable = !p.button || p.button->interactable;
            over = test::screenRect(p, cam).contains(hands[0].tip);
        }
        EXPECT_TRUE(pressable) << step.shows << " can be pressed";
        EXPECT_TRUE(over) << "the hand points at " << step.shows;
    }
}

INSTANTIATE_TEST_SUITE_P(ChoiceScenes, ChoiceHintTest, ::testing::ValuesIn(kScenes), [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pc
