#include "SessionTimers.h"

#include <QPointer>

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
    // Over a copy of the list, each timer held by a guarded pointer: a handler run by the switch
    // may make another timer (which the copy does not hold) or destroy one still to come (which
    // the guard then skips).
    QList<QPointer<FormTimer>> list;
    for (FormTimer* timer : timers())
        list.append(timer);
    for (const QPointer<FormTimer>& timer : list)
        if (timer)
            timer->setEnabled(false);
}

} // namespace sessiontimers
