#include <gtest/gtest.h>

#include <string>

#include "flow/feedback/HintHand.h"
#include "flow/feedback/NotYourTurn.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "support/GameRun.h"

namespace pc {
namespace {

// A tap on a tool button that is not yet its turn: a wobble and the soft tone, and nothing
// else (no tool moves, the hint hand stays on the tool whose turn it is).
TEST(NotYourTurnTest, AGreyedToolWobblesAndTonesAndTheHandKeepsPointingAtTheRightOne) {
    struct Case { int scene; const char* greyed; const char* tool; };
    for (const Case& c : {Case{2, "SoapBtn", "Soap"}, Case{6, "ShowerBtn", "Shower"}, Case{8, "Button2", "Hammers"}}) {
        SCOPED_TRACE(c.greyed);
        test::GameRun g("not-your-turn");
        g.start(c.scene);
        const HintHand& hand = g.object("Indication").get<HintHand>();
        for (int f = 0; f < 600 && !hand.wanted(); ++f) g.play().frame();   // the first tool's turn
        const SceneObject* wanted = hand.wanted();
        ASSERT_NE(wanted, nullptr);
        SceneObject& greyed = g.object(c.greyed);
        ASSERT_FALSE(greyed.get<Button>().enabled());
        const Vec3 toolAt = g.object(c.tool).transform().position();
        const Vec3 handAt = g.object("Indication").transform().position();

        ASSERT_EQ(g.play().press(c.greyed), "");
        EXPECT_EQ(g.object("NotYetTone").get<AudioSource>().playCount(), 1);
        g.play().frame();
        EXPECT_NE(greyed.transform().localEulerAngles().z, 0.0f) << "it wobbles";
        ASSERT_EQ(g.play().release(), "");
        for (int f = 0; f < 120 && greyed.get<NotYourTurn>().wobbling(); ++f) g.play().frame();
        EXPECT_EQ(greyed.transform().localEulerAngles().z, 0.0f) << "and comes to rest upright";
        EXPECT_FALSE(greyed.get<Button>().enabled());
        EXPECT_EQ(g.object(c.tool).transform().position(), toolAt);
        EXPECT_EQ(hand.wanted(), wanted);
        EXPECT_EQ(g.object("Indication").transform().position(), handAt);
    }
}

// The tool whose turn it is answers as a button; the tone is not played.
TEST(NotYourTurnTest, AToolWhoseTurnItIsPlaysNoTone) {
    test::GameRun g("its-turn");
    g.start(8);
    ASSERT_TRUE(g.object("Button1").get<Button>().enabled());
    ASSERT_EQ(g.play().tap("Button1"), "");
    EXPECT_EQ(g.object("NotYetTone").get<AudioSource>().playCount(), 0);
    EXPECT_FALSE(g.object("Button1").get<NotYourTurn>().wobbling());
}

} // namespace
} // namespace pc
