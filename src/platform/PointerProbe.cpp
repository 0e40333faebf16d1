/*
 * Finds the widget under the pointer through a probe kept in a function-local static, falling back
 * to QApplication::widgetAt at the cursor's position when none is set.
 */
#include "PointerProbe.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

namespace pointerprobe {

namespace {
std::function<QWidget*()>& probe()
{
    static std::function<QWidget*()> p;
    return p;
}
} // namespace

QWidget* widgetAtPointer()
{
    if (probe())
        return probe()();
    return QApplication::widgetAt(QCursor::pos());
}

void setProbe(std::function<QWidget*()> p)
{
    probe() = std::move(p);
}

} // namespace pointerprobe
