#include "EventFilters.h"

#include "PointerStandIn.h"
#include "PressGuard.h"
#include "WindowRules.h"
#include "WindowStacking.h"
#include "platform/InputGate.h"

#include <QCoreApplication>
#include <QPointer>

namespace eventfilters {

void install()
{
    static QPointer<QCoreApplication> installedOn;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || installedOn == app)
        return;
    installedOn = app;
    QObject* const inRunningOrder[] = {InputGate::filter(), pressguard::filter(), windows::stackingFilter(),
                                       windowrules::filter(), windows::pointer::filter()};
    // The last to run first. A filter installed before (a gate's, where the program's filters
    // were not) moves to its place.
    for (auto it = std::rbegin(inRunningOrder); it != std::rend(inRunningOrder); ++it) {
        app->removeEventFilter(*it);
        app->installEventFilter(*it);
    }
}

} // namespace eventfilters
