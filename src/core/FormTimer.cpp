/*
 * Wraps a precise QTimer whose running state apply() derives from the enabled flag and the
 * interval. A tick that arrives while disabled is dropped, and onTick runs before the tick signal.
 */
#include "FormTimer.h"

FormTimer::FormTimer(QObject* parent, int intervalMs, bool enabled) : QObject(parent), interval_(intervalMs)
{
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (!enabled_)
            return;
        if (onTick)
            onTick();
        emit tick();
    });
    setEnabled(enabled);
}

void FormTimer::setEnabled(bool on)
{
    if (on == enabled_)
        return;
    enabled_ = on;
    apply();
    emit enabledChanged(on);
}

void FormTimer::setInterval(int ms)
{
    interval_ = ms;
    // Stopping first lets apply() start afresh, so a running timer restarts its count.
    timer_.stop();
    apply();
}

void FormTimer::apply()
{
    if (enabled_ && interval_ > 0) {
        if (!timer_.isActive())
            timer_.start(interval_);
    } else {
        timer_.stop();
    }
}
