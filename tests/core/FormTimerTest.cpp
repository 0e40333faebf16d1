// The window timer: enabling an enabled timer keeps its phase; a tick may disable its timer.
#include "core/FormTimer.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(FormTimer, EnablingARunningTimerKeepsItsPhase)
{
    // Enabled, then enabled again half an interval later: the kept phase ticks one interval
    // after the first enabling, a restarted count one interval after the second. A round in
    // which a busy machine let the first tick come before the second enabling shows nothing
    // and is run again with twice the interval, up to 8 seconds; a machine that stalls through
    // all three rounds fails the test rather than letting it pass unseen.
    for (int interval = 2000; interval <= 8000; interval *= 2) {
        FormTimer timer(nullptr, interval, false);
        int ticks = 0;
        qint64 firstTickAt = -1;
        QElapsedTimer clock;
        timer.onTick = [&] {
            if (++ticks == 1)
                firstTickAt = clock.elapsed();
        };
        clock.start();
        timer.setEnabled(true);
        QTest::qWait(interval / 2);
        if (ticks > 0)
            continue;
        const qint64 enabledAgainAt = clock.elapsed();
        timer.setEnabled(true); // must not restart the count
        ASSERT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }, testsupport::LongWaitMs));
        // A restarted count ticks an interval after the second enabling at the earliest (less
        // a timer's tenth of slack).
        EXPECT_LT(firstTickAt, enabledAgainAt + interval * 9 / 10);
        return;
    }
    FAIL() << "the first tick came before the second enabling in every round";
}

TEST(FormTimer, DisablingStopsAndATickCanDisableItsOwnTimer)
{
    FormTimer timer(nullptr, 20, true);
    int ticks = 0;
    timer.onTick = [&] {
        ++ticks;
        timer.setEnabled(false);
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }, testsupport::LongWaitMs));
    testsupport::waitPastTimers(timer.interval()); // a second tick would have come
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(timer.isEnabled());

    timer.setEnabled(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks > 1; }, testsupport::LongWaitMs));
    EXPECT_EQ(ticks, 2);
}

} // namespace
