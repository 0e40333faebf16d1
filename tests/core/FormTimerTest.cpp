// The window timer: enabling an enabled timer keeps its phase; a tick may disable its timer.
// The session's timers: the one stop of all of them.
#include "core/FormTimer.h"
#include "core/SessionTimers.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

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


// The one stop of a session's timers switches every one off, also when a handler of the switch
// destroys a timer still to come on the list or makes a new one: the stop neither touches the
// destroyed timer (the sanitizer build reports a use after free) nor misses the others.
TEST(SessionTimers, TheStopSurvivesAHandlerThatDestroysOrMakesATimer)
{
    enum class Handler { DestroysTheNext, MakesANewOne };
    for (const Handler handler : {Handler::DestroysTheNext, Handler::MakesANewOne}) {
        SCOPED_TRACE(handler == Handler::DestroysTheNext ? "destroys the next" : "makes a new one");
        auto first = std::make_unique<SessionTimer>(nullptr, 100000, true);
        auto second = std::make_unique<SessionTimer>(nullptr, 100000, true);
        auto third = std::make_unique<SessionTimer>(nullptr, 100000, true);
        std::unique_ptr<SessionTimer> made;
        QObject::connect(first.get(), &FormTimer::enabledChanged, [&](bool on) {
            if (on)
                return;
            if (handler == Handler::DestroysTheNext)
                second.reset();
            else
                made = std::make_unique<SessionTimer>(nullptr, 100000, true);
        });
        sessiontimers::stopAll();
        EXPECT_FALSE(first->isEnabled());
        EXPECT_TRUE(!second || !second->isEnabled());
        EXPECT_FALSE(third->isEnabled());
        EXPECT_EQ(sessiontimers::all().contains(second.get()), second != nullptr);
    }
}

} // namespace
