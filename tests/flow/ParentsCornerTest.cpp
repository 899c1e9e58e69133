#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "flow/parents/HoldToOpen.h"
#include "flow/parents/ParentsGate.h"
#include "platform/app/Language.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include <nlohmann/json.hpp>

#include "support/GameRun.h"
#include "support/LocalHttpServer.h"
#include "support/RunProgram.h"

namespace pc {
namespace {

// Records the addresses the application opens (headless, it logs each one).
struct OpenedUrls {
    // The sink holds a bare pointer to this object, so the destructor has to take it out again
    // before the object goes. A copy would not be registered.
    OpenedUrls() { Log::setSink(&OpenedUrls::see, this); }
    ~OpenedUrls() { Log::setSink(nullptr, nullptr); }
    static void see(void* self, LogLevel, std::string_view line) {
        // Searching backwards from position 0 can only match at the start of the line. The prefix
        // is nine characters long, so the rest is the address.
        if (line.rfind("open URL ", 0) == 0) static_cast<OpenedUrls*>(self)->urls.emplace_back(line.substr(9));
    }
    std::vector<std::string> urls;
};

bool shown(test::GameRun& g, const char* name) { return g.engine->world().find(name).object != nullptr; }

// The time passes with the finger still down, and the short wait after the release lets the game
// answer it. A failed press ends this helper only, not the calling test.
void hold(test::GameRun& g, const char* name, float seconds) {
    ASSERT_EQ(g.play().press(name), "");
    g.seconds(seconds);
    ASSERT_EQ(g.play().release(), "");
    g.seconds(0.1f);
}

TEST(ParentsCornerTest, OnlyAThreeSecondHoldOpensTheCornerAndATapAsksForAGrownUp) {
    test::GameRun g("parents-hold");
    g.start(0);
    auto& voice = g.object("ParentsButton").get<AudioSource>();
    ASSERT_EQ(g.play().tap("ParentsButton"), "");
    g.seconds(0.1f);
    EXPECT_FALSE(shown(g, "ParentsCorner"));
    EXPECT_EQ(voice.playCount(), 1);
    // Half a second short of the three needed, so it is answered with the voice just like a tap.
    hold(g, "ParentsButton", 2.5f);
    EXPECT_FALSE(shown(g, "ParentsCorner"));
    EXPECT_EQ(voice.playCount(), 2);
    hold(g, "ParentsButton", 3.1f);
    EXPECT_TRUE(shown(g, "ParentsCorner"));
    EXPECT_EQ(voice.playCount(), 2);   // a grown-up's hold is not answered with the voice
    EXPECT_EQ(g.scene(), 0);           // nothing beneath took the presses
    ASSERT_EQ(g.play().tap("ParentsClose"), "");
    g.seconds(0.1f);
    EXPECT_FALSE(shown(g, "ParentsCorner"));
}

TEST(ParentsCornerTest, EachSwitchIsStoredAtOnceHonouredAndSurvivesARestart) {
    struct Case { const char* name; const char* key; int stored; };
    const Case cases[] = {{"MusicSwitch", "ParentsMusic", 0}, {"SoundSwitch", "ParentsSound", 0},
                          {"GateSwitch", "ParentsGate", 1}, {"HomeSwitch", "ParentsHome", 1}};
    test::GameRun g("parents-switches");
    g.settings().setInt("ParentsGate", 0);   // so that its switch, too, turns from off to on
    g.start(0);
    hold(g, "ParentsButton", 3.1f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(g.play().tap(c.name), "");
        g.seconds(0.1f);
        EXPECT_EQ(g.settings().getInt(c.key), c.stored);
        EXPECT_TRUE(g.settings().hasKey(c.key));
    }
    EXPECT_TRUE(g.engine->audio().silenced(SoundKind::Music));
    EXPECT_TRUE(g.engine->audio().silenced(SoundKind::Effects));

    g.restart();
    EXPECT_FALSE(g.engine->audio().silenced(SoundKind::Music));   // not until the program starts
    g.engine->app().runStartupHooks();
    EXPECT_TRUE(g.engine->audio().silenced(SoundKind::Music));
    EXPECT_TRUE(g.engine->audio().silenced(SoundKind::Effects));
    for (const char* key : {"ParentsMusic", "ParentsSound"}) EXPECT_EQ(g.settings().getInt(key), 0);
    for (const char* key : {"ParentsGate", "ParentsHome"}) EXPECT_EQ(g.settings().getInt(key), 1);

    g.start(0);
    hold(g, "ParentsButton", 3.1f);
    ASSERT_EQ(g.play().tap("MusicSwitch"), "");
    g.seconds(0.1f);
    EXPECT_EQ(g.settings().getInt("ParentsMusic"), 1);
    EXPECT_FALSE(g.engine->audio().silenced(SoundKind::Music));
}

TEST(ParentsCornerTest, ALanguageButtonIsStoredAtOnceAndTheLabelsAndTheVoiceFollowIt) {
    test::GameRun g("parents-language");
    g.start(0);
    hold(g, "ParentsButton", 3.1f);
    auto label = [&](const char* name) { return g.object(name).get<Text>().text; };
    auto chosen = [&](const char* button) { return g.object(button).get<Image>().sprite.path() == "art/parents/lang-on.svg"; };
    EXPECT_EQ(label("CornerTitle"), "For grown-ups");
    EXPECT_TRUE(chosen("Lang-en"));
    EXPECT_FALSE(g.settings().hasKey("ParentsLanguage"));   // nothing is stored until a parent chooses

    ASSERT_EQ(g.play().tap("Lang-fr"), "");
    g.seconds(0.1f);
    EXPECT_EQ(g.settings().getInt("ParentsLanguage"), 2);
    EXPECT_EQ(label("CornerTitle"), "Pour les parents");
    EXPECT_EQ(label("MusicLabel"), "Musique");
    EXPECT_TRUE(chosen("Lang-fr"));
    EXPECT_FALSE(chosen("Lang-en"));
    ASSERT_EQ(g.play().tap("ParentsClose"), "");
    g.seconds(0.1f);
    ASSERT_EQ(g.play().tap("ParentsButton"), "");
    g.seconds(0.1f);
    EXPECT_EQ(g.engine->audio().starts().count("audio/fr/ask-grown-up.wav"), 1u);

    g.restart();
    g.engine->app().runStartupHooks();
    g.start(0);
    hold(g, "ParentsButton", 3.1f);
    EXPECT_EQ(label("CornerTitle"), "Pour les parents");
    EXPECT_TRUE(chosen("Lang-fr"));
    ASSERT_EQ(g.play().tap("Lang-pl"), "");
    g.seconds(0.1f);
    EXPECT_EQ(label("StartAgainLabel"), "Zacznij od nowa");
    EXPECT_EQ(g.settings().getInt("ParentsLanguage"), 7);
    ASSERT_EQ(g.play().tap("ParentsClose"), "");
    g.seconds(0.1f);

    g.settings().setInt("ParentsGate", 1);   // the gate before a link speaks the language too
    EXPECT_FALSE(ParentsGate::openUrl(*g.engine, "https://store.example/x"));
    g.seconds(0.1f);
    EXPECT_EQ(label("GateText"), "Dorośli: przytrzymajcie przycisk");
}

// The two regional languages have buttons, labels and gate words of their own, apart from
// their European kin's.
TEST(ParentsCornerTest, BrazilsPortugueseAndLatinAmericasSpanishHaveTheirOwnButtonsAndWords) {
    struct Case { const char* button; int stored; const char* title; const char* gate; const char* kin; const char* kinGate; };
    const Case cases[] = {
        {"Lang-pt-BR", 8, "Para os adultos", "Um adulto: segure o botão pressionado", "Lang-pt", "Adultos: mantenham o botão premido"},
        {"Lang-es-419", 9, "Para los adultos", "Un adulto: mantén presionado el botón", "Lang-es", "Un adulto: mantén pulsado el botón"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        test::GameRun g("parents-regional");
        g.settings().setInt("ParentsGate", 1);
        g.start(0);
        hold(g, "ParentsButton", 3.1f);
        auto chosen = [&](const char* button) { return g.object(button).get<Image>().sprite.path() == "art/parents/lang-on.svg"; };
        auto gateText = [&] {
            EXPECT_FALSE(ParentsGate::openUrl(*g.engine, "https://store.example/x"));
            g.seconds(0.1f);
            std::string text = g.object("GateText").get<Text>().text;
            g.play().pressAt({40, 40});   // closes the gate
            g.play().release();
            g.seconds(0.1f);
            return text;
        };
        for (const auto& [button, gate] : {std::pair{c.button, c.gate}, std::pair{c.kin, c.kinGate}}) {
            ASSERT_EQ(g.play().tap(button), "");
            g.seconds(0.1f);
            EXPECT_TRUE(chosen(button));
            EXPECT_FALSE(chosen(button == c.button ? c.kin : c.button));
            EXPECT_EQ(g.object("CornerTitle").get<Text>().text, c.title);
            EXPECT_EQ(gateText(), gate);
        }
        ASSERT_EQ(g.play().tap(c.button), "");
        g.seconds(0.1f);
        EXPECT_EQ(g.settings().getInt("ParentsLanguage"), c.stored);
        g.restart();
        g.engine->app().runStartupHooks();
        EXPECT_EQ(g.engine->app().language().current(), c.stored);
        EXPECT_EQ(g.settings().getInt("ParentsLanguage"), c.stored);
    }
}

// Every language button is at least twelve millimetres each way on a 10-inch 1280x800 tablet,
// and no two of them, nor a button and another control of the corner, overlap.
TEST(ParentsCornerTest, TheLanguageButtonsAreLargeEnoughAndApartOnATablet) {
    test::GameRun g("parents-tablet");
    g.engine->screen().setSize(1200, 800);   // the 3:2 view, letterboxed in the tablet's 1280x800
    g.start(0);
    hold(g, "ParentsButton", 3.1f);
    const float pixelsPerMm = std::hypot(1280.0f, 800.0f) / (10 * 25.4f);   // its screen's 10-inch diagonal
    std::vector<std::pair<std::string, Rect>> rects;
    for (std::string_view code : kLanguageCodes) {
        const std::string name = "Lang-" + std::string(code);
        const Rect r = g.object(name).get<RectTransform>().screenRect();
        EXPECT_GE(r.w / pixelsPerMm, 12.0f) << name;
        EXPECT_GE(r.h / pixelsPerMm, 12.0f) << name;
        rects.emplace_back(name, r);
    }
    for (const char* other : {"MusicSwitch", "SoundSwitch", "GateSwitch", "HomeSwitch", "StartAgain", "ParentsClose"})
        rects.emplace_back(other, g.object(other).get<RectTransform>().screenRect());
    auto overlap = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    for (size_t i = 0; i < kLanguageCodes.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(overlap(rects[i].second, rects[j].second)) << rects[i].first << " and " << rects[j].first;
}

// The rating is the parent's answer, not the child's progress: it stays, and the pop-up that
// asked for it never opens again.
TEST(ParentsCornerTest, StartAgainAfterTheQuestionRemovesOnlyTheLaterUnlocks) {
    test::GameRun g("parents-start-again");
    for (int i = 1; i <= 6; ++i) g.settings().setInt("Button" + std::to_string(i), 1);
    g.settings().setInt("IsWeRated", 1);
    g.settings().setInt("ParentsHome", 1);
    g.settings().setInt("ParentsMusic", 0);
    g.start(0);
    hold(g, "ParentsButton", 3.1f);
    ASSERT_EQ(g.play().tap("StartAgain"), "");
    g.seconds(0.1f);
    ASSERT_EQ(g.play().tap("StartAgainNo"), "");   // the question answered no keeps everything
    g.seconds(0.1f);
    EXPECT_EQ(g.settings().values().size(), 9u);
    ASSERT_EQ(g.play().tap("StartAgain"), "");
    g.seconds(0.1f);
    ASSERT_EQ(g.play().tap("StartAgainYes"), "");
    g.seconds(0.1f);
    g.restart();   // what is stored on disk, not only in memory
    const std::map<std::string, int> expected{{"Button1", 1}, {"IsWeRated", 1}, {"ParentsHome", 1}, {"ParentsMusic", 0}};
    EXPECT_EQ(g.settings().values(), expected);
}

// The back key does one thing: it closes the question if one is open, else the corner, and never
// also opens the exit question beneath; with everything closed it is the menu's back key again.
// The gate before a link closes the same way and opens nothing.
TEST(ParentsCornerTest, TheBackKeyClosesWhatIsOpenAndOpensNothingElse) {
    struct Case { const char* name; bool question; bool hold; bool gate = false; };
    const Case cases[] = {{"corner, pressed", false, false}, {"corner, held", false, true},
                          {"start-again question, pressed", true, false}, {"start-again question, held", true, true},
                          {"gate, pressed", false, false, true}, {"gate, held", false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::GameRun g("parents-back");
        OpenedUrls opened;
        g.start(0);
        if (c.gate) {
            EXPECT_FALSE(ParentsGate::openUrl(*g.engine, "https://store.example/puzzle"));
            g.seconds(0.1f);
            ASSERT_TRUE(shown(g, "ParentsGate"));
            ASSERT_EQ(c.hold ? g.play().holdBack(1.0f) : g.play().back(), "");
            g.seconds(0.1f);
            EXPECT_FALSE(shown(g, "ParentsGate"));
            EXPECT_FALSE(shown(g, "ExitPanel"));
            EXPECT_TRUE(opened.urls.empty());
            ASSERT_EQ(g.play().back(), "");
            g.seconds(0.1f);
            EXPECT_TRUE(shown(g, "ExitPanel"));
            continue;
        }
        hold(g, "ParentsButton", 3.1f);
        if (c.question) {
            ASSERT_EQ(g.play().tap("StartAgain"), "");
            g.seconds(0.1f);
            ASSERT_TRUE(shown(g, "StartAgainYes"));
        }
        ASSERT_EQ(c.hold ? g.play().holdBack(1.0f) : g.play().back(), "");
        g.seconds(0.1f);
        EXPECT_FALSE(shown(g, "ExitPanel"));
        EXPECT_FALSE(shown(g, "StartAgainYes"));
        EXPECT_EQ(shown(g, "ParentsCorner"), c.question);   // a question closes first, the corner stays
        EXPECT_EQ(g.scene(), 0);
        if (c.question) {
            ASSERT_EQ(g.play().back(), "");
            g.seconds(0.1f);
            EXPECT_FALSE(shown(g, "ParentsCorner"));
            EXPECT_FALSE(shown(g, "ExitPanel"));
        }
        ASSERT_EQ(g.play().back(), "");
        g.seconds(0.1f);
        EXPECT_TRUE(shown(g, "ExitPanel"));
    }
}

TEST(ParentsCornerTest, WithTheGateOnAnAddressOpensOnlyAfterTheHold) {
    test::GameRun g("parents-gate");
    OpenedUrls opened;
    g.settings().setInt("ParentsGate", 0);
    g.start(1);
    const std::string url = "https://store.example/store/apps/details?id=x";
    EXPECT_TRUE(ParentsGate::openUrl(*g.engine, url));   // the gate is off: at once
    EXPECT_EQ(opened.urls, std::vector<std::string>{url});
    opened.urls.clear();

    g.settings().setInt("ParentsGate", 1);
    EXPECT_FALSE(ParentsGate::openUrl(*g.engine, url));
    g.seconds(0.1f);
    EXPECT_TRUE(shown(g, "ParentsGate"));
    ASSERT_EQ(g.play().pressAt({40, 40}), "");   // outside the gate's control
    ASSERT_EQ(g.play().release(), "");
    g.seconds(0.1f);
    EXPECT_FALSE(shown(g, "ParentsGate"));

    ParentsGate::openUrl(*g.engine, url);
    g.seconds(10.2f);   // no hold: it closes by itself
    EXPECT_FALSE(shown(g, "ParentsGate"));

    ParentsGate::openUrl(*g.engine, url);
    g.seconds(0.1f);
    hold(g, "ParentsGate", 1.0f);   // a child's press opens nothing
    EXPECT_TRUE(shown(g, "ParentsGate"));
    EXPECT_TRUE(opened.urls.empty());
    hold(g, "ParentsGate", 3.1f);
    EXPECT_FALSE(shown(g, "ParentsGate"));
    EXPECT_EQ(opened.urls, std::vector<std::string>{url});
    EXPECT_EQ(g.scene(), 1);
}

// A hold counts only while one finger stays on the control: each way of leaving it resets the
// progress and opens nothing, on the corner's button and on the gate before a link alike; a
// fingertip's small wobble still opens.
TEST(ParentsCornerTest, AHoldThatLeavesItsControlOpensNothing) {
    using Action = std::function<void(test::GameRun&, Vec2 at, Vec2 off)>;
    struct Case { const char* name; Action during; bool opens; };
    const Case cases[] = {
        {"slide off", [](test::GameRun& g, Vec2, Vec2 off) { g.play().moveTo(off); g.seconds(3.5f); }, false},
        {"wander and come back",
         [](test::GameRun& g, Vec2 at, Vec2 off) {
             g.play().moveTo(off);
             g.seconds(0.3f);
             g.play().moveTo(at);
             g.seconds(3.5f);
         }, false},
        {"smear",
         [](test::GameRun& g, Vec2 at, Vec2 off) {
             for (int i = 1; i <= 210; ++i) g.play().moveTo(at + (off - at) * (float(i) / 210));
         }, false},
        {"second finger",
         [](test::GameRun& g, Vec2, Vec2 off) {
             g.engine->input().fingerDown(77, off);
             g.seconds(3.5f);
             g.engine->input().fingerUp(77, off);
         }, false},
        {"back key",
         [](test::GameRun& g, Vec2, Vec2) {
             g.engine->input().backDown();
             g.seconds(3.5f);
             g.engine->input().backUp();
         }, false},
        {"small wobble", [](test::GameRun& g, Vec2 at, Vec2) { g.play().moveTo(at + Vec2{15, 10}); g.seconds(3.5f); }, true},
    };
    const std::string url = "https://store.example/puzzle";
    for (const char* control : {"ParentsButton", "ParentsGate"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(control) + ": " + c.name);
            test::GameRun g("parents-leave");
            OpenedUrls opened;
            g.start(0);
            const bool gate = std::string(control) == "ParentsGate";
            if (gate) {
                ParentsGate::openUrl(*g.engine, url);
                g.seconds(0.1f);
            }
            Vec2 at;
            ASSERT_EQ(g.play().screenPoint(control, at), "");
            const Vec2 off = at + Vec2{at.x > 960 ? -500.0f : 500.0f, 0};
            auto& hold = g.object(control).get<HoldToOpen>();
            ASSERT_EQ(g.play().press(control), "");
            g.seconds(0.5f);
            ASSERT_GT(hold.heldSeconds(), 0);
            c.during(g, at, off);
            const bool openedNow = gate ? !opened.urls.empty() : shown(g, "ParentsCorner");
            EXPECT_EQ(openedNow, c.opens);
            if (!c.opens) {
                EXPECT_EQ(hold.heldSeconds(), 0);   // the progress bar starts again
            }
            ASSERT_EQ(g.play().release(), "");
            g.seconds(0.1f);
            EXPECT_EQ(gate ? !opened.urls.empty() : shown(g, "ParentsCorner"), c.opens);
        }
    }
}

// The gate stands before links on a fresh install: absent or 1 asks for the hold, only a
// stored 0 opens at once; an address that is refused anyway never asks a grown-up.
TEST(ParentsCornerTest, TheGateIsOnUnlessAParentSwitchedItOff) {
    struct Case { const char* name; int stored; bool opensAtOnce; };
    const std::string url = "https://store.example/store/apps/details?id=x";
    for (const Case& c : {Case{"fresh install", -1, false}, Case{"switched on", 1, false}, Case{"switched off", 0, true}}) {
        SCOPED_TRACE(c.name);
        test::GameRun g("parents-gate-default");
        OpenedUrls opened;
        if (c.stored >= 0) g.settings().setInt("ParentsGate", c.stored);
        g.start(1);
        EXPECT_EQ(ParentsGate::openUrl(*g.engine, url), c.opensAtOnce);
        g.seconds(0.1f);
        EXPECT_EQ(shown(g, "ParentsGate"), !c.opensAtOnce);
        EXPECT_EQ(opened.urls, c.opensAtOnce ? std::vector<std::string>{url} : std::vector<std::string>{});
        g.play().pressAt({40, 40});   // closes the gate where it opened
        g.play().release();
        g.seconds(0.1f);
        for (const char* refused : {"javascript:alert(1)", "mailto:a@b.example", "file:///etc/passwd"}) {
            EXPECT_FALSE(ParentsGate::openUrl(*g.engine, refused)) << refused;
            g.seconds(0.1f);
            EXPECT_FALSE(shown(g, "ParentsGate")) << refused;
        }
    }
}

// The whole program against a local promotion server: with the gate on, a tap on the tile
// opens nothing, and the link opens only once a grown-up has held the gate.
TEST(ParentsCornerTest, WithTheGateOnAPromotionTileOpensItsLinkOnlyAfterTheHold) {
    // A server for each run; the picture, which shows the tile, is sent only after the link.
    auto serve = [](test::LocalHttpServer& server) {
        server.serve("promo/1/status.txt", {200, "ok"});
        server.serve("promo/1/link.txt", {200, "https://store.example/puzzle"});
        server.serve("promo/1/picture.png", {200, test::readFile(std::string(PUPPY_TEST_FIXTURES) + "/promotion/picture.png"), "image/png"});
        server.holdUntilSent("promo/1/picture.png", "promo/1/link.txt");
    };
    auto run = [&](const std::string& name, const std::string& afterTap) {
        test::LocalHttpServer server;
        serve(server);
        test::ScratchDir s(name);
        std::ofstream(s.path / "script.txt") << "until PromoFrame 20\nwait 2\ntap PromoTile\nwait 0.5\nuntil ParentsGate 1\n" << afterTap;
        auto [r, report] = test::runReported(s, "--ads nofill --promo-url '" + server.base() + "' --script '" + s.str() + "/script.txt'",
                                             R"({"Button1": 1, "ParentsGate": 1})");
        EXPECT_EQ(r.code, 0) << r.err;
        return report["openedUrls"];
    };
    EXPECT_EQ(run("gate-tap", "wait 1\n"), nlohmann::json::array());
    // A fresh data folder: the gate stands there too, and a tap on the tile opens nothing.
    {
        test::LocalHttpServer server;
        serve(server);
        test::ScratchDir fresh("gate-fresh");
        std::ofstream(fresh.path / "script.txt") << "until PromoFrame 20\nwait 2\ntap PromoTile\nwait 0.5\nuntil ParentsGate 1\nwait 1\n";
        auto [r, report] = test::runReported(fresh, "--ads nofill --promo-url '" + server.base() + "' --script '" + fresh.str() + "/script.txt'");
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(report["openedUrls"], nlohmann::json::array());
    }
    EXPECT_EQ(run("gate-held", "press ParentsGate\nwait 3.2\nrelease\nwait 0.2\n"), nlohmann::json::array({"https://store.example/puzzle"}));
}

void controlsUnder(SceneObject& o, std::vector<SceneObject*>& out) {
    if (o.tryGet<Button>()) out.push_back(&o);
    for (int i = 0; i < o.childCount(); ++i) controlsUnder(o.child(i), out);
}

// On a 10-inch 1280x800 tablet (151 pixels an inch, the 3:2 view 1200x800), every control of
// both pages is at least 12 mm wide and high, and no two of one page overlap.
TEST(ParentsCornerTest, EveryControlOfBothPagesIsAtLeastTwelveMillimetresOnATenInchTablet) {
    test::GameRun g("parents-sizes");
    g.engine->screen().setSize(1200, 800);
    g.start(0);
    hold(g, "ParentsButton", 3.1f);
    const float pixelsPerMm = std::hypot(1280.0f, 800.0f) / 10.0f / 25.4f;
    for (bool secondPage : {false, true}) {
        SCOPED_TRACE(secondPage ? "second page" : "first page");
        if (secondPage) {
            ASSERT_EQ(g.play().tap("CornerPageTurn"), "");
            g.seconds(0.1f);
            ASSERT_TRUE(shown(g, "Profiles-1"));
        }
        std::vector<SceneObject*> all, controls;
        controlsUnder(g.object("ParentsCanvas"), all);
        for (SceneObject* c : all)
            if (c->activeInHierarchy() && c->name() != "ParentsButton" &&
                (!secondPage || c->name() == "CornerPageTurn" || c->name() == "ParentsClose" ||
                 c->transform().parent() != &g.object("ParentsCorner").transform()) &&
                !(secondPage && c->transform().parent() == &g.object("LanguageSwitch").transform()))
                controls.push_back(c);
        EXPECT_EQ(controls.size(), secondPage ? 10u : 17u);
        for (size_t i = 0; i < controls.size(); ++i) {
            const Rect r = controls[i]->get<RectTransform>().screenRect();
            EXPECT_GE(std::min(r.w, r.h) / pixelsPerMm, 12.0f) << controls[i]->name();
            for (size_t k = i + 1; k < controls.size(); ++k) {
                const Rect q = controls[k]->get<RectTransform>().screenRect();
                const bool overlap = r.x < q.x + q.w - 0.5f && q.x < r.x + r.w - 0.5f && r.y < q.y + q.h - 0.5f && q.y < r.y + r.h - 0.5f;
                EXPECT_FALSE(overlap) << controls[i]->name() << " and " << controls[k]->name();
            }
        }
    }
}

} // namespace
} // namespace pc
