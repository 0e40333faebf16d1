#include "WindowRules.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace windowrules {

namespace {

QString& programTitle()
{
    static QString title;
    return title;
}

bool minimisedModal(const QWidget* window)
{
    return window->isModal() && window->isVisible() && window->isMinimized();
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

class Rules : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::WindowStateChange && type != QEvent::Show) || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow())
            return false;
        if (type == QEvent::Show) {
            if (window->windowTitle().isEmpty() && !programTitle().isEmpty() && listedByTheDesktop(window))
                window->setWindowTitle(programTitle());
            return false;
        }
        if (minimisedModal(window)) {
            // Once the state change has run its course, not from inside it.
            QTimer::singleShot(0, window, [window] {
                if (minimisedModal(window))
                    bringBack(window);
            });
        }
        return false;
    }
};

} // namespace

void install()
{
    static QPointer<Rules> rules;
    if (rules || !QCoreApplication::instance())
        return;
    rules = new Rules(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(rules);
}

void setProgramTitle(const QString& title)
{
    programTitle() = title;
}

void bringBack(QWidget* window)
{
    if (!window)
        return;
    window = window->window();
    if (window->isMinimized()) {
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        // The native window may still take itself for a shown one (the window manager
        // minimised it, not the program) and would ignore the change: it is told both steps,
        // so that it asks the window manager to map it again.
        if (QWindow* handle = window->windowHandle()) {
            handle->setWindowState(Qt::WindowMinimized);
            handle->setWindowState(Qt::WindowNoState);
        }
    }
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
