/*
 * Drives the exit, privacy and rating pop-ups through a running game and checks what a player
 * could see, press or hear, together with the settings, time scale and opened pages they leave
 * behind. The tests build their own test::GameRun, enter a scene with start or visit, act through
 * taps, the back key or operations called by name, and then read the scene objects. The small
 * helpers look the pop-up components up again at each call, so they stay usable after a scene load
 * or a restart. The rating helpers go through RateUsScript::instance, so a visit has to come
 * before them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "flow/CameraController.h"
#include "flow/ExitPopUp.h"
#include "flow/GameManager.h"
#include "flow/PrivacyPolicy.h"
#include "flow/RateUsScript.h"
#include "platform/app/Application.h"
#include "platform/app/Language.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "support/GameRun.h"
#include "support/LogCapture.h"

namespace pc {
namespace {

ExitPopUp& exitPopUp(test::GameRun& g) { return g.object("PopUps").get<ExitPopUp>(); }

// Not the plain opposite of menuButtonsHidden: with some buttons on and some off both return
// false, so a half-switched menu fails whichever of the two a test expects. activeSelf looks at
// the button's own switch and ignores its parents.
bool menuButtonsShown(test::GameRun& g) {
    bool all = true;
    for (SceneObject* o : exitPopUp(g).arrayOfButtonsToHide) all = all && o->activeSelf();
    return all;
}
bool menuButtonsHidden(test::GameRun& g) {
    bool none = true;
    for (SceneObject* o : exitPopUp(g).arrayOfButtonsToHide) none = none && !o->activeSelf();
    return none;
}
// The panel and the black texture behind it must both be on, so a false result means that at least
// one of them is off.
bool exitOpen(test::GameRun& g) { return exitPopUp(g).ExitPopBg->activeSelf() && exitPopUp(g).blackTexture->activeSelf(); }
// The menu's own buttons a child could still press that are not part of `panel` (the ad
// overlay, kept across loads, lies over every scene as on a phone).
std::vector<std::string> buttonsOutside(test::GameRun& g, const SceneObject& panel) {
    std::vector<std::string> out;
    for (auto& o : g.engine->world().objects()) {
        const Button* b = o->tryGet<Button>();
        // Drops the buttons a press could not use: disabled, not interactable, hidden through a
        // parent or being destroyed. The last condition leaves out what is kept across loads. Its
        // 0 is not the menu's scene number: the helper runs in the menu and still has to find
        // "PrivacyClose" there.
        if (!b || !b->enabled() || !b->interactable || !o->activeInHierarchy() || o->destroying() || o->scene() == 0) continue;
        bool inside = false;
        // Climbs from the button to the root and stops at the first match. It begins with the
        // button itself, so a button that is the panel counts as inside.
        for (const Transform* t = &o->transform(); t && !inside; t = t->parent()) inside = &t->object() == &panel;
        if (!inside) out.push_back(o->name());
    }
    return out;
}
// Counts the sounds played by the source on "PopUps". The tests expect 1 after opening with the
// back key and one answer, so the opening itself must not play through this source.
int clicks(test::GameRun& g) { return g.object("PopUps").get<AudioSource>().playCount(); }

TEST(ExitPopUpTest, HoldingTheBackKeyOpensThePanelOnceAndNoClosesIt) {
    test::LogCapture log;
    test::GameRun g("exit-hold");
    g.start(0);
    EXPECT_FALSE(exitOpen(g));
    EXPECT_TRUE(menuButtonsShown(g));
    // The key goes down on the input directly and stays down for half a second of frames. A
    // handler that answered to the held state instead of the press would log the opening more than
    // once.
    g.engine->input().backDown();
    g.seconds(0.5f);
    EXPECT_TRUE(exitOpen(g));
    EXPECT_TRUE(menuButtonsHidden(g));
    EXPECT_EQ(buttonsOutside(g, *exitPopUp(g).ExitPopBg), std::vector<std::string>{});
    EXPECT_EQ(log.count(LogLevel::Info, "Exit Button Pressed"), 1);
    g.engine->input().backUp();
    g.play().frame();
    ASSERT_EQ(g.play().tap("ExitNoBtn"), "");
    EXPECT_FALSE(exitOpen(g));
    EXPECT_TRUE(menuButtonsShown(g));
    EXPECT_EQ(clicks(g), 1);
    EXPECT_FALSE(g.engine->app().quitRequested());
    // A second press after No shows that closing leaves the pop-up ready for use: the log count
    // goes from 1 to 2.
    ASSERT_EQ(g.play().back(), "");
    EXPECT_TRUE(exitOpen(g));
    EXPECT_EQ(log.count(LogLevel::Info, "Exit Button Pressed"), 2);
    EXPECT_EQ(log.count(LogLevel::Error, ""), 0);  // the menu's promotion has no server here: silent
}

TEST(ExitPopUpTest, YesQuitsTheApp) {
    test::GameRun g("exit-yes");
    g.start(0);
    ASSERT_EQ(g.play().back(), "");
    ASSERT_EQ(g.play().tap("ExitYesBtn"), "");
    EXPECT_EQ(clicks(g), 1);
    // Quitting is read as a request recorded on the app, so the test itself carries on and can
    // check it.
    EXPECT_TRUE(g.engine->app().quitRequested());
}

// The page is drawn in every language: it shows the one spoken now, whichever way it was
// chosen, and follows a parent's new choice while it is open.
TEST(ExitPopUpTest, ThePrivacyPageIsInTheLanguageSpoken) {
    struct Case { const char* name; std::function<void(LanguageChoice&)> choose; const char* picture; };
    const Case cases[] = {
        {"no choice", [](LanguageChoice&) {}, "art/privacy/privacy-en.png"},
        {"the locale", [](LanguageChoice& c) { c.setLocale(kBrazilianPortuguese); }, "art/privacy/privacy-pt-BR.png"},
        {"a parent's choice", [](LanguageChoice& c) { c.setChosen(1); }, "art/privacy/privacy-de.png"},
        {"this run's language", [](LanguageChoice& c) { c.setForRun(kLatinAmericanSpanish); }, "art/privacy/privacy-es-419.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::GameRun g("privacy-language");
        // The language is set before the menu loads, so the page's first picture already has to
        // follow it.
        c.choose(g.engine->app().language());
        g.start(0);
        ASSERT_EQ(g.play().tap("PrivacyBtn"), "");
        EXPECT_EQ(g.object("PrivacyPage").get<Image>().sprite.path(), c.picture);
        // Changed while the page is open. All four cases must end in French, so this choice wins
        // over the locale, an earlier choice and the run's language alike: the last case goes from
        // es-419 to fr.
        g.engine->app().language().choose(2);
        g.seconds(0.1f);
        EXPECT_EQ(g.object("PrivacyPage").get<Image>().sprite.path(), "art/privacy/privacy-fr.png");
    }
}

TEST(ExitPopUpTest, ThePrivacyPageOpensAndClosesAndTheBackKeyWaitsForIt) {
    test::LogCapture log;
    test::GameRun g("privacy");
    g.start(0);
    ASSERT_EQ(g.play().tap("PrivacyBtn"), "");
    auto& privacy = g.object("PopUps").get<PrivacyPolicy>();
    EXPECT_TRUE(privacy.PrivacyImage->activeSelf());
    EXPECT_TRUE(privacy.CloseBtns->activeSelf());
    EXPECT_TRUE(menuButtonsHidden(g));
    // The close button is not a child of PrivacyImage, which is why it is the one name expected
    // outside the page.
    EXPECT_EQ(buttonsOutside(g, *privacy.PrivacyImage), std::vector<std::string>{"PrivacyClose"});
    ASSERT_EQ(g.play().holdBack(0.5f), "");
    EXPECT_FALSE(exitOpen(g));
    // The log is checked besides the panel, so a press that was handled without showing anything
    // would still be noticed.
    EXPECT_EQ(log.count(LogLevel::Info, "Exit Button Pressed"), 0);
    // The page covers the menu: a press on the play button's place lands on the page.
    ASSERT_EQ(g.play().tap("PrivacyPage"), "");
    EXPECT_EQ(g.scene(), 0);
    ASSERT_EQ(g.play().tap("PrivacyClose"), "");
    EXPECT_FALSE(privacy.PrivacyImage->activeSelf());
    EXPECT_FALSE(privacy.CloseBtns->activeSelf());
    EXPECT_TRUE(menuButtonsShown(g));
    ASSERT_EQ(g.play().back(), "");
    EXPECT_TRUE(exitOpen(g));
}

// Read from the static instance on each call and not kept by the tests, because visit loads the
// scene anew and restart begins another run.
RateUsScript& rateUs() { return must(RateUsScript::instance, "RateUsScript"); }
bool rateOpen() { return rateUs().rateUsPopUp->activeSelf(); }
CameraController& panning(test::GameRun& g) { return must(g.engine->mainCamera()).object().get<CameraController>(); }

// A fresh visit of the selection screen, with the network reachable or not.
void visit(test::GameRun& g, bool online, int period = 0) {
    // The network state is forced before the load, so the scene meets it from its first frame.
    g.engine->app().reachability().forceReach(online ? NetworkReach::ViaLocalNetwork : NetworkReach::NotReachable);
    g.engine->scenes().load(1);
    ASSERT_TRUE(g.engine->scenes().applyPending());
    // The component has to exist before its period can be set, so this comes after the load is
    // applied, and it comes before the frames in which the visit is judged. A period of 0 keeps
    // the scene's own value.
    if (period > 0) rateUs().afterHowMuchIteration = period;
    g.seconds(0.7f);  // past the backdrop's fade
}

// Asks for the pop-up by name, apart from the visit counter. The request may be refused, as when
// the game is rated or offline, so callers check rateOpen themselves. The wait outlasts the fade,
// since the panel is not up yet after 0.2 seconds.
void openByCall(test::GameRun& g) {
    g.engine->callOperation(rateUs(), "ShowRateUsPopUp", OpArg{});
    g.seconds(0.7f);
}

TEST(RateUsTest, TheCounterOpensThePopUpOnVisitsNPlusOneTwoNPlusOneAndSoOn) {
    for (int period : {1, 2, 3}) {
        test::GameRun g("rate-counter");
        for (int v = 1; v <= 7; ++v) {
            visit(g, true, period);
            // N=1 opens on visits 2 to 7, N=2 on 3, 5 and 7, N=3 on 4 and 7. The v > 1 part is
            // needed because visit 1 gives 0 % N, which is 0 as well.
            const bool expected = v > 1 && (v - 1) % period == 0;
            EXPECT_EQ(rateOpen(), expected) << "N=" << period << " visit " << v;
            // Answered with Later because that stores nothing and lets the series go on; the
            // rating button could end it for good.
            if (rateOpen()) { ASSERT_EQ(g.play().tap("LaterBtn"), ""); }
        }
        g.restart();  // the counter starts again with the process
        visit(g, true, period);
        EXPECT_FALSE(rateOpen()) << "N=" << period << " first visit after a restart";
    }
}

TEST(RateUsTest, WhileOpenTimeStandsStillTouchesAreSwallowedAndTheBackKeyIsOff) {
    test::GameRun g("rate-open");
    visit(g, true);
    openByCall(g);
    ASSERT_TRUE(rateOpen());
    EXPECT_EQ(g.engine->clock().timeScale(), 0.0f);
    EXPECT_FALSE(panning(g).enabled());
    EXPECT_TRUE(rateUs().blackTexture->raycastTarget);
    const double scaled = g.engine->clock().time();
    ASSERT_EQ(g.play().tap("Button1"), "");  // under the backdrop
    ASSERT_EQ(g.play().back(), "");
    g.seconds(1.0f);
    // Compared exactly: at time scale 0 the second of frames above must add nothing to the scaled
    // clock.
    EXPECT_EQ(g.engine->clock().time(), scaled);
    EXPECT_EQ(g.scene(), 1);
    // The level still at 0 shows that the tile's own action never ran, beyond no scene having
    // loaded.
    EXPECT_EQ(GameManager::Instance().lv, 0);

    ASSERT_EQ(g.play().tap("LaterBtn"), "");
    EXPECT_FALSE(rateOpen());
    EXPECT_EQ(g.engine->clock().timeScale(), 1.0f);
    EXPECT_TRUE(panning(g).enabled());
    EXPECT_FALSE(rateUs().blackTexture->raycastTarget);
    g.seconds(0.6f);
    EXPECT_GT(g.engine->clock().time(), scaled);
    EXPECT_FLOAT_EQ(rateUs().blackTexture->color.a, 0.0f);
    EXPECT_EQ(g.settings().getInt("IsWeRated"), 0);  // later stores nothing
    // getInt gives 0 for a missing key too, so only hasKey can tell that nothing was written.
    EXPECT_FALSE(g.settings().hasKey("IsWeRated"));
    openByCall(g);
    EXPECT_TRUE(rateOpen());
}

TEST(RateUsTest, WhileTheBackdropFadesInTouchesAreBlockedAndAnEarlyCloseLeavesTimeRunning) {
    test::GameRun g("rate-fade");
    visit(g, true);
    // openByCall is not used here because its wait would run past the fade; 0.2 seconds stops in
    // the middle of it.
    g.engine->callOperation(rateUs(), "ShowRateUsPopUp", OpArg{});
    g.seconds(0.2f);
    EXPECT_FALSE(rateOpen());
    EXPECT_FALSE(panning(g).enabled());
    ASSERT_EQ(g.play().tap("Button1"), "");
    EXPECT_EQ(g.scene(), 1);
    // Called by name since the panel, with its buttons, is not open yet. If the opening under way
    // were not cancelled, the panel would appear within the next second and the time scale would
    // drop to 0.
    g.engine->callOperation(rateUs(), "HideRateUs", OpArg{});
    g.seconds(1.0f);
    EXPECT_FALSE(rateOpen());
    EXPECT_EQ(g.engine->clock().timeScale(), 1.0f);
}

TEST(RateUsTest, TheRatingButtonOpensTheStorePageAndThePopUpNeverComesBack) {
    test::GameRun g("rate-rated");
    g.settings().setInt("ParentsGate", 0);   // a parent switched the gate off: the page opens at once
    visit(g, true);
    openByCall(g);
    ASSERT_TRUE(rateOpen());
    ASSERT_EQ(g.play().tap("RateBtn"), "");
    EXPECT_EQ(g.settings().getInt("IsWeRated"), 1);
    EXPECT_EQ(g.engine->app().openedUrls(),
              std::vector<std::string>{"https://store.example/store/apps/details?id=com.puppycare.game"});
    EXPECT_EQ(g.engine->clock().timeScale(), 1.0f);
    EXPECT_TRUE(panning(g).enabled());
    // The refused request must also leave the backdrop letting touches through, or the selection
    // screen could not be used.
    openByCall(g);
    EXPECT_FALSE(rateOpen());
    EXPECT_FALSE(rateUs().blackTexture->raycastTarget);
    g.restart();
    for (int v = 0; v < 3; ++v) {
        // With period 1 the counter alone would open the pop-up on the second and third visit, so
        // the stored rating has to hold back both the counter and the direct call, even after a
        // restart.
        visit(g, true, 1);
        openByCall(g);
        EXPECT_FALSE(rateOpen()) << v;
    }
}

// With the parents' gate on (as on a fresh install) the rating button only asks for a grown-up:
// the game counts as rated when the store page opens after the hold, never at the child's tap,
// so a tap nobody follows leaves the pop-up to come back later.
TEST(RateUsTest, WithTheGateOnTheGameIsRatedOnlyOnceTheStorePageOpens) {
    // `after` is what happens once the gate is up. `opens` tells whether the store page follows,
    // and from it come the number of opened pages, the stored rating and whether the pop-up may
    // return.
    struct Case { const char* name; std::function<void(test::GameRun&)> after; bool opens; };
    const Case cases[] = {
        {"nobody holds the gate", [](test::GameRun& g) { g.seconds(11.0f); }, false},
        {"a tap beside the gate", [](test::GameRun& g) { g.play().pressAt({40, 40}); g.play().release(); g.seconds(0.1f); }, false},
        {"a grown-up holds it", [](test::GameRun& g) {
             ASSERT_EQ(g.play().press("ParentsGate"), "");
             g.seconds(3.2f);
             ASSERT_EQ(g.play().release(), "");
             g.seconds(0.1f);
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::GameRun g("rate-gated");
        visit(g, true);
        openByCall(g);
        ASSERT_TRUE(rateOpen());
        ASSERT_EQ(g.play().tap("RateBtn"), "");
        g.seconds(0.1f);
        EXPECT_FALSE(g.settings().hasKey("IsWeRated"));   // the tap alone rates nothing
        // The gate has to be there first; otherwise its absence after the step would prove
        // nothing. It must be gone in all three cases, whether it was held, dismissed or left
        // alone for 11 seconds.
        ASSERT_TRUE(g.engine->world().find("ParentsGate"));
        c.after(g);
        EXPECT_FALSE(g.engine->world().find("ParentsGate"));
        EXPECT_EQ(g.engine->app().openedUrls().size(), c.opens ? 1u : 0u);
        EXPECT_EQ(g.settings().getInt("IsWeRated"), c.opens ? 1 : 0);
        g.restart();
        visit(g, true);
        openByCall(g);
        // Restarting shows that the outcome rests on the stored value: a rated game stays quiet,
        // an unrated one asks again.
        EXPECT_EQ(rateOpen(), !c.opens);
    }
}

TEST(RateUsTest, WithoutNetworkThePopUpDoesNotOpen) {
    test::GameRun g("rate-offline");
    visit(g, false);
    openByCall(g);
    EXPECT_FALSE(rateOpen());
    // Online, panning stops as soon as the fade begins. Offline, the refusal must come before any
    // of that, leaving panning, touches and time as they were.
    EXPECT_TRUE(panning(g).enabled());
    EXPECT_FALSE(rateUs().blackTexture->raycastTarget);
    EXPECT_EQ(g.engine->clock().timeScale(), 1.0f);
}

} // namespace
} // namespace pc
