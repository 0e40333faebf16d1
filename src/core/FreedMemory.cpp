/*
 * On glibc builds, queues malloc_trim(0) on the application's event loop; elsewhere, or with no
 * application, it does nothing.
 */
#include "FreedMemory.h"

#include <QCoreApplication>
#include <QMetaObject>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace memory {

void handBackFreedSoon()
{
#ifdef __GLIBC__
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [] { malloc_trim(0); }, Qt::QueuedConnection);
#endif
}

} // namespace memory
