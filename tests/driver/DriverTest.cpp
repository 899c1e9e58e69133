#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/Driver.h"
#include "support/GameRun.h"
#include "support/TestEngine.h"

namespace pc {
namespace {

// Every duration the driver runs is game time, whatever the frames' length: in a window a slow
// or uneven machine gives longer frames than headless's 1/60 s, and a `wait 10` must still be
// ten seconds of the game, not 600 frames.
struct Frames {
    const char* name;
    std::vector<float> lengths;   // the frames' lengths in seconds, taken in turn
};
void PrintTo(const Frames& f, std::ostream* os) { *os << f.name; }

class DriverGameTimeTest : public ::testing::TestWithParam<Frames> {
protected:
    test::TestEngine t;
    size_t frames = 0;
    // Frames of the case's lengths, taken in turn.
    Driver driver{*t.engine, [this] {
                      const auto& l = GetParam().lengths;
                      t.engine->frame(l[frames++ % l.size()]);
                      return true;
                  }};

    // The game time a call took.
    template <class F>
    double gameSecondsOf(F&& call) {
        const double start = t.engine->clock().unscaledTime();
        call();
        return t.engine->clock().unscaledTime() - start;
    }
    double longest() const {
        float m = 0;
        for (float l : GetParam().lengths) m = std::max(m, l);
        return m;
    }
};

TEST_P(DriverGameTimeTest, AWaitLastsItsSecondsOfGameTime) {
    for (float seconds : {0.5f, 2.0f, 10.0f}) {
        std::string result;
        const double took = gameSecondsOf([&] { result = driver.wait(seconds); });
        EXPECT_EQ(result, "");
        EXPECT_NEAR(took, seconds, longest()) << seconds << " s";
    }
}

TEST_P(DriverGameTimeTest, UntilGivesUpAfterItsSecondsOfGameTime) {
    std::string result;
    const double took = gameSecondsOf([&] { result = driver.until("NoSuchObject", 3); });
    EXPECT_EQ(result, "timed out waiting for \"NoSuchObject\"");
    EXPECT_NEAR(took, 3, longest());
}

TEST_P(DriverGameTimeTest, AMoveOfThePointerTakesItsSecondsOfGameTime) {
    ASSERT_EQ(driver.pressAt({400, 400}), "");
    std::string result;
    // A quarter of a second onto the centre, then two seconds of passes to and fro.
    const double took = gameSecondsOf([&] { result = driver.rubAround({800, 600}, 200, 2.0f, 0.25f, 0.5f); });
    EXPECT_EQ(result, "");
    EXPECT_NEAR(took, 2.25, 5 * longest());   // each of the five strokes may end up to a frame off
    const Vec2 at = t.engine->input().mousePosition();
    EXPECT_EQ(at.x, 600) << "the fourth pass ends on its mark, whatever the frames";
    EXPECT_EQ(at.y, 600);
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, DriverGameTimeTest,
                         ::testing::Values(Frames{"Headless", {1.0f / 60}}, Frames{"HalfRate", {1.0f / 30}},
                                           Frames{"SlowMachine", {0.1f}}, Frames{"Uneven", {1.0f / 60, 1.0f / 20, 1.0f / 45}}),
                         [](const ::testing::TestParamInfo<Frames>& i) { return std::string(i.param.name); });

// A move that goes on over frames ends when the scene it began in is replaced under it: the
// pointer lifts, the move says why, and a stop test that looks at the old scene's objects is
// never asked in the new one.
class DriverSceneChangeTest : public ::testing::Test {
protected:
    DriverSceneChangeTest() {
        g.start(1);
        g.play().wait(0.5f);   // the selection's buttons are in
    }
    // Frames of 1/60 s; the frame numbered `at` asks for the main menu.
    Driver driverReplacingTheSceneAt(int at) {
        return Driver(*g.engine, [this, at] {
            if (++frames == at) g.engine->scenes().load(0);
            g.engine->frame(Driver::kFrame);
            return true;
        });
    }
    test::GameRun g{"driver-scene-change"};
    int frames = 0;
};

TEST_F(DriverSceneChangeTest, ADragEndsAndLiftsThePointer) {
    Driver d = driverReplacingTheSceneAt(10);
    EXPECT_EQ(d.drag("Button1", "Button2", 1.0f), Driver::kSceneChanged);
    EXPECT_EQ(g.scene(), 0);
    EXPECT_LT(frames, 20) << "the drag went on in the new scene";
    EXPECT_FALSE(g.engine->input().mouseButton(0));
}

TEST_F(DriverSceneChangeTest, ARubEndsWithoutAskingItsStopTestInTheNewScene) {
    Driver d = driverReplacingTheSceneAt(10);
    ASSERT_EQ(d.press("Button1"), "");
    const size_t began = d.visit();
    int askedAfter = 0;
    const std::string result = d.rubAround({900, 600}, 200, 3.0f, 0.25f, 0.5f, [&] {
        askedAfter += d.visit() != began;
        return false;
    });
    EXPECT_EQ(result, Driver::kSceneChanged);
    EXPECT_EQ(askedAfter, 0);
    EXPECT_EQ(d.sceneGone(began), Driver::kSceneChanged);
    EXPECT_EQ(d.sceneGone(d.visit()), "");
}

TEST_F(DriverSceneChangeTest, AWaitGoesOnAcrossTheChange) {
    // A script waits across scene loads (tap a button, wait for the next scene): no error.
    Driver d = driverReplacingTheSceneAt(10);
    EXPECT_EQ(d.wait(1.0f), "");
    EXPECT_EQ(g.scene(), 0);
    EXPECT_EQ(d.until("PlayBtn", 2), "");
}

} // namespace
} // namespace pc
