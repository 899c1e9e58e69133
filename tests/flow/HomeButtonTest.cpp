#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioService.h"
#include "support/GameRun.h"

namespace pc {
namespace {

enum class Way { Tap, Back };
struct Case {
    const char* name;
    int scene;
    Way way;
};
// Printed in words in the test list.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name << ", scene " << c.scene; }

std::vector<int> lastTwo(test::GameRun& g) {
    const auto& h = g.engine->scenes().history();
    return h.size() < 2 ? h : std::vector<int>(h.end() - 2, h.end());
}

class HomeWay : public ::testing::TestWithParam<Case> {};

// Switched on by a parent, the home button and the back key both leave an activity for the
// selection screen through the loading screen, storing nothing.
TEST_P(HomeWay, SwitchedOnLeavesForTheSelectionScreenStoringNothing) {
    test::GameRun g(std::string("home-on-") + GetParam().name);
    g.settings().setInt("ParentsHome", 1);
    g.settings().setInt("Button1", 1);  // as the selection screen stores it on every visit
    g.start(GetParam().scene);
    const auto stored = g.settings().values();
    ASSERT_TRUE(g.engine->world().find("HomeBtn"));
    const auto clicks = [&] {
        const auto& s = g.engine->audio().starts();
        const auto it = s.find("audio/click.wav");
        return it == s.end() ? 0 : it->second;
    };
    const int before = clicks();
    ASSERT_EQ(GetParam().way == Way::Tap ? g.play().tap("HomeBtn") : g.play().back(), "");
    // The home button clicks like every other button.
    if (GetParam().way == Way::Tap) {
        EXPECT_EQ(clicks(), before + 1);
    }
    g.seconds(5);
    EXPECT_EQ(g.scene(), 1);
    EXPECT_EQ(lastTwo(g), (std::vector<int>{14, 1}));
    EXPECT_EQ(g.settings().values(), stored);
}

INSTANTIATE_TEST_SUITE_P(Activities, HomeWay,
                         ::testing::Values(Case{"BathTap", 2, Way::Tap}, Case{"BathBack", 2, Way::Back},
                                           Case{"SpaTap", 3, Way::Tap}, Case{"SpaBack", 3, Way::Back},
                                           Case{"NailCareTap", 4, Way::Tap}, Case{"NailCareBack", 4, Way::Back},
                                           Case{"FeedingTap", 5, Way::Tap}, Case{"DecorationBack", 7, Way::Back},
                                           Case{"DressUpTap", 9, Way::Tap}),
                         [](const auto& info) { return std::string(info.param.name); });

// Switched off (absent), each activity keeps its own rules: no home button, the back key does nothing.
TEST(HomeButtonTest, SwitchedOffShowsNoButtonAndTheBackKeyLeavesTheActivityWhereItIs) {
    for (int scene : {2, 3, 4, 5, 7, 9}) {
        SCOPED_TRACE(scene);
        test::GameRun g("home-off-" + std::to_string(scene));
        g.start(scene);
        const auto stored = g.settings().values();
        EXPECT_FALSE(g.engine->world().find("HomeBtn"));
        ASSERT_EQ(g.play().back(), "");
        g.seconds(5);
        EXPECT_EQ(g.engine->scenes().history(), std::vector<int>{scene});
        EXPECT_EQ(g.settings().values(), stored);
    }
}

} // namespace
} // namespace pc
