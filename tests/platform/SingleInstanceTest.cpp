// The single-instance lock: one holder at a time, released on destruction and when the
// holding process dies.
#include "platform/SingleInstance.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(SingleInstanceTest, OnlyOneHolderAtATimeUntilItLetsGo)
{
    testsupport::TempFolder folder;
    const QString path = folder.file(QStringLiteral("trainer.lock"));
    // The first lock is on the heap so that reset() can destroy it while the second lives on.
    auto first = std::make_unique<SingleInstanceLock>(path);
    SingleInstanceLock second(path);

    EXPECT_TRUE(first->tryAcquire());
    // A second tryAcquire() by the holder itself still succeeds.
    EXPECT_TRUE(first->tryAcquire()); // asking again keeps it
    // Two lock objects on one path refuse each other even within one process.
    EXPECT_FALSE(second.tryAcquire());
    EXPECT_FALSE(second.isHeld());

    first.reset();
    EXPECT_TRUE(second.tryAcquire());
    EXPECT_TRUE(second.isHeld());
}

TEST(SingleInstanceTest, TheKernelReleasesTheLockOfADeadProcess)
{
    testsupport::TempFolder folder;
    const QString path = folder.file(QStringLiteral("trainer.lock"));
    const QByteArray name = path.toLocal8Bit();
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);

    // The child takes a plain flock on the file, not a SingleInstanceLock, so the lock is seen to
    // honour another process's flock.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only async-signal-safe calls here.
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT, 0600);
        // The child reports '1' or '0' through the pipe, so the parent's checks start only after
        // the child has tried.
        const char ok = (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) ? '1' : '0';
        (void)!::write(ready[1], &ok, 1);
        // The child keeps its descriptor open until it is killed.
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(ok, '1');

    SingleInstanceLock lock(path);
    EXPECT_FALSE(lock.tryAcquire());

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Once waitpid has reaped the killed child, its descriptor is closed and the lock is free.
    EXPECT_TRUE(lock.tryAcquire());
}

TEST(SingleInstanceTest, AFolderThatCannotHoldTheLockDoesNotStopTheProgram)
{
    SingleInstanceLock lock(QStringLiteral("/nonexistent-folder-of-the-trainer/trainer.lock"));
    // When the lock file cannot be made, tryAcquire() still reports success.
    EXPECT_TRUE(lock.tryAcquire());
}
