#include "SystemBox.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

namespace systembox {

bool installChineseTranslation()
{
    static QTranslator* translator = nullptr;
    if (translator)
        return true;
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    translator = t;
    return true;
}

Qt::WindowFlags fixedDialogFlags()
{
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

void prepare(QMessageBox& box)
{
    const Qt::WindowFlags kept = box.windowFlags() & (Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    box.setWindowFlags(fixedDialogFlags() | kept);
    keepInReach(&box);
}

namespace {

// Watches one window for being minimised while it is modal, and shows it again.
class ReachKeeper : public QObject {
public:
    explicit ReachKeeper(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange && stillMinimised(static_cast<QWidget*>(watched))) {
            QWidget* window = static_cast<QWidget*>(watched);
            // Once the state change has run its course, not from inside it.
            QTimer::singleShot(0, window, [window] {
                if (!stillMinimised(window))
                    return;
                window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
                // The native window may still take itself for a shown one (the window manager
                // minimised it, not the program) and would ignore the change: it is told both
                // steps, so that it asks the window manager to map it again.
                if (QWindow* handle = window->windowHandle()) {
                    handle->setWindowState(Qt::WindowMinimized);
                    handle->setWindowState(Qt::WindowNoState);
                }
                window->raise();
                window->activateWindow();
            });
        }
        return false;
    }

private:
    static bool stillMinimised(const QWidget* window)
    {
        return window->isModal() && window->isVisible() && window->isMinimized();
    }
};

} // namespace

void keepInReach(QWidget* window)
{
    if (!window)
        return;
    window = window->window();
    static const char* const kKept = "keptInReach";
    if (window->property(kKept).toBool())
        return;
    window->setProperty(kKept, true);
    new ReachKeeper(window);
}

} // namespace systembox
