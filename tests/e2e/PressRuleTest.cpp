#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/Screen.h"
#include "support/GameRun.h"
#include "support/PlayerWalk.h"
#include "support/Pressables.h"

namespace pc {
namespace {

constexpr float kReach = 0.8f;   // how far towards each edge the probe points go

using test::picture;
using test::visible;

// The centre, and points half and most of the way to each edge of a rectangle.
std::vector<Vec2> probes(Rect r) {
    const Vec2 c = r.center();
    std::vector<Vec2> ps{c};
    for (float k : {kReach * 0.5f, kReach}) {
        const Vec2 h{r.w * 0.5f * k, r.h * 0.5f * k};
        ps.insert(ps.end(), {{c.x - h.x, c.y}, {c.x + h.x, c.y}, {c.x, c.y - h.y}, {c.x, c.y + h.y}});
    }
    return ps;
}

// Looks at one moment of a scene: every visible object that answers a press gets the presses
// over its picture, unless a visible target drawn above it takes them; nothing invisible or
// deaf takes them.
class PressRule {
public:
    explicit PressRule(Engine& e) : e_(e) {}

    void check(const std::string& moment) {
        Camera* cam = e_.mainCamera();
        if (!cam) return;
        for (const test::Pressable& p : test::pressables(e_)) {
            if (p.button) checkButton(*p.object, *p.button, moment);
            else checkCollider(*p.object, *cam, moment);
        }
    }

    std::vector<std::string> failures;
    std::set<std::string> objectsChecked;

private:
    bool onScreen(Vec2 p) const { return p.x >= 0 && p.y >= 0 && p.x < float(e_.screen().width()) && p.y < float(e_.screen().height()); }

    void fail(const std::string& moment, const SceneObject& o, Vec2 p, const std::string& what) {
        const std::string key = moment.substr(0, moment.find(',')) + "/" + o.name() + "/" + what;
        if (!seen_.insert(key).second) return;
        std::ostringstream s;
        s << moment << ": a press at (" << int(p.x) << ", " << int(p.y) << ") on \"" << o.path() << "\" " << what;
        failures.push_back(s.str());
    }

    void checkButton(SceneObject& o, Button& b, const std::string& moment) {
        objectsChecked.insert(o.path());
        for (Vec2 p : probes(o.get<RectTransform>().screenRect())) {
            if (!onScreen(p)) continue;
            SceneObject* hit = e_.pointer().uiAt(p);
            if (!hit) fail(moment, o, p, "reaches no UI element");
            else if (e_.pointer().buttonOf(hit) == &b) continue;
            else if (!visible(hit->tryGet<Graphic>())) fail(moment, o, p, "is taken by the invisible \"" + hit->path() + "\"");
        }
    }

    void checkCollider(SceneObject& o, Camera& cam, const std::string& moment) {
        objectsChecked.insert(o.path());
        const SpriteRenderer& r = *picture(o);
        const Rect w = r.worldBounds();
        for (Vec2 wp : probes(w)) {
            const Vec3 s = cam.worldToScreenPoint({wp.x, wp.y, 0});
            const Vec2 p{s.x, s.y};
            if (!onScreen(p)) continue;
            if (SceneObject* ui = e_.pointer().uiAt(p)) {
                if (!visible(ui->tryGet<Graphic>())) fail(moment, o, p, "is taken by the invisible UI \"" + ui->path() + "\"");
                continue;
            }
            SceneObject* hit = e_.pointer().colliderAt(p);
            if (hit == &o) continue;
            if (!hit) {
                fail(moment, o, p, "reaches nothing: its collider does not cover its picture");
                continue;
            }
            // Another target drawn over this one may take it, if its own picture is there.
            const SpriteRenderer* above = picture(*hit);
            if (!above || !above->worldBounds().contains(wp) || above->sortingOrder < r.sortingOrder)
                fail(moment, o, p, "is taken by \"" + hit->path() + "\"");
        }
    }

    Engine& e_;
    std::set<std::string> seen_;
};

// The built-in player plays from a fresh data folder; at every scene's start and after each of
// its moves, every visible target must answer presses over its whole picture. Scenes added to
// the build order are covered as the player reaches them.
TEST(PressRuleTest, EveryVisibleTargetAnswersPressesOverItsPictureThroughoutThePlayersGame) {
    test::GameRun g("press-rule");
    g.start(0);
    PressRule rule(*g.engine);
    const auto moves = test::walkPlayersGame(g, [&](const std::string& moment) { rule.check(moment); });

    for (int scene : {0, 1, 2, 3, 4, 5, 14}) EXPECT_TRUE(moves.count(scene)) << "the player never reached scene " << scene;
    for (const char* name : {"PlayBtn", "Button1", "ShowerBtn", "Cutter", "BigNail1", "Colour1"}) {
        bool found = false;
        for (auto& path : rule.objectsChecked) found |= path == name || path.ends_with(std::string("/") + name);
        EXPECT_TRUE(found) << name << " was never looked at";
    }
    std::string all;
    for (auto& f : rule.failures) all += f + "\n";
    EXPECT_TRUE(rule.failures.empty()) << rule.failures.size() << " presses lost:\n" << all;
}

// The choice scenes the game reaches late, started directly and played by the built-in player
// to their next button: the rule holds at their start and after each move.
TEST(PressRuleTest, TheDressUpAndTheDecorationKeepTheRuleThroughTheirPlayersMoves) {
    for (const auto& sceneAndTarget : {std::pair{9, "ShirtsItem1"}, std::pair{7, "FlagBtn"}}) {
        const int scene = sceneAndTarget.first;
        const std::string target = sceneAndTarget.second;
        SCOPED_TRACE(scene);
        test::GameRun g("press-rule-" + std::to_string(scene));
        g.start(scene);
        PressRule rule(*g.engine);
        Autoplayer player(*g.engine, g.play(), false);
        int step = 0;
        auto look = [&] {
            if (g.scene() == scene) rule.check("scene " + std::to_string(scene) + ", move " + std::to_string(step++));
        };
        look();
        player.afterMove = look;
        std::string message;
        EXPECT_EQ(player.playScene(0, message), Autoplayer::Outcome::SceneChanged) << message;
        bool found = false;
        for (auto& path : rule.objectsChecked) found |= path.ends_with("/" + target);
        EXPECT_TRUE(found) << target << " was never looked at";
        std::string all;
        for (auto& f : rule.failures) all += f + "\n";
        EXPECT_TRUE(rule.failures.empty()) << rule.failures.size() << " presses lost:\n" << all;
    }
}

} // namespace
} // namespace pc
