/*
 * Returns the injected clock's time when one is set, otherwise the system's current local date and
 * time.
 */
#include "LocalClock.h"

namespace {
std::function<QDateTime()>& injectedClock()
{
    static std::function<QDateTime()> c;
    return c;
}
} // namespace

QDateTime localNow()
{
    return injectedClock() ? injectedClock()() : QDateTime::currentDateTime();
}

void setLocalClock(std::function<QDateTime()> c)
{
    injectedClock() = std::move(c);
}
