#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "flow/feedback/PointingHand.h"
#include "flow/feedback/PuppyReaction.h"
#include "flow/sounding.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioService.h"
#include "platform/engine/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "support/GameRun.h"
#include "support/PlayerWalk.h"

namespace pc {
namespace {

bool isNextButton(const SceneObject& o) {
    const std::string& n = o.name();
    return (n == "NextBtn" || n == "NextSceneBtn" || n == "GridNextBtn") && o.activeInHierarchy() && !o.destroying();
}

int soundsBesidesClicks(Engine& e) {
    int n = 0;
    for (auto& [clip, count] : e.audio().starts())
        if (clip != "audio/click.wav") n += count;
    return n;
}

// The built-in player's whole game: every activity and mini game cheers before the scene
// changes, and whenever a next button shows, the hint hand names it and the button pulses.
TEST(FeedbackTest, EveryFinishCheersAndTheHandPointsAtTheShownNextButtonWhichPulses) {
    test::GameRun g("feedback-walk");
    g.start(0);
    std::map<int, size_t> cheersIn;
    std::set<std::string> checked;
    int scene = -1;
    size_t cheersAtEntry = 0;
    test::walkPlayersGame(g, [&](const std::string& moment) {
        if (g.scene() != scene) {
            if (scene >= 0) cheersIn[scene] += sounding::played().size() - cheersAtEntry;
            scene = g.scene();
            cheersAtEntry = sounding::played().size();
        }
        // The next buttons showing now, by name: the frames waited below create and destroy
        // objects (balloons, the ad layer), so nothing is held across them but names.
        std::vector<std::string> shown;
        for (auto& o : g.engine->world().objects())
            if (isNextButton(*o)) shown.push_back(o->name());
        for (const std::string& name : shown) {
            const std::string key = std::to_string(scene) + "/" + name;
            if (!checked.insert(key).second) continue;
            Found o = g.engine->world().find(name);
            if (!o || !isNextButton(*o.object)) continue;
            ASSERT_TRUE(pointingHand(g.engine->world())) << moment << ": no hint hand in a scene with " << name;
            const Vec3 before = o->transform().localScale();
            g.seconds(0.25f);
            o = g.engine->world().find(name);
            if (!o || !isNextButton(*o.object)) continue;   // pressed or gone meanwhile
            const PointingHand* hand = pointingHand(g.engine->world());
            ASSERT_TRUE(hand) << moment << ": no hint hand in a scene with " << name;
            EXPECT_EQ(hand->pointsAt(), o.object) << moment << ": the hand does not point at " << key;
            EXPECT_NE(o->transform().localScale(), before) << moment << ": " << key << " does not pulse";
        }
    });
    for (int s = 2; s <= 13; ++s) EXPECT_GE(cheersIn[s], 1u) << "scene " << s << " ends without a cheer";
    for (const char* key : {"2/NextBtn", "3/NextBtn", "5/NextBtn", "6/NextSceneBtn", "8/NextSceneBtn", "10/NextBtn", "11/NextBtn", "12/NextBtn"})
        EXPECT_TRUE(checked.count(key)) << key << " was never seen";
}

// Where the puppy and its rig's hips stand, and how they turn.
std::array<Vec3, 4> pose(SceneObject& puppy, const PuppyReaction& r) {
    const Transform& hips = (r.Hips ? *r.Hips : puppy).transform();   // a watcher has no rig
    return {puppy.transform().localPosition(), puppy.transform().localEulerAngles(), hips.localPosition(), hips.localEulerAngles()};
}

struct TapCase {
    int scene;
    const char* puppy;
};
void PrintTo(const TapCase& c, std::ostream* os) { *os << "scene " << c.scene << " " << c.puppy; }

class PuppyTapTest : public ::testing::TestWithParam<TapCase> {};

// A tap on the puppy starts one giggle or bark and moves it; a tap during the move does nothing
// more; once it has settled it answers again.
TEST_P(PuppyTapTest, ATapStartsOneSoundAndAMoveAtATime) {
    const TapCase& c = GetParam();
    test::GameRun g("puppy-tap");
    g.start(c.scene);
    g.seconds(2.5f);   // past a mini game's start pop-up
    SceneObject& puppy = g.object(c.puppy);
    PuppyReaction& reaction = puppy.get<PuppyReaction>();
    const int sounds = soundsBesidesClicks(*g.engine);
    const auto rest = pose(puppy, reaction);
    ASSERT_EQ(g.play().tap(c.puppy), "");
    EXPECT_EQ(soundsBesidesClicks(*g.engine), sounds + 1);
    EXPECT_TRUE(reaction.reacting());
    g.seconds(0.1f);
    EXPECT_NE(pose(puppy, reaction), rest) << "the puppy does not move";
    ASSERT_EQ(g.play().tap(c.puppy), "");
    EXPECT_EQ(soundsBesidesClicks(*g.engine), sounds + 1) << "one reaction at a time";
    g.seconds(1.0f);
    EXPECT_FALSE(reaction.reacting());
    ASSERT_EQ(g.play().tap(c.puppy), "");
    EXPECT_EQ(soundsBesidesClicks(*g.engine), sounds + 2);
}

// A press that a tool over the puppy takes keeps its meaning: the shower dragged onto the
// puppy wets it and the puppy does not react.
TEST(PuppyToolTest, AToolDraggedOntoThePuppyWorksAndStartsNoReaction) {
    test::GameRun g("puppy-tool");
    g.start(2);
    const int sounds = soundsBesidesClicks(*g.engine);
    ASSERT_EQ(g.play().tap("ShowerBtn"), "");
    g.seconds(0.6f);
    ASSERT_EQ(g.play().rub("Shower", "Puppy", 3), "");
    EXPECT_GT(g.object("Drop1").get<SpriteRenderer>().color.a, 0.0f);
    const PuppyReaction& reaction = g.object("Puppy").get<PuppyReaction>();
    EXPECT_FALSE(reaction.reacting());
    ASSERT_FALSE(reaction.Sounds.empty());
    for (const AudioClip& clip : reaction.Sounds) EXPECT_EQ(g.engine->audio().starts().count(clip.path()), 0u) << clip.path();
    EXPECT_GT(soundsBesidesClicks(*g.engine), sounds) << "the shower's own sound";
}

INSTANTIATE_TEST_SUITE_P(Scenes, PuppyTapTest,
                         ::testing::Values(TapCase{2, "Puppy"}, TapCase{3, "Puppy"}, TapCase{4, "Puppy"}, TapCase{5, "DogCharacter"},
                                           TapCase{6, "Puppy"}, TapCase{7, "Puppy"}, TapCase{8, "Puppy"}, TapCase{9, "Puppy"},
                                           TapCase{11, "Watcher"}, TapCase{13, "Watcher"}),
                         [](const auto& info) { return "Scene" + std::to_string(info.param.scene) + info.param.puppy; });

} // namespace
} // namespace pc
