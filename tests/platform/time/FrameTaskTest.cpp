#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/time/FrameTask.h"

namespace pc {
namespace {

// Tasks that note what they do, and between which frames, in one log: "f1" is the first frame.
struct Log {
    std::vector<std::string> lines;
    int frames = 0;
    void note(const std::string& s) { lines.push_back(s); }
};

FrameTask<std::string> waitFrames(Log& log, std::string name, int n) {
    for (int i = 0; i < n; ++i) {
        log.note(name + " waits");
        const bool ran = co_await nextFrame();
        if (!ran) co_return name + " stopped";
    }
    co_return name + " done";
}

FrameTask<std::string> twoSteps(Log& log) {
    const std::string a = co_await waitFrames(log, "a", 2);
    log.note(a);
    const std::string b = co_await waitFrames(log, "b", 1);
    log.note(b);
    co_return a + ", " + b;
}

FrameTask<int> throwsAfterAFrame() {
    co_await nextFrame();
    throw std::runtime_error("gone");
}

FrameTask<std::string> catches() {
    try {
        const int value = co_await throwsAfterAFrame();
        co_return std::to_string(value);
    } catch (const std::runtime_error& e) {
        co_return std::string("caught ") + e.what();
    }
}

// Runs `task` to its end, frames counted in the log; frames from `stopAt` on do not run.
template <class T>
T drive(FrameTask<T> task, Log& log, int stopAt = 1 << 30) {
    return runToEnd(std::move(task), [&] {
        ++log.frames;
        std::string line = "f";
        log.note(line += std::to_string(log.frames));
        return log.frames < stopAt;
    });
}

TEST(FrameTaskTest, NestedTasksShareEachFrameAndRunInOrderAroundIt) {
    Log log;
    EXPECT_EQ(drive(twoSteps(log), log), "a done, b done");
    const std::vector<std::string> expected{"a waits", "f1", "a waits", "f2", "a done", "b waits", "f3", "b done"};
    EXPECT_EQ(log.lines, expected);
}

TEST(FrameTaskTest, AFrameThatDoesNotRunIsAnsweredToTheTaskWaitingForIt) {
    Log log;
    EXPECT_EQ(drive(twoSteps(log), log, 2), "a stopped, b stopped");
    // b still asks for its frame: whether to go on after a stop is each task's own choice.
    const std::vector<std::string> expected{"a waits", "f1", "a waits", "f2", "a stopped", "b waits", "f3", "b stopped"};
    EXPECT_EQ(log.lines, expected);
}

TEST(FrameTaskTest, ATaskThatNeverWaitsEndsOnItsFirstResumeWithoutAFrame) {
    Log log;
    EXPECT_EQ(drive(waitFrames(log, "none", 0), log), "none done");
    EXPECT_EQ(log.frames, 0);
}

TEST(FrameTaskTest, AnExceptionAfterAFrameReachesTheAwaitingTaskOrTheOwner) {
    Log log;
    EXPECT_EQ(drive(catches(), log), "caught gone");
    EXPECT_EQ(log.frames, 1);

    FrameTask<int> bare = throwsAfterAFrame();
    bare.resume();
    EXPECT_FALSE(bare.done());
    EXPECT_THROW(bare.resume(), std::runtime_error);
    EXPECT_TRUE(bare.done());
}

// The owner resumes once a frame; a task moved to another owner between frames goes on.
TEST(FrameTaskTest, AnOwnerResumesOnceAFrameAndMayMoveTheTaskBetweenFrames) {
    Log log;
    FrameTask<std::string> first = twoSteps(log);
    first.resume();
    FrameTask<std::string> task = std::move(first);
    int resumes = 0;
    while (!task.done()) {
        log.note("f");
        task.resume(true);
        ++resumes;
    }
    EXPECT_EQ(resumes, 3);
    EXPECT_EQ(task.result(), "a done, b done");
}

TEST(FrameTaskTest, FramesToTheEndWaitsUntilAFrameDoesNotRun) {
    Log log;
    drive(framesToTheEnd(), log, 5);
    EXPECT_EQ(log.frames, 5);
}

} // namespace
} // namespace pc
