#include "WindowStacking.h"

#include "EventFilters.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace windows {

namespace {

// What the program last asked of the window system's stacking, and whether it may have changed
// since: a window shown, hidden, minimised or restored, or the active window changed. While it
// holds, ordering the windows the same way again asks nothing of the X server (a raise brings
// back a configure event, and uncovers windows that are then painted again).
class Stacking : public QObject {
public:
    QPointer<QWidget> front; // brought to the front, topmost windows raised over it
    bool stale = true;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType() || !static_cast<QWidget*>(watched)->isWindow())
            return false;
        QWidget* window = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::WindowStateChange:
            stale = true;
            break;
        case QEvent::WindowActivate:
            // A window manager raises the window it activates: over the front one, unless it
            // is the front one or stays on top anyway.
            if (window != front && !isTopmost(window))
                stale = true;
            break;
        case QEvent::WindowDeactivate:
            // Another program's window became the active one (and may cover ours).
            if (!QApplication::activeWindow())
                stale = true;
            break;
        default:
            break;
        }
        return false;
    }
};

QPointer<Stacking>& theRecord()
{
    static QPointer<Stacking> record;
    return record;
}

Stacking* stacking()
{
    eventfilters::install();
    return theRecord();
}

// Activating a window waits for the window system's answer: asked only of a window that does
// not have the focus, unless always.
void activate(QWidget* window, bool always)
{
    if (!always && QApplication::activeWindow() == window && window->windowHandle() &&
        QGuiApplication::focusWindow() == window->windowHandle())
        return;
    window->activateWindow();
}

void orderWindows(QWidget* window, bool alwaysActivate)
{
    window->raise();
    activate(window, alwaysActivate);
    if (!isTopmost(window)) {
        // An ordinary window comes to the top of the ordinary windows only. Where the window
        // system does not keep windows that stay on top above the others (X without a window
        // manager), raise them again, a modal one last.
        QWidget* modal = QApplication::activeModalWidget();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != window && w != modal && w->isVisible() && isTopmost(w))
                w->raise();
        }
        if (modal && modal != window && modal->isVisible() && isTopmost(modal))
            modal->raise();
    }
    if (Stacking* record = stacking()) {
        record->front = window;
        record->stale = false;
    }
}

// The window to the front: the windows are ordered again only when their stacking may have
// changed since they were last ordered, with this window in front.
void putInFront(QWidget* window, bool alwaysActivate)
{
    const Stacking* record = stacking();
    if (record && !record->stale && record->front == window)
        activate(window, alwaysActivate);
    else
        orderWindows(window, alwaysActivate);
}

} // namespace

void setTopmost(QWidget* window)
{
    if (!window)
        return;
    window = window->window();
    Stacking* record = stacking();
    if (!window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
        const Qt::WindowFlags flags = window->windowFlags() | Qt::WindowStaysOnTopHint;
        if (QWindow* handle = window->windowHandle()) {
            // setWindowFlags() would hide a shown window and make it lose its place; change
            // the widget's record and the native window's flags instead.
            window->overrideWindowFlags(flags);
            handle->setFlags(flags);
        } else {
            window->setWindowFlags(flags);
        }
        if (record)
            record->stale = true;
    } else if (record && !record->stale) {
        // Already over the others since the stacking was last ordered.
        return;
    }
    if (window->isVisible())
        window->raise();
}

bool isTopmost(const QWidget* window)
{
    return window && window->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void bringToFront(QWidget* window)
{
    if (window)
        putInFront(window->window(), true);
}

void keepInFront(QWidget* window)
{
    if (window)
        putInFront(window->window(), false);
}

QObject* stackingFilter()
{
    QPointer<Stacking>& record = theRecord();
    if (!record && qApp) {
        record = new Stacking;
        record->setParent(qApp);
    }
    return record;
}

} // namespace windows
