#include <gtest/gtest.h>

#include "platform/input/Input.h"

namespace pc {
namespace {

// Presses and lets go of the back key; returns with the release's frame begun.
void pressBack(Input& in) {
    in.backDown();
    in.backUp();
    in.beginFrame();   // the press
    in.beginFrame();   // the release
    ASSERT_TRUE(in.backReleased() || in.popUpBackReleased());
}

// One press of the back key does one thing: while a pop-up holds the key, the scene does not
// see its release, for the whole frame, even after the pop-up closed itself on it.
TEST(BackKeyTest, APopUpThatHoldsTheKeyTakesItsReleaseAloneForTheWholeFrame) {
    Input in;
    pressBack(in);
    EXPECT_TRUE(in.backReleased());
    EXPECT_FALSE(in.popUpBackReleased());

    int question = 0, corner = 0;
    in.holdBackForPopUp(&question, true);
    in.holdBackForPopUp(&question, true);   // held twice, let go once
    pressBack(in);
    EXPECT_FALSE(in.backReleased());
    EXPECT_TRUE(in.popUpBackReleased());
    in.holdBackForPopUp(&question, false);  // the question closes on that release
    EXPECT_FALSE(in.backReleased()) << "the same press does not reach the scene too";

    in.holdBackForPopUp(&corner, true);
    in.holdBackForPopUp(&question, true);
    in.holdBackForPopUp(&question, false);
    pressBack(in);
    EXPECT_TRUE(in.popUpBackReleased()) << "another pop-up still holds it";
    in.holdBackForPopUp(&corner, false);

    pressBack(in);
    EXPECT_TRUE(in.backReleased()) << "with every pop-up closed, the next press is the scene's";
    in.beginFrame();
    EXPECT_FALSE(in.backReleased() || in.popUpBackReleased()) << "a release lasts one frame";
}

} // namespace
} // namespace pc
