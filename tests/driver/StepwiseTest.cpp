#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autoplay/Autoplayer.h"
#include "driver/Driver.h"
#include "driver/Moves.h"
#include "driver/Script.h"
#include "support/GameRun.h"

namespace pc {
namespace {

// The program runs the script and the built-in player one frame at a time (it owns the frames
// and resumes the task after each); the tests run them to their end through the driver. Both
// must give the same game: the same frames, scenes and stored progress.
struct Outcome {
    uint64_t frames;
    std::vector<int> scenes;
    std::string settings;
    std::string result;
};

Outcome outcomeOf(test::GameRun& g, const std::string& result) {
    std::string settings;
    for (auto& [k, v] : g.engine->settings().values()) settings += k + "=" + std::to_string(v) + ";";
    return {g.engine->clock().frameCount(), g.engine->scenes().history(), settings, result};
}

void expectSame(const Outcome& a, const Outcome& b) {
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.scenes, b.scenes);
    EXPECT_EQ(a.settings, b.settings);
    EXPECT_EQ(a.result, b.result);
}

// As the program does: a frame, then one resume with whether it ran, until the task is done.
template <class T>
T stepwise(test::GameRun& g, FrameTask<T> task, int& resumes) {
    task.resume();
    while (!task.done()) {
        g.engine->frame(Driver::kFrame);
        task.resume(true);
        ++resumes;
    }
    return task.result();
}

TEST(StepwiseTest, TheBuiltInPlayerPlaysTheBathAlikeFrameByFrameAndToItsEnd) {
    auto play = [](bool byFrames) {
        test::GameRun g(byFrames ? "stepwise-bath-frames" : "stepwise-bath-blocking");
        g.start(2);
        Autoplayer player(*g.engine, g.play(), false);
        std::string message;
        int resumes = 0;
        const auto outcome = byFrames ? stepwise(g, player.oneScene(0, message), resumes) : player.playScene(0, message);
        if (byFrames) {
            EXPECT_GT(resumes, 60) << "one resume a frame";
        }
        EXPECT_EQ(outcome, Autoplayer::Outcome::SceneChanged) << message;
        return outcomeOf(g, message);
    };
    expectSame(play(false), play(true));
}

TEST(StepwiseTest, AScriptRunsAlikeFrameByFrameAndToItsEnd) {
    const std::string text =
        "until PlayBtn\n"
        "tap PlayBtn\n"
        "until Button1 5\n"
        "wait 1.5\n"
        "tap Button1\n"
        "? tap NoSuchButton\n"
        "until ShowerBtn 10\n"
        "back\n"
        "hold-back 0.5\n";
    auto play = [&](bool byFrames) {
        test::GameRun g(byFrames ? "stepwise-script-frames" : "stepwise-script-blocking");
        g.start(0);
        Script script;
        std::string error;
        EXPECT_TRUE(script.parse(text, error)) << error;
        int resumes = 0;
        const auto outcome = byFrames ? stepwise(g, script.play(g.play().moves(), error), resumes) : script.run(g.play(), error);
        EXPECT_EQ(outcome, Script::Outcome::Done) << error;
        return outcomeOf(g, error);
    };
    expectSame(play(false), play(true));
}

// A frame that does not run stops every move at once, and the driver stays stopped.
TEST(StepwiseTest, AFrameThatDoesNotRunStopsTheMoveAndEveryMoveAfterIt) {
    test::GameRun g("stepwise-stop");
    g.start(0);
    Moves& moves = g.play().moves();
    FrameTask<std::string> wait = moves.wait(2);
    wait.resume();
    for (int i = 0; i < 3; ++i) wait.resume(true);
    ASSERT_FALSE(wait.done());
    wait.resume(false);
    ASSERT_TRUE(wait.done());
    EXPECT_EQ(wait.result(), "the game stopped");
    EXPECT_TRUE(moves.stopped());
    // Later moves answer at once, without waiting for a frame.
    FrameTask<std::string> tap = moves.tap("PlayBtn");
    tap.resume();
    ASSERT_TRUE(tap.done());
    EXPECT_EQ(tap.result(), "the game stopped");
}

} // namespace
} // namespace pc
