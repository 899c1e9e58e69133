#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "autoplay/Autoplayer.h"
#include "flow/profiles/Profiles.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"

#include "support/GameRun.h"

namespace pc {
namespace {

TEST(ProfilesTest, EachChildsProgressHasItsOwnKeyAndTheFamilysKeysAreShared) {
    struct Case { int children, chosen; const char* key; const char* stored; };
    const Case cases[] = {
        {0, 0, "Button2", "Button2"},           // a store from before: child 1, today's keys
        {2, 1, "Button2", "Button2"},
        {2, 2, "Button2", "P2.Button2"},
        {3, 3, "Button6", "P3.Button6"},
        {2, 3, "Button6", "Button6"},           // fewer children than the one chosen: child 1 plays
        {1, 2, "Button3", "Button3"},
        {9, 2, "Button3", "Button3"},           // a number of children that cannot be reads as one
        {3, -1, "Button3", "Button3"},
        {3, 2, "ParentsMusic", "ParentsMusic"},
        {3, 2, "ParentsProfiles", "ParentsProfiles"},
        {3, 3, "CurrentProfile", "CurrentProfile"},
        {3, 2, "IsWeRated", "IsWeRated"},
        {3, 2, "PlayedSeconds", "PlayedSeconds"},
        {3, 2, "PlayedDay", "PlayedDay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.children) + " children, child " + std::to_string(c.chosen) + ", " + c.key);
        SettingsStore s;
        profiles::install(s);
        if (c.children) s.setInt(profiles::kCount, c.children);
        if (c.chosen) s.setInt(profiles::kCurrent, c.chosen);
        EXPECT_EQ(s.storedKey(c.key), c.stored);
        s.setInt(c.key, 7);
        EXPECT_EQ(s.values().at(c.stored), 7);   // stored under its child's name ...
        EXPECT_EQ(s.getInt(c.key), 7);           // ... and read back from there
        EXPECT_TRUE(s.hasKey(c.key));
        s.removeKeys({c.key});
        EXPECT_EQ(s.values().count(c.stored), 0u);
    }
}

bool shown(test::GameRun& g, const std::string& name) { return g.engine->world().find(name).object != nullptr; }

TEST(ProfilesTest, TheMenuShowsAPuppyForEachChildOnlyWhenTwoOrThreePlay) {
    struct Case { int stored; std::vector<bool> shownPuppies; };
    const Case cases[] = {{0, {false, false, false}}, {1, {false, false, false}}, {2, {true, true, false}},
                          {3, {true, true, true}}, {4, {false, false, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        test::GameRun g("profiles-menu");
        if (c.stored) g.settings().setInt(profiles::kCount, c.stored);
        g.start(0);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(shown(g, "Profile" + std::to_string(i + 1)), c.shownPuppies[size_t(i)]) << i + 1;
        EXPECT_TRUE(shown(g, "PlayBtn"));
    }
}

void bathUntilSelection(test::GameRun& g) {
    Autoplayer player(*g.engine, g.play(), false);
    std::string message;
    while (g.scene() != 1) ASSERT_EQ(player.playScene(0, message), Autoplayer::Outcome::SceneChanged) << message;
}

bool usable(test::GameRun& g, int button) { return g.object("Button" + std::to_string(button)).get<Button>().interactable; }

// The second child's bath unlocks its own spa; the first child's progress stays as it was and
// is found again when that child's puppy is chosen.
TEST(ProfilesTest, TheSecondChildsBathUnlocksItsOwnSpaAndTheFirstChildFindsItsOwnUnlocks) {
    test::GameRun g("profiles-bath");
    g.settings().setInt(profiles::kCount, 2);
    g.settings().setInt("Button5", 1);   // the first child has come far (and has no "Button2")
    g.start(0);
    ASSERT_EQ(g.play().tap("Profile2"), "");
    g.seconds(0.5f);
    EXPECT_EQ(g.settings().getInt(profiles::kCurrent), 2);
    EXPECT_EQ(g.object("ProfileRow").get<AudioSource>().playCount(), 1);   // the puppy barks

    ASSERT_EQ(g.play().tap("PlayBtn"), "");
    ASSERT_EQ(g.play().until("Button1", 10), "");
    EXPECT_FALSE(usable(g, 2));
    EXPECT_FALSE(usable(g, 5));   // not this child's unlock
    ASSERT_EQ(g.play().tap("Button1"), "");
    ASSERT_EQ(g.play().until("ShowerBtn", 10), "");
    EXPECT_EQ(g.object("Puppy").get<SpriteRenderer>().color, profiles::tint(2));   // in the child's colour
    bathUntilSelection(g);

    const auto& stored = g.settings().values();
    EXPECT_EQ(stored.at("P2.Button2"), 1);
    EXPECT_EQ(stored.count("Button2"), 0u);
    EXPECT_EQ(stored.at("Button5"), 1);
    EXPECT_TRUE(usable(g, 2));

    ASSERT_EQ(g.play().back(), "");
    ASSERT_EQ(g.play().until("Profile1", 10), "");
    ASSERT_EQ(g.play().tap("Profile1"), "");
    ASSERT_EQ(g.play().tap("PlayBtn"), "");
    ASSERT_EQ(g.play().until("Button1", 10), "");
    EXPECT_FALSE(usable(g, 2));
    EXPECT_TRUE(usable(g, 5));
}

void openCorner(test::GameRun& g) {
    ASSERT_EQ(g.play().press("ParentsButton"), "");
    g.seconds(3.1f);
    ASSERT_EQ(g.play().release(), "");
    g.seconds(0.1f);
    ASSERT_TRUE(shown(g, "ParentsCorner"));
}

void tapAndSettle(test::GameRun& g, const char* name) {
    ASSERT_EQ(g.play().tap(name), "");
    g.seconds(0.1f);
}

// Starting again clears the child playing; fewer children keep the others' progress for when
// their number comes back.
TEST(ProfilesTest, StartingAgainClearsOnlyTheChildPlayingAndFewerChildrenKeepTheOthersProgress) {
    test::GameRun g("profiles-corner");
    // Written as child 1, so under these very names.
    for (const char* key : {"Button2", "Button3", "P2.Button2", "P3.Button2", "P3.Button3"}) g.settings().setInt(key, 1);
    g.settings().setInt(profiles::kCount, 3);
    g.settings().setInt(profiles::kCurrent, 3);
    g.start(0);
    openCorner(g);
    tapAndSettle(g, "StartAgain");
    tapAndSettle(g, "StartAgainYes");
    const std::map<std::string, int> kept{{"Button2", 1}, {"Button3", 1}, {"P2.Button2", 1}};
    for (auto [key, value] : kept) EXPECT_EQ(g.settings().values().at(key), value) << key;
    EXPECT_EQ(g.settings().values().count("P3.Button2") + g.settings().values().count("P3.Button3"), 0u);

    tapAndSettle(g, "CornerPageTurn");
    tapAndSettle(g, "Profiles-1");
    EXPECT_EQ(g.settings().getInt(profiles::kCount), 1);
    tapAndSettle(g, "ParentsClose");
    EXPECT_FALSE(shown(g, "Profile1"));   // the menu is as with one child at once
    EXPECT_EQ(g.settings().getInt("Button2"), 1);
    EXPECT_EQ(g.settings().values().at("P2.Button2"), 1);

    openCorner(g);
    tapAndSettle(g, "CornerPageTurn");
    tapAndSettle(g, "Profiles-2");
    tapAndSettle(g, "ParentsClose");
    EXPECT_TRUE(shown(g, "Profile2"));
    ASSERT_EQ(g.play().tap("Profile2"), "");
    EXPECT_EQ(g.settings().getInt("Button2"), 1);   // the second child's, kept while it was hidden
    EXPECT_EQ(g.settings().getInt("Button3"), 0);
}

} // namespace
} // namespace pc
