// The window timer: enabling an enabled timer keeps its phase; a tick may disable its timer.
#include "core/FormTimer.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(FormTimer, EnablingARunningTimerKeepsItsPhase)
{
    FormTimer timer(nullptr, 300, false);
    int ticks = 0;
    qint64 firstTickAt = -1;
    QElapsedTimer clock;
    timer.onTick = [&] {
        if (++ticks == 1)
            firstTickAt = clock.elapsed();
    };
    clock.start();
    timer.setEnabled(true);
    QTest::qWait(150);
    ASSERT_EQ(ticks, 0);
    timer.setEnabled(true); // must not restart the count
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }, 2000));
    // A restarted count would tick at 450 ms at the earliest.
    EXPECT_LT(firstTickAt, 430);
}

TEST(FormTimer, DisablingStopsAndATickCanDisableItsOwnTimer)
{
    FormTimer timer(nullptr, 20, true);
    int ticks = 0;
    timer.onTick = [&] {
        ++ticks;
        timer.setEnabled(false);
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }, 2000));
    QTest::qWait(100);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(timer.isEnabled());

    timer.setEnabled(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks > 1; }, 2000));
    EXPECT_EQ(ticks, 2);
}

} // namespace
