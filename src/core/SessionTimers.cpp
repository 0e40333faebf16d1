#include "SessionTimers.h"

namespace {
// Never destroyed: a timer of a window still loaded when the program ends leaves it after
// the statics have gone.
QList<FormTimer*>& timers()
{
    static auto* list = new QList<FormTimer*>;
    return *list;
}
} // namespace

SessionTimer::SessionTimer(QObject* parent, int intervalMs, bool enabled) : FormTimer(parent, intervalMs, enabled)
{
    timers().append(this);
}

SessionTimer::~SessionTimer()
{
    timers().removeOne(this);
}

namespace sessiontimers {

QList<FormTimer*> all()
{
    return timers();
}

void stopAll()
{
    // Over a copy: a timer's handler of the switch may make another one.
    for (FormTimer* timer : all())
        timer->setEnabled(false);
}

} // namespace sessiontimers
