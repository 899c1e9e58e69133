#include "platform/engine/FrameLoop.h"

#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/backend/Host.h"
#include "support/TestEngine.h"

namespace pc {
namespace {

// Asks the game to quit in the frame it is told to.
struct QuitAt : Behaviour {
    int frame = 0, seen = 0;
    void onUpdate() override {
        if (++seen == frame) app().quit();
    }
};

struct Looped {
    test::TestEngine t;
    std::unique_ptr<Host> host = makeHeadlessHost();
    FrameLoop loop{*t.engine, *host};
    Looped() {
        std::string error;
        EXPECT_TRUE(host->open(*t.engine, {}, error)) << error;
    }
};

TEST(FrameLoopTest, EachStepIsOneFrameOfTheHostsLengthUpToTheLimit) {
    Looped l;
    int after = 0;
    l.loop.setFrameLimit(3);
    l.loop.setAfterFrame([&] { ++after; });
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(l.loop.step());
    EXPECT_FALSE(l.loop.step());   // the limit: no frame runs
    EXPECT_EQ(l.loop.frames(), 3u);
    EXPECT_EQ(after, 3);
    EXPECT_NEAR(l.t.engine->clock().unscaledTime(), 3.0 / 60.0, 1e-6);
}

TEST(FrameLoopTest, AQuitAskedInAFrameEndsTheLoopAfterThatFrame) {
    Looped l;
    l.t.spawn("quitter").add<QuitAt>().frame = 2;
    l.t.awaken();
    EXPECT_TRUE(l.loop.step());
    EXPECT_FALSE(l.loop.step());   // the frame ran and asked to quit
    EXPECT_FALSE(l.loop.step());   // and no further frame runs
    EXPECT_EQ(l.loop.frames(), 2u);
}

} // namespace
} // namespace pc
