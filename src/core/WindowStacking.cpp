#include "WindowStacking.h"

#include "EventFilters.h"
#include "WindowRules.h"
#include "ErrReport.h"
#include "SessionState.h"
#include "platform/InputGate.h"
#include "platform/OtherWindows.h"
#include "platform/WindowMove.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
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
    // The blocking windows raised again in a row because another window of the program came
    // over them without a press (a window manager's raise); reset by the next press.
    int correctionsInARow = 0;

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
// not have the focus, unless always. A window that takes no focus (the question panel) is never
// asked to take it.
void activate(QWidget* window, bool always)
{
    window = activationTarget(window);
    if (!window || window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus))
        return;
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

// Whether the window is one that blocks the others or lies over one (a pop-up menu, a tool tip).
bool partOfBlocking(const QWidget* window)
{
    return windowrules::blocksInput(window) || window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip;
}

// After `raised`, the windows that must lie over it are raised again: the windows that block
// the others (the innermost modal one last), then an open pop-up menu. Without a window manager
// the last window raised is the top one.
void raiseBlockingOver(const QWidget* raised)
{
    QWidget* modal = QApplication::activeModalWidget();
    // A window manager stacks a raised box with the window it belongs to, among the ordinary
    // windows (openbox), and keeps a window kept on top that belongs to the whole program (the
    // question panel) over the program's other windows of its layer: the windows kept on top
    // go down to the bottom of their layer instead, under the boxes, still over the ordinary
    // windows. Without a window manager the raises below are enough (and a lowered window would
    // go under every other).
    if (modal && windowmove::managerRuns()) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != raised && w->isVisible() && isTopmost(w) && !partOfBlocking(w))
                w->lower();
        }
    }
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

// A press on a window of the program, whether the toolkit lets it through or not (a window
// blocked by a modal one): it puts the program's windows back over whatever came over them.
//  - While a window that blocks the others is open and another window of the program is pressed,
//    a window manager may have raised the pressed window over the box (it raises a window that
//    is clicked): the blocking windows come over it again, and the innermost takes the
//    activation. A press on a blocking window itself does the same while the stacking may have
//    changed.
//  - Otherwise, while the stacking may have changed: the window pressed in front, or, for a
//    window kept on top (the question panel), the window last brought to the front under it.
void orderForPress(Stacking& record, QWidget* pressed)
{
    record.correctionsInARow = 0;
    if (QApplication::activePopupWidget() || pressed->windowType() == Qt::Popup)
        return;
    if (partOfBlocking(pressed) ? record.stale : blockingOpen(nullptr)) {
        raiseBlockingOver(nullptr);
        activate(pressed, false);
        return;
    }
    if (partOfBlocking(pressed))
        return;
    if (!record.stale)
        return;
    QWidget* front = pressed;
    if (isTopmost(pressed) && record.front && record.front->isVisible() && !record.front->isMinimized())
        front = record.front;
    orderWindows(front, false);
}

// A window of the program raised or lowered without a press (a window manager's raise of a
// window chosen in a taskbar or a window list, or one clicked before the press reached the
// program): where a window that blocks the others is open and another window of the program now
// lies over it, the blocking windows come over it again. Read from the screen, so that the
// blocking windows' own restacking (and a window manager that raises their owner with them)
// stops the round; at most a few rounds between two presses, against a window manager that
// keeps another window over them.
void orderForRestack(Stacking& record, const QWidget* restacked)
{
    if (partOfBlocking(restacked) || !blockingOpen(nullptr) || record.correctionsInARow >= 3)
        return;
    QList<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
            shown.append(w);
    }
    const QList<QWidget*> order = otherwindows::stackedTopFirst(shown);
    const auto firstOther = std::find_if(order.begin(), order.end(), [](const QWidget* w) { return !partOfBlocking(w); });
    const bool blockingBelow = std::any_of(firstOther, order.end(), [](const QWidget* w) { return partOfBlocking(w); });
    if (!blockingBelow)
        return;
    ++record.correctionsInARow;
    raiseBlockingOver(nullptr);
}

// A window that blocks the others lies over every window of the program, the windows kept on top
// (the question panel) included: it is kept on top itself, from before the window system shows
// it, so that a window manager puts it in the layer of the windows kept on top, over them. The
// toolkit makes a new native window at its next show when this flag changes on a window it has
// already made (and the widget would go on naming the old one), so the flag goes into the
// widget's record, and to the window manager by the window's state, at every show (a window
// manager drops the state when the window is hidden).
void keepBlockingOnTop(QWidget* window)
{
    if (!window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        window->overrideWindowFlags(window->windowFlags() | Qt::WindowStaysOnTopHint);
    windowmove::keepAboveWhenShown(window->windowHandle());
}

// A window that blocks the others closed while it had the activation (or no window of the program
// had it: without a window manager nothing gives it to a box that opens): the window it hands back
// to (an outer blocking window, else the front window) takes it. A window manager does this
// itself; without one the input focus would stay with no window of the program.
void handBackActivation(Stacking& record, QPointer<QWidget> owner)
{
    QTimer::singleShot(0, &record, [&record, owner] {
        QWidget* active = QApplication::activeWindow();
        if (active && active->isVisible())
            return;
        QWidget* to = owner && owner->isVisible() && !owner->isMinimized() ? owner.data() : record.front.data();
        if (to && to->isVisible() && !to->isMinimized())
            activate(to, true);
    });
}

bool Stacking::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!widget->isWindow())
        return false;
    switch (event->type()) {
    case QEvent::Show:
        stale = true;
        if (windowrules::blocksInput(widget)) {
            keepBlockingOnTop(widget);
            // Over the windows already shown, once the window system has it.
            QTimer::singleShot(0, this, [] { raiseBlockingOver(nullptr); });
        }
        break;
    case QEvent::Hide:
        stale = true;
        // Unless another window has the activation (of the program or, as far as the toolkit
        // knows, of another program's).
        if ((widget->isModal() || InputGate::letsThroughOnly(widget))
            && (!QApplication::activeWindow() || QApplication::activeWindow() == widget))
            handBackActivation(*this, windowrules::ownerOf(widget));
        break;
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
        otherwindows::Notices notices;
        notices.changed = [] {
            if (Stacking* r = theRecord())
                r->stale = true;
        };
        notices.restacked = [](QWidget* window) {
            if (Stacking* r = theRecord())
                orderForRestack(*r, window);
        };
        notices.pressed = [](QWidget* window) {
            if (Stacking* r = theRecord())
                orderForPress(*r, window);
        };
        notices.activationAsked = [](QWidget* window) {
            // A window that takes no focus (the question panel) asked to be activated, by a
            // taskbar or a window list: the window manager can only raise it, over another
            // program's window that may cover the window it floats over. That window, the
            // front one, comes forward with it and takes the activation.
            Stacking* r = theRecord();
            if (r && window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus) && r->front && r->front != window
                && r->front->isVisible()) {
                r->stale = true;
                bringToFront(r->front);
            }
        };
        // Said in the session log, once its file is named.
        notices.report = [](const QString& why) {
            const QString& log = sessionState().logFilePath;
            if (log.isEmpty())
                return false;
            WriteLog(log, why);
            return true;
        };
        otherwindows::watch(std::move(notices));
    }
    return record;
}

} // namespace windows
