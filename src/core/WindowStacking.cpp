#include "WindowStacking.h"

#include "EventFilters.h"
#include "WindowRules.h"
#include "platform/OtherWindows.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace windows {

namespace {

// What the program last asked of the window system's stacking, and whether it may have changed
// since: a window shown, hidden, minimised, restored or made full screen (a window manager
// stacks a full-screen window over the windows kept on top), the active window changed, or another
// program's window mapped, raised or moved (platform/OtherWindows). While it holds, ordering the
// windows the same way again asks nothing of the X server (a raise brings back a configure
// event, and uncovers windows that are then painted again).
class Stacking : public QObject {
public:
    QPointer<QWidget> front; // brought to the front, topmost windows raised over it
    bool stale = true;

    bool eventFilter(QObject* watched, QEvent* event) override;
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

// The window that takes the activation: a window that blocks the others (the innermost modal
// one) rather than the ones it blocks.
QWidget* activationTarget(QWidget* window)
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->isVisible() ? modal : window;
}

// Activating a window waits for the window system's answer: asked only of a window that does
// not have the focus, unless always.
void activate(QWidget* window, bool always)
{
    window = activationTarget(window);
    if (!always && QApplication::activeWindow() == window && window->windowHandle() &&
        QGuiApplication::focusWindow() == window->windowHandle())
        return;
    window->activateWindow();
}

// Whether a window that blocks the others is open, other than `except`.
bool blockingOpen(const QWidget* except)
{
    const QWidgetList all = QApplication::topLevelWidgets();
    return std::any_of(all.begin(), all.end(), [except](const QWidget* w) { return w != except && windowrules::blocksInput(w); });
}

// After `raised`, the windows that must lie over it are raised again: the windows that block
// the others (the innermost modal one last), then an open pop-up menu. Without a window manager
// the last window raised is the top one.
void raiseBlockingOver(const QWidget* raised)
{
    QWidget* modal = QApplication::activeModalWidget();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != raised && w != modal && windowrules::blocksInput(w))
            w->raise();
    }
    if (modal && modal != raised && modal->isVisible())
        modal->raise();
    if (QWidget* popup = QApplication::activePopupWidget(); popup && popup != raised)
        popup->raise();
}

// While a window that blocks the others is open, only the blocking windows are raised: a window
// manager that keeps a box with the window it belongs to (openbox raises a modal box's owner in
// its stead) would leave a window kept on top, raised, over the box.
void orderWindows(QWidget* window, bool alwaysActivate)
{
    const bool blocked = blockingOpen(window);
    if (!blocked)
        window->raise();
    if (!blocked && !isTopmost(window)) {
        // An ordinary window comes to the top of the ordinary windows only. Where the window
        // system does not keep windows that stay on top above the others (X without a window
        // manager), raise them again.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != window && w->isVisible() && isTopmost(w) && !windowrules::blocksInput(w))
                w->raise();
        }
    }
    raiseBlockingOver(window);
    activate(window, alwaysActivate);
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

// A press on a window of the program while the stacking may have changed puts the program's
// windows back over whatever came over them: the window pressed in front, or, for a window kept
// on top (the question panel, a box), the window last brought to the front under it.
void orderForPress(Stacking& record, QWidget* pressed)
{
    if (!record.stale || QApplication::activePopupWidget() || pressed->windowType() == Qt::Popup)
        return;
    QWidget* front = pressed;
    if (isTopmost(pressed) && record.front && record.front->isVisible() && !record.front->isMinimized())
        front = record.front;
    orderWindows(front, false);
}

bool Stacking::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::MouseButtonPress) {
        if (event->spontaneous())
            orderForPress(*this, widget->window());
        return false;
    }
    if (!widget->isWindow())
        return false;
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
        stale = true;
        break;
    case QEvent::WindowActivate:
        // A window manager raises the window it activates: over the front one, unless it
        // is the front one or stays on top anyway.
        if (widget != front && !isTopmost(widget))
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
    // Not raised over a window that blocks the others (see orderWindows).
    if (window->isVisible() && !blockingOpen(window))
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
        otherwindows::watch(
            [] {
                if (Stacking* r = theRecord())
                    r->stale = true;
            },
            [](QWidget* window) {
                // A window that takes no focus (the question panel) asked to be activated, by a
                // taskbar or a window list: the window manager can only raise it, over another
                // program's window that may cover the window it floats over. That window, the
                // front one, comes forward with it and takes the activation.
                Stacking* r = theRecord();
                if (r && window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus) && r->front
                    && r->front != window && r->front->isVisible()) {
                    r->stale = true;
                    bringToFront(r->front);
                }
            });
    }
    return record;
}

} // namespace windows
