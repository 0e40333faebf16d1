#include "WindowRules.h"

#include "EventFilters.h"

#include "platform/InputGate.h"
#include "platform/WindowMove.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace windowrules {

namespace {

QString& programTitle()
{
    static QString title;
    return title;
}

// The windows that the desktop lists and names: not menus, tool tips and other pop-ups.
bool listedByTheDesktop(const QWidget* window)
{
    switch (window->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Drawer:
    case Qt::Tool:
        return true;
    default:
        return false;
    }
}

// A window that belongs to the one it is shown over.
bool belongsToAnother(const QWidget* window)
{
    return window->isModal() || window->windowType() == Qt::Dialog;
}

// A window the user works in, which a dialog may belong to: no tool window (the picture
// pop-up) and no pop-up.
bool canOwn(const QWidget* window)
{
    return window->windowType() == Qt::Window || window->windowType() == Qt::Dialog;
}

constexpr char kSideWindow[] = "windowrules.sideWindow";

bool isSideWindow(const QWidget* window)
{
    return window && window->property(kSideWindow).toBool();
}

QWidget* widgetOf(const QWindow* handle)
{
    if (!handle)
        return nullptr;
    const QWidgetList all = QApplication::topLevelWidgets();
    const auto found = std::find_if(all.begin(), all.end(), [handle](const QWidget* w) { return w->windowHandle() == handle; });
    return found == all.end() ? nullptr : *found;
}

// The windows this one belongs to, the nearest first.
QList<QWidget*> ownersOf(const QWidget* window)
{
    QList<QWidget*> owners;
    for (QWidget* owner = ownerOf(window); owner && owner != window && !owners.contains(owner); owner = ownerOf(owner))
        owners.append(owner);
    return owners;
}

// Un-minimises the window with one request to the window system.
void restore(QWidget* window)
{
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
}

// Un-minimises the windows this one belongs to, the outermost first.
void restoreOwners(const QWidget* window)
{
    const QList<QWidget*> owners = ownersOf(window);
    for (auto o = owners.rbegin(); o != owners.rend(); ++o)
        restore(*o);
}

// Whether the window or one it belongs to is minimised.
bool outOfSight(const QWidget* window)
{
    const QList<QWidget*> owners = ownersOf(window);
    return window->isMinimized() || std::any_of(owners.begin(), owners.end(), [](const QWidget* o) { return o->isMinimized(); });
}

// Centres a dialog that the program did not place on the window it belongs to, inside that
// window's screen; a dialog that belongs to no window (one shown before any window, such as
// the second copy's notice) on its screen. The dialog's size is settled first (a message box
// sizes itself to its text when shown). Placed by its client area, which the window manager
// keeps where it is given.
void centreOn(QWidget* dialog, const QWidget* owner)
{
    QEvent settle(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(dialog, &settle);
    const QScreen* screen = owner ? owner->screen() : dialog->screen();
    if (!owner && !screen)
        return;
    QRect at(QPoint(0, 0), dialog->size());
    at.moveCenter(owner ? owner->geometry().center() : screen->availableGeometry().center());
    if (screen) {
        const QRect area = screen->availableGeometry();
        at.moveLeft(std::max(area.left(), std::min(at.left(), area.right() + 1 - at.width())));
        at.moveTop(std::max(area.top(), std::min(at.top(), area.bottom() + 1 - at.height())));
    }
    dialog->setGeometry(at);
}

class Rules : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::WindowStateChange && type != QEvent::WindowActivate
            && type != InputGate::openedEvent())
            return false;
        if (!watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow())
            return false;
        switch (type) {
        case QEvent::WindowActivate:
            remember(worked_, window);
            break;
        case QEvent::Show:
            if (window->windowTitle().isEmpty() && !programTitle().isEmpty() && listedByTheDesktop(window))
                window->setWindowTitle(programTitle());
            if (isSideWindow(window))
                windowmove::keepOffTaskbar(window->windowHandle());
            if (belongsToAnother(window)) {
                giveOwner(window);
            } else if (canOwn(window)) {
                remember(worked_, window);
            }
            if (blocksInput(window)) {
                // Shown while the windows it belongs to are minimised, it brings them back
                // before it is itself on screen: a window manager keeps a minimised window
                // whose blocking window is up minimised (openbox hands its activation to the
                // blocking window, which is shown already).
                restoreOwners(window);
                keepInReachSoon();
            }
            break;
        case QEvent::WindowStateChange:
            if (window->isMinimized())
                keepInReachSoon();
            break;
        default: // a gate opened for the window
            keepInReachSoon();
            break;
        }
        return false;
    }

private:
    static void remember(QList<QPointer<QWidget>>& windows, QWidget* window)
    {
        windows.removeAll(window);
        windows.prepend(window);
        windows.removeIf([](const QPointer<QWidget>& w) { return w.isNull(); });
    }

    // The window the user works in, for a dialog shown over it: the active window or, when there
    // is none or it is hidden (a window that steps aside for its confirmation), the last one
    // activated or shown that is still shown (a page shown and not yet activated by the window
    // manager: the program's first window at start). A side window gives way to the window it
    // floats over, the one worked in or shown before it. Never the dialog itself or a window
    // that belongs to it.
    QWidget* workedIn(const QWidget* dialog) const
    {
        QList<QPointer<QWidget>> candidates = worked_;
        candidates.prepend(QApplication::activeWindow());
        QWidget* side = nullptr;
        for (const QPointer<QWidget>& w : candidates) {
            if (!w || w == dialog || !w->isVisible() || !canOwn(w) || !w->windowHandle() || ownersOf(w).contains(dialog))
                continue;
            if (!isSideWindow(w))
                return w;
            if (!side)
                side = w;
        }
        return side;
    }

    // A dialog keeps the owner it was given while that one is shown, unless it is a side window.
    void giveOwner(QWidget* dialog)
    {
        QWindow* handle = dialog->windowHandle();
        if (!handle)
            return;
        const QWindow* given = handle->transientParent();
        if (!given || !given->isVisible() || isSideWindow(widgetOf(given))) {
            if (QWidget* owner = workedIn(dialog))
                handle->setTransientParent(owner->windowHandle());
        }
        if (!dialog->testAttribute(Qt::WA_Moved))
            centreOn(dialog, ownerOf(dialog));
    }

    // Once the change at hand has run its course, not from inside it; several changes in a
    // row are looked at once.
    void keepInReachSoon()
    {
        if (pending_)
            return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            keepInReach();
        });
    }

    // Every blocking window that is minimised, or whose owners are, comes back with them; the
    // outer ones first, so that the innermost ends in front and active.
    static void keepInReach()
    {
        QList<QPair<int, QPointer<QWidget>>> out;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!blocksInput(w))
                continue;
            if (outOfSight(w))
                out.append({int(ownersOf(w).size()), w});
        }
        std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [depth, window] : out) {
            if (!window || !blocksInput(window))
                continue;
            restoreOwners(window);
            bringBack(window);
        }
    }

    // The windows activated, and the ones shown that a dialog may belong to, the latest first.
    QList<QPointer<QWidget>> worked_;
    bool pending_ = false;
};

} // namespace

QObject* filter()
{
    static QPointer<Rules> rules;
    if (!rules && QCoreApplication::instance())
        rules = new Rules(QCoreApplication::instance());
    return rules;
}

void install()
{
    if (!QCoreApplication::instance())
        return;
    // The window class is read when the program's first window is created.
    QCoreApplication::setApplicationName(QString::fromLatin1(kWindowClass));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kWindowClass));
    eventfilters::install();
}

void markSideWindow(QWidget* window)
{
    window->setProperty(kSideWindow, true);
}

void setProgramTitle(const QString& title)
{
    programTitle() = title;
}

bool blocksInput(const QWidget* window)
{
    return window && window->isWindow() && window->isVisible()
        && (window->isModal() || InputGate::letsThroughOnly(window));
}

QWidget* ownerOf(const QWidget* window)
{
    const QWindow* handle = window ? window->windowHandle() : nullptr;
    return handle ? widgetOf(handle->transientParent()) : nullptr;
}

void bringBack(QWidget* window)
{
    if (!window)
        return;
    window = window->window();
    restore(window);
    window->show();
    window->raise();
    window->activateWindow();
}

void closeModalWindows(const std::function<bool(const QWidget*)>& keep)
{
    const auto closable = [&](const QWidget* w) { return w->isVisible() && w->isModal() && !(keep && keep(w)); };
    QList<QPointer<QWidget>> tried;
    for (;;) {
        // The innermost first: the active modal window, then any other one still open.
        QWidget* next = QApplication::activeModalWidget();
        if (!next || !closable(next) || tried.contains(next)) {
            next = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (closable(w) && !tried.contains(w)) {
                    next = w;
                    break;
                }
            }
        }
        if (!next)
            return;
        tried << next;
        QPointer<QWidget> window = next;
        window->close();
        if (window && window->isVisible()) {
            if (auto* dialog = qobject_cast<QDialog*>(window.data()))
                dialog->reject();
        }
    }
}

} // namespace windowrules
