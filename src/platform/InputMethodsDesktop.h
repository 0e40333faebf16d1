#pragma once
// The desktop's input methods on Linux. Where the Fcitx5 framework answers on the session
// bus, its current input-method group is offered in its own order: the group's keyboard
// layouts as plain layouts, its input methods by their names; activating one makes it the
// current input method. Where no framework answers, the current keyboard layout alone is
// offered, and activating it keeps the keyboard as it is. The framework is only asked while
// it runs: no question starts it, so a desktop where the user does not run it stays so.
//
// Handles are given out once per method (a layout or input method keeps its handle for the
// object's life, however the framework's list changes), so a handle remembered by a menu item
// always names the same method. Every question to the framework has a short time-out, so a
// framework that hangs cannot hang the program.
//
// The framework switches the input context it saw focused last. A window's context is created
// by the Qt frontend of Fcitx5 when the window first has the focus, and its focus is reported
// only once the framework has answered that creation, some time after the window shows. The
// framework then tells the frontend, on the frontend's own connection in this process, which
// method the context runs (its CurrentIM signal). Those reports mark a window as seen: a
// switch for a window not yet seen waits for its report (or, where none comes, for a time
// limit, and is made again if the report comes after it), so that it reaches the window's own
// context.

#include "InputMethods.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <optional>

// The framework's reports of the contexts it focused, as the frontend receives them.
class FocusReports final : public QObject {
    Q_OBJECT
public:
    // Listens on the frontend's connection, when this process has one (once).
    void listen(const QString& frontendConnection);
    bool listening() const { return listening_; }
    bool seen(QWindow* window) const;
    // Runs `ready` once the window is seen, or when the limit has passed; replaces a request
    // still waiting. Run at the limit, `ready` runs once more when the window's report comes
    // after all (the framework was only slow, and the first run reached another context).
    // A later request, or cancel, drops both.
    void afterSeen(QWindow* window, std::function<void()> ready, int limitMs);
    void cancel();

public Q_SLOTS:
    void currentIM(const QDBusMessage& report);

private:
    void release();
    void limitPassed();

    bool listening_ = false;
    QHash<QString, QPointer<QWindow>> windowOf; // context path -> the window it was seen for
    QPointer<QWindow> waitingFor_;
    std::function<void()> ready_;
    QTimer limit_;
    QPointer<QWindow> lateFor_; // released at the limit, not yet seen
    std::function<void()> lateReady_;
};

class DesktopInputMethods final : public InputMethods {
public:
    // The desktop's session bus (never one started for the program: sessionbus::useOnlyTheDesktopsBus);
    // the fallback's name from the application's keyboard locale.
    DesktopInputMethods();
    // The given bus (tests use a private one) and the fallback's name.
    DesktopInputMethods(const QDBusConnection& bus, std::function<QString()> currentLayoutName);

    QList<InputMethodEntry> list() const override;
    bool activate(int32_t handle) override;
    QString describe(int32_t handle) const override;
    void afterFocusSeen(QWindow* window, std::function<void()> ready) override;

    static constexpr int CallTimeoutMs = 1000;
    // The name of the connection that the Qt frontend of Fcitx5 opens in the process.
    static QString frontendConnectionName() { return QStringLiteral("fcitx"); }
    // How long a switch waits for the framework's report of a new window's context.
    static constexpr int FocusReportLimitMs = 3000;

private:
    struct Known {
        QString key; // "fcitx5:" + the framework's name of the method, or "layout:current"
        QString name;
        bool plainLayout = false;
    };

    int32_t handleFor(const QString& key, const QString& name, bool plainLayout) const;
    const Known* knownOf(int32_t handle) const;
    std::optional<QList<InputMethodEntry>> fcitx5List() const;

    QDBusConnection bus_;
    std::function<QString()> currentLayoutName_;
    mutable QList<Known> known_; // handle = position + 1
    FocusReports reports_;
};

// The process's DesktopInputMethods, for start-up to install with setInputMethods.
DesktopInputMethods& desktopInputMethods();
