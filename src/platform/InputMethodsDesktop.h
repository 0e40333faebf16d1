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

#include "InputMethods.h"

#include <QDBusConnection>
#include <functional>
#include <optional>

class DesktopInputMethods final : public InputMethods {
public:
    // The session bus; the fallback's name from the application's keyboard locale.
    DesktopInputMethods();
    // The given bus (tests use a private one) and the fallback's name.
    DesktopInputMethods(const QDBusConnection& bus, std::function<QString()> currentLayoutName);

    QList<InputMethodEntry> list() const override;
    bool activate(int32_t handle) override;
    QString describe(int32_t handle) const override;

    static constexpr int CallTimeoutMs = 1000;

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
};

// The process's DesktopInputMethods, for start-up to install with setInputMethods.
DesktopInputMethods& desktopInputMethods();
