#include <gtest/gtest.h>

#include "platform/input/Input.h"

namespace pc {
namespace {

// A back press a script claimed lifts unheard; the next one is heard as ever, and a claim made
// while the key is up claims nothing.
TEST(BackClaimTest, AClaimedBackPressLiftsUnheardAndOnlyThatOne) {
    Input in;
    const auto press = [&in](bool claim) {
        in.backDown();
        in.beginFrame();
        EXPECT_TRUE(in.backPressed());
        if (claim) in.claimBack();
        in.backUp();
        in.beginFrame();
        return in.backReleased();
    };
    EXPECT_FALSE(press(true));
    EXPECT_TRUE(press(false));
    in.claimBack();   // nothing down
    EXPECT_TRUE(press(false));
}

} // namespace
} // namespace pc
