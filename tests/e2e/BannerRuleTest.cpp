#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ads/AdCalls.h"
#include "platform/ads/AdOverlay.h"
#include "platform/render/Screen.h"
#include "support/GameRun.h"
#include "support/PlayerWalk.h"
#include "support/Pressables.h"

namespace pc {
namespace {

constexpr int kLoadingScene = 14;
constexpr float kSlack = 1;   // pixels of overlap forgiven (an edge that touches the strip)

struct AdPlace {
    std::string what;
    Rect screen;
};

// An ad view's place at its anchor, from reference pixels (centre origin, y up) to the view's
// screen pixels (top-left origin, y down).
AdPlace adPlace(const std::string& what, AdSize size, AdPosition position, const Screen& screen) {
    const Rect c = AdOverlay::place(size, position);
    const float s = float(screen.width()) / Canvas::kReferenceWidth;
    return {what, {(c.x - c.w / 2 + Canvas::kReferenceWidth / 2) * s, (Canvas::kReferenceHeight / 2 - c.y - c.h / 2) * s, c.w * s, c.h * s}};
}

// Where the ads stand in the current scene: the banner strips the ad service asks for, and on
// the loading screen the medium rectangle, bottom left as the ad service asks for it.
std::vector<AdPlace> adPlaces(Engine& e, int scene) {
    std::vector<AdPlace> out;
    const AdCalls* ads = AdCalls::instance;
    out.push_back(adPlace("the banner strip", AdSize::Banner, ads ? ads->_bannerPosition1 : AdPosition::Bottom, e.screen()));
    if (ads && ads->TwoBanners) out.push_back(adPlace("the second banner strip", AdSize::Banner, ads->_bannerPosition2, e.screen()));
    if (scene == kLoadingScene)
        out.push_back(adPlace("the medium rectangle", AdSize::MediumRectangle, AdPosition::BottomLeft, e.screen()));
    return out;
}

float overlap(Rect a, Rect b) {
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return std::min(w, h);
}

bool isAd(const SceneObject& o) {
    const SceneObject* root = &o;
    while (root->parent()) root = root->parent();
    return root->name() == "AdLayer";
}

// Nothing a child can press lies under an ad, where a press would open the advertiser's page.
class BannerRule {
public:
    explicit BannerRule(Engine& e) : e_(e) {}

    void check(int scene, const std::string& moment) {
        Camera* cam = e_.mainCamera();
        if (!cam) return;
        const std::vector<AdPlace> ads = adPlaces(e_, scene);
        for (const test::Pressable& p : test::pressables(e_, true)) {
            if (isAd(*p.object)) continue;
            looked.insert(p.object->name());
            const Rect r = test::screenRect(p, *cam);
            for (const AdPlace& ad : ads) {
                const float by = overlap(r, ad.screen);
                if (by <= kSlack) continue;
                const std::string key = std::to_string(scene) + "/" + p.object->path() + "/" + ad.what;
                if (!seen_.insert(key).second) continue;
                std::ostringstream s;
                s << moment << ": \"" << p.object->path() << "\" (" << int(r.x) << ", " << int(r.y) << ", " << int(r.w) << "x" << int(r.h)
                  << " px) lies " << int(by) << " px under " << ad.what;
                failures.push_back(s.str());
            }
        }
    }

    std::string report() const {
        std::string all;
        for (auto& f : failures) all += f + "\n";
        return all;
    }

    std::vector<std::string> failures;
    std::set<std::string> looked;

private:
    Engine& e_;
    std::set<std::string> seen_;
};

// Every scene of the build order as it opens, loaded on its own after the menu (which creates the
// ad service), so scenes the player does not reach are covered too.
TEST(BannerRuleTest, NothingPressableLiesUnderAnAdWhenEachSceneOpens) {
    test::GameRun g("banner-rule-open");
    g.start(0);
    BannerRule rule(*g.engine);
    const int scenes = int(g.engine->scenes().buildOrder().size());
    ASSERT_GT(scenes, kLoadingScene);
    for (int i = 0; i < scenes; ++i) {
        g.start(i);
        ASSERT_EQ(g.scene(), i);
        rule.check(i, "scene " + std::to_string(i) + " at its start");
    }
    for (const char* name : {"PlayBtn", "Button1", "ShowerBtn", "Cutter"}) EXPECT_TRUE(rule.looked.count(name)) << name << " was never looked at";
    EXPECT_TRUE(rule.failures.empty()) << rule.failures.size() << " targets under an ad:\n" << rule.report();
}

// The same after each move of the built-in player, as tools slide in and buttons show.
TEST(BannerRuleTest, NothingPressableLiesUnderAnAdThroughoutThePlayersGame) {
    test::GameRun g("banner-rule-play");
    g.start(0);
    BannerRule rule(*g.engine);
    const auto moves = test::walkPlayersGame(g, [&](const std::string& moment) { rule.check(g.scene(), moment); });
    for (int scene : {0, 1, 2, 3, 4, kLoadingScene}) EXPECT_TRUE(moves.count(scene)) << "the player never reached scene " << scene;
    for (const char* name : {"BigNail1", "Colour1", "NextSceneBtn"}) EXPECT_TRUE(rule.looked.count(name)) << name << " was never looked at";
    EXPECT_TRUE(rule.failures.empty()) << rule.failures.size() << " targets under an ad:\n" << rule.report();
}

// The rule's own measure: a target just above the strip passes, one reaching into it fails.
TEST(BannerRuleTest, TheStripIsTheBottomHundredReferencePixels) {
    Screen screen;
    screen.setSize(1280, 853);
    const Rect strip = adPlace("strip", AdSize::Banner, AdPosition::Bottom, screen).screen;
    const float s = 1280.0f / 1920;
    EXPECT_NEAR(strip.y, 1180 * s, 0.01f);
    EXPECT_NEAR(strip.h, 100 * s, 0.01f);
    EXPECT_NEAR(strip.w, 1280, 0.01f);
    const Rect mrec = adPlace("mrec", AdSize::MediumRectangle, AdPosition::BottomLeft, screen).screen;
    EXPECT_NEAR(mrec.x, 0, 0.01f);
    EXPECT_NEAR(mrec.y, 780 * s, 0.01f);
    EXPECT_LE(overlap({100, strip.y - 50, 100, 50}, strip), kSlack);
    EXPECT_GT(overlap({100, strip.y - 40, 100, 50}, strip), kSlack);
}

} // namespace
} // namespace pc
