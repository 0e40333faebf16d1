#pragma once
// Whether the user can see a widget, for tests and the benches that click what is on screen.
#include <QWidget>

namespace testsupport {

// The widget is shown, and some of it lies inside its parent, and so on up to its window (a
// control put away beyond its window's edges is out of sight).
inline bool inSight(const QWidget* widget)
{
    if (!widget->isVisible())
        return false;
    QRect r = widget->rect();
    for (const QWidget* w = widget; !w->isWindow(); w = w->parentWidget()) {
        r = r.translated(w->pos()) & w->parentWidget()->rect();
        if (r.isEmpty())
            return false;
    }
    return true;
}

} // namespace testsupport
