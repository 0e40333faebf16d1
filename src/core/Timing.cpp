/*
 * Implements P_Cls_Tick on a 32-bit millisecond count, taken from the injected source or a shared
 * monotonic clock. InitTick and OverTick bracket a run through busy_, and DoTickEvents compares
 * the count with lastTick_ to decide whether a step is due. The loop runs on one thread, so a held
 * loop can only be released by a handler that sets the pause or stop flag while WaitTicks
 * dispatches events.
 */
#include "Timing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>

namespace {

uint32_t monotonicTicks()
{
    // Starts on first use, so ticks count from the first reading; every instance without a source
    // shares it.
    static QElapsedTimer clock = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
    // Cut to 32 bits, the count wraps after about 49.7 days, which since() absorbs.
    return uint32_t(clock.elapsed());
}

} // namespace

P_Cls_Tick::P_Cls_Tick(TickSource tickSource, QObject* parent) : QObject(parent), tickSource_(std::move(tickSource))
{
    startTick_ = lastTick_ = now();
}

uint32_t P_Cls_Tick::now() const
{
    return tickSource_ ? tickSource_() : monotonicTicks();
}

qint64 P_Cls_Tick::CrossedTick() const
{
    return since(startTick_, now());
}

bool P_Cls_Tick::InitTick(bool bResetPauseAndStop)
{
    if (busy_)
        return false;
    // Both ticks are reset, so the run's first DoTickEvents waits a full interval.
    startTick_ = lastTick_ = now();
    busy_ = true;
    if (bResetPauseAndStop) {
        paused_ = false;
        emit HavePause(false);
        stopped_ = false;
    }
    emit Busy(true);
    return true;
}

void P_Cls_Tick::OverTick()
{
    busy_ = false;
    emit Busy(false);
}

void P_Cls_Tick::WaitPauseOrStop(int32_t lWaitTime)
{
    while (paused_ && !stopped_)
        WaitTicks(lWaitTime);
}

bool P_Cls_Tick::DoTickEvents(int32_t lTicks, bool bWaitPauseOrStopForOver, int32_t lWaitPauseOrStopWaitTime)
{
    const uint32_t t = now();
    // With lastTick_ at 1000 and lTicks at 50, a call at 1030 returns false and one at 1050 fires.
    // lastTick_ moves to the call time, so late calls do not bunch steps.
    if (since(lastTick_, t) < qint64(lTicks))
        return false;
    lastTick_ = t;
    emit TickOk();
    if (bWaitPauseOrStopForOver)
        WaitPauseOrStop(lWaitPauseOrStopWaitTime);
    QCoreApplication::processEvents();
    return true;
}

void P_Cls_Tick::setOPause(bool vNewValue)
{
    paused_ = vNewValue;
    emit HavePause(vNewValue);
}

void P_Cls_Tick::setOStop(bool vNewValue)
{
    stopped_ = vNewValue;
    emit HaveStop(vNewValue);
}

bool P_Cls_Tick::WaitTicks(int32_t lWaitTime)
{
    const uint32_t t0 = now();
    do {
        const qint64 left = qint64(lWaitTime) - since(t0, now());
        // A 25 ms wait runs roughly as slices of 10, 10 and 5 ms; a zero or negative wait gives
        // slice 0 and dispatches once.
        const int slice = int(std::clamp<qint64>(left, 0, 10));
        if (slice == 0) {
            QCoreApplication::processEvents();
        } else {
            QEventLoop loop;
            QTimer::singleShot(slice, Qt::PreciseTimer, &loop, &QEventLoop::quit);
            loop.exec();
        }
    } while (since(t0, now()) < qint64(lWaitTime));
    return true;
}
