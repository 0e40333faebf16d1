#include "WindowRules.h"

#include "PressGuard.h"

#include "platform/InputGate.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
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
            worked_.removeAll(window);
            worked_.prepend(window);
            worked_.removeIf([](const QPointer<QWidget>& w) { return w.isNull(); });
            break;
        case QEvent::Show:
            if (window->windowTitle().isEmpty() && !programTitle().isEmpty() && listedByTheDesktop(window))
                window->setWindowTitle(programTitle());
            if (belongsToAnother(window))
                giveOwner(window);
            if (blocksInput(window))
                keepInReachSoon();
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
    // The window the user works in, for a dialog shown over it: the active window or, when it
    // is hidden (a window that steps aside for its confirmation), the last active one still
    // shown. Never the dialog itself or a window that belongs to it.
    QWidget* workedIn(const QWidget* dialog) const
    {
        QList<QPointer<QWidget>> candidates = worked_;
        candidates.prepend(QApplication::activeWindow());
        for (const QPointer<QWidget>& w : candidates) {
            if (w && w != dialog && w->isVisible() && canOwn(w) && w->windowHandle() && !ownersOf(w).contains(dialog))
                return w;
        }
        return nullptr;
    }

    void giveOwner(QWidget* dialog)
    {
        QWindow* handle = dialog->windowHandle();
        if (!handle)
            return;
        if (const QWindow* owner = handle->transientParent(); owner && owner->isVisible())
            return;
        if (QWidget* owner = workedIn(dialog))
            handle->setTransientParent(owner->windowHandle());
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
            const QList<QWidget*> owners = ownersOf(w);
            if (w->isMinimized() || std::any_of(owners.begin(), owners.end(), [](const QWidget* o) { return o->isMinimized(); }))
                out.append({int(owners.size()), w});
        }
        std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [depth, window] : out) {
            if (!window || !blocksInput(window))
                continue;
            const QList<QWidget*> owners = ownersOf(window);
            for (auto o = owners.rbegin(); o != owners.rend(); ++o)
                restore(*o);
            bringBack(window);
        }
    }

    QList<QPointer<QWidget>> worked_; // the windows activated, the latest first
    bool pending_ = false;
};

} // namespace

void install()
{
    static QPointer<Rules> rules;
    if (rules || !QCoreApplication::instance())
        return;
    // The window class is read when the program's first window is created.
    QCoreApplication::setApplicationName(QString::fromLatin1(kWindowClass));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kWindowClass));
    rules = new Rules(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(rules);
    pressguard::install();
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
