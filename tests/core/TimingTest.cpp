// P_Cls_Tick with a fake millisecond counter: events and their order, the busy guard, the tick
// interval, a wrap of the counter, and the pause wait that keeps events running.
#include "core/Timing.h"

#include <QStringList>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct Recorder {
    QStringList events;
    void attach(P_Cls_Tick& t)
    {
        QObject::connect(&t, &P_Cls_Tick::TickOk, [this] { events << QStringLiteral("TickOk"); });
        QObject::connect(&t, &P_Cls_Tick::Busy, [this](bool b) { events << QStringLiteral("Busy:%1").arg(b); });
        QObject::connect(&t, &P_Cls_Tick::HavePause, [this](bool b) { events << QStringLiteral("HavePause:%1").arg(b); });
        QObject::connect(&t, &P_Cls_Tick::HaveStop, [this](bool b) { events << QStringLiteral("HaveStop:%1").arg(b); });
    }
};

} // namespace

TEST(TimingTest, ARunRaisesItsEventsInOrderAndABusyRunCannotStartAgain)
{
    uint32_t now = 1000;
    P_Cls_Tick t([&] { return now; });
    Recorder r;
    r.attach(t);

    t.setOPause(true);
    t.setOStop(true);
    EXPECT_TRUE(t.InitTick(true));
    EXPECT_TRUE(t.isBusy());
    EXPECT_FALSE(t.oPause());
    EXPECT_FALSE(t.oStop()); // cleared without an event
    EXPECT_EQ(r.events, (QStringList{"HavePause:1", "HaveStop:1", "HavePause:0", "Busy:1"}));

    r.events.clear();
    now += 50;
    EXPECT_FALSE(t.InitTick(true)); // busy: nothing changes, no event
    EXPECT_TRUE(r.events.isEmpty());
    EXPECT_EQ(t.CrossedTick(), 50); // the start tick was not moved

    t.OverTick();
    EXPECT_FALSE(t.isBusy());
    t.setOPause(true);
    EXPECT_TRUE(t.InitTick(false)); // pause kept, no HavePause
    EXPECT_TRUE(t.oPause());
    EXPECT_EQ(r.events, (QStringList{"Busy:0", "HavePause:1", "Busy:1"}));
    EXPECT_EQ(t.CrossedTicks(), 0);
}

TEST(TimingTest, TickOkComesOnceTheIntervalHasPassedSinceTheLastTick)
{
    uint32_t now = 0;
    P_Cls_Tick t([&] { return now; });
    Recorder r;
    r.attach(t);
    t.InitTick(false);
    r.events.clear();

    EXPECT_FALSE(t.DoTickEvents(100, false, 0));
    now = 99;
    EXPECT_FALSE(t.DoTickEvents(100, false, 0));
    now = 100;
    EXPECT_TRUE(t.DoTickEvents(100, false, 0));
    now = 150;
    EXPECT_FALSE(t.DoTickEvents(100, false, 0)); // counted from the last tick, not the start
    now = 200;
    EXPECT_TRUE(t.DoTickEvents(100, false, 0));
    EXPECT_EQ(r.events.count(QStringLiteral("TickOk")), 2);

    // An interval of 0 ticks on every call.
    EXPECT_TRUE(t.DoTickEvents(0, false, 0));
    EXPECT_TRUE(t.DoTickEvents(0, false, 0));
    EXPECT_EQ(r.events.count(QStringLiteral("TickOk")), 4);
    EXPECT_EQ(t.CrossedTick(), 200);
}

TEST(TimingTest, AWrapOfTheCounterNeitherOverflowsNorStallsTheTicks)
{
    uint32_t now = 0xFFFFFF00u; // 256 ms before the counter wraps
    P_Cls_Tick t([&] { return now; });
    int ticks = 0;
    QObject::connect(&t, &P_Cls_Tick::TickOk, [&] { ++ticks; });
    t.InitTick(false);

    now = 0x00000100u; // 512 ms later, after the wrap
    EXPECT_EQ(t.CrossedTick(), 512);
    EXPECT_TRUE(t.DoTickEvents(500, false, 0));
    EXPECT_EQ(ticks, 1);
    now += 499;
    EXPECT_FALSE(t.DoTickEvents(500, false, 0));

    // Far beyond 2^31 ms since the start: still a positive count.
    now = 0xFFFFFF00u - 1;
    EXPECT_EQ(t.CrossedTick(), qint64(0xFFFFFFFFu));
}

TEST(TimingTest, WaitPauseOrStopReturnsAtOnceUnlessPausedAndNotStopped)
{
    // A counter that advances 1 ms per reading: a wait of 1000 ms would read it about a
    // thousand times. Should the wait hang, the counter stops it after 5000 readings, so the
    // test fails instead of running into the time-out.
    P_Cls_Tick* tick = nullptr;
    uint32_t now = 0;
    P_Cls_Tick t([&] {
        if (++now > 5000)
            tick->setOStop(true);
        return now;
    });
    tick = &t;
    struct Case {
        const char* name;
        bool paused, stopped;
    };
    for (const Case c : {Case{"neither", false, false}, Case{"stopped", false, true}, Case{"stopped while paused", true, true}}) {
        t.setOPause(c.paused);
        t.setOStop(c.stopped);
        now = 0;
        t.WaitPauseOrStop(1000);
        EXPECT_LT(now, 10u) << c.name; // returned without waiting any part of the 1000 ms
    }
}

TEST(TimingTest, APausedTickHoldsUntilAnEventHandlerResumesIt)
{
    uint32_t now = 0;
    P_Cls_Tick t([&] { return now += 1; });
    Recorder r;
    r.attach(t);
    t.InitTick(true);
    t.setOPause(true);
    r.events.clear();

    // Resumed by a handler that runs during the wait.
    QTimer::singleShot(30, [&] { t.setOPause(false); });
    EXPECT_TRUE(t.DoTickEvents(0, true, 20));
    EXPECT_FALSE(t.oPause());
    EXPECT_EQ(r.events, (QStringList{"TickOk", "HavePause:0"}));

    // A wait time of 0 still lets posted events run on every round.
    t.setOPause(true);
    QTimer::singleShot(0, [&] { t.setOStop(true); });
    t.WaitPauseOrStop(0);
    EXPECT_TRUE(t.oStop());
}
