/*
 * Checks that one holder at a time can lock a data folder, both across processes and within one.
 * Forked children try the same folder and report through their exit code, or through a pipe where
 * the child itself must be the holder. Each refusal is paired with a later success or with a look
 * at the message, so that a folder that can't be used is not mistaken for one that is taken.
 */
#include "platform/app/DataFolderLock.h"

#include "platform/app/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace pc {
namespace {

// Exit codes of a child process that tries to take the lock.
enum ChildResult { kRefusedClearly = 10, kAcquired = 11, kRefusedBadMessage = 12 };

// Tries once and sorts the outcome. A refusal counts as clear only if busy() is set and the
// message names both the other copy and the folder. The lock ends on return, so a successful child
// leaves nothing held.
int tryInChild(const std::string& folder) {
    std::string error;
    DataFolderLock lock;
    if (lock.acquire(folder, error)) return kAcquired;
    bool clear = lock.busy() && error.find("another copy of Puppy Care") != std::string::npos &&
                 error.find(folder) != std::string::npos;
    return clear ? kRefusedClearly : kRefusedBadMessage;
}

// Runs tryInChild in a forked process and returns its exit code.
int childResult(const std::string& folder) {
    pid_t pid = ::fork();
    // _exit skips the exit handlers and buffered output inherited from the parent, which would
    // otherwise run twice.
    if (pid == 0) ::_exit(tryInChild(folder));
    int status = 0;
    // -1 covers a failed fork, a failed wait and a child killed by a signal; it equals none of the
    // ChildResult codes.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST(DataFolderLock, AnotherProcessIsRefusedWhileTheLockIsHeld) {
    test::TempFolder dir;
    DataFolderLock lock;
    std::string error;
    ASSERT_TRUE(lock.acquire(dir.path(), error)) << error;
    EXPECT_TRUE(lock.held());
    EXPECT_EQ(childResult(dir.path()), kRefusedClearly);

    lock.release();
    EXPECT_FALSE(lock.held());
    // The success shows that the refusal above came from the lock and not from the folder.
    EXPECT_EQ(childResult(dir.path()), kAcquired);
}

TEST(DataFolderLock, NothingDeletedInTheFolderLetsASecondCopyIn) {
    test::TempFolder dir;
    test::writeText(dir.file("settings.json"), "{}");
    DataFolderLock lock;
    std::string error;
    ASSERT_TRUE(lock.acquire(dir.path(), error)) << error;
    // Empties the folder while the lock is held. A lock that depended on a name inside it could be
    // taken again by recreating that name.
    for (const auto& name : dir.entries()) std::filesystem::remove_all(dir.file(name));
    EXPECT_EQ(childResult(dir.path()), kRefusedClearly);
}

TEST(DataFolderLock, SecondLockInTheSameProcessIsRefusedUntilTheFirstEnds) {
    test::TempFolder dir;
    std::string error;
    // Declared outside the block so that it outlives `first`, whose destructor has to free the
    // folder.
    DataFolderLock second;
    {
        DataFolderLock first;
        ASSERT_TRUE(first.acquire(dir.path(), error)) << error;
        EXPECT_FALSE(second.acquire(dir.path(), error));
        EXPECT_EQ(error, "another copy of Puppy Care is already using the data folder " + dir.path());
        EXPECT_FALSE(second.held());
    }
    EXPECT_TRUE(second.acquire(dir.path(), error)) << error;
    // The text of the earlier refusal must be cleared by a successful acquire.
    EXPECT_TRUE(error.empty());
}

TEST(DataFolderLock, LockIsDroppedWhenTheHoldingProcessDies) {
    test::TempFolder dir;
    // toParent carries the child's one-byte answer. Nothing is written to toChild: closing its
    // write end is the signal to exit.
    int toParent[2], toChild[2];
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(toChild), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(toChild[1]); // else the read below never sees the parent close its end
        ::close(toParent[0]);
        DataFolderLock lock;
        std::string error;
        char ok = lock.acquire(dir.path(), error) ? 'y' : 'n';
        (void)!::write(toParent[1], &ok, 1);
        char wait;
        (void)!::read(toChild[0], &wait, 1); // until the parent has tried
        ::_exit(0);                          // no destructor runs: the OS must drop the lock
    }
    ::close(toParent[1]);
    ::close(toChild[0]);
    char childGotIt = 0;
    // With the parent's own write end closed, a child that dies early makes this read return 0
    // instead of blocking.
    const bool heard = ::read(toParent[0], &childGotIt, 1) == 1;
    DataFolderLock lock;
    std::string error;
    // Stored instead of asserted, since an early return would leave the child unreaped.
    const bool acquiredWhileChildHeld = lock.acquire(dir.path(), error);
    ::close(toChild[1]); // lets the child exit; nothing above may return before this
    int status = 0;
    const bool reaped = ::waitpid(pid, &status, 0) == pid;
    ::close(toParent[0]);

    ASSERT_TRUE(heard && reaped);
    ASSERT_EQ(childGotIt, 'y');
    EXPECT_FALSE(acquiredWhileChildHeld);
    // The child has been reaped, so its lock must be gone; the object refused before can be used
    // again.
    EXPECT_TRUE(lock.acquire(dir.path(), error)) << error;
}

TEST(DataFolderLock, UnusableFolderGivesAnErrorOtherThanAnotherCopy) {
    test::TempFolder dir;
    test::writeText(dir.file("plain-file"), "x");
    DataFolderLock lock;
    std::string error;
    // A path below a regular file can't be created, whatever the user's permissions.
    EXPECT_FALSE(lock.acquire(dir.file("plain-file/inner"), error));
    EXPECT_FALSE(lock.held());
    EXPECT_FALSE(lock.busy());
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find("another copy"), std::string::npos) << error;
}

} // namespace
} // namespace pc
