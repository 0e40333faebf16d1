#pragma once
// A private session bus for input-method tests, with a stand-in Fcitx5 and a stand-in for the
// Qt frontend of Fcitx5.
//
// PrivateSessionBus starts `dbus-daemon --session` in a temporary folder that holds a
// ".service" file for the framework's name; the file's program only leaves a mark, so a test
// can tell whether anything asked the bus to start the framework.
//
// FakeFcitx answers as the framework's controller and input contexts do: it offers a group of
// methods, records every focus report and switch in arrival order, and applies a switch to the
// input context that was focused last, as the framework does. It answers in its own thread,
// as a separate process would.
//
// FakeFrontend reports the application's focus to the framework as the Qt frontend does: one
// input context per window, a focus-out for the window that had it and a focus-in for the new
// focus window, sent without waiting, on its own connection, at the moment Qt hands the new
// focus object to its input context.
#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

class QWindow;

namespace fakefcitx {

struct GroupItem {
    QString name;
    QString layout;
};

struct MethodInfo {
    QString unique, name, nativeName, icon, label, language;
    bool configurable = false;
};

class FakeFcitx : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& m, const QDBusConnection& c) override;

    // Everything below is shared with the framework's thread: lock `mutex` to read or change.
    QMutex mutex;
    QList<GroupItem> group;
    QList<MethodInfo> available;
    bool brokenGroupInfo = false;
    QStringList activated; // the methods asked for by SetCurrentIM, in order
    QStringList log;       // "focus <ic>", "unfocus <ic>", "switch <method>", in arrival order
    QString recentContext; // the input context focused last ("" before any)
    QHash<QString, QString> methodOf; // input context -> its current method

    // Thread-safe copies.
    QStringList logCopy();
    QString methodOfContext(const QString& ic);
};

class PrivateSessionBus {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();

    // Starts the bus; false with `skipReason` set when dbus-daemon is not installed, false
    // with `failure` set when it would not start.
    bool start(QString* skipReason, QString* failure);
    const QString& address() const { return address_; }
    QDBusConnection connect(const QString& name);

    // Puts the framework on the bus under its name; stopFramework takes it off again.
    bool startFramework();
    void stopFramework();

    // Whether the bus knows a program that would start the framework (the ".service" file).
    bool frameworkActivatable();
    // Whether something had the bus start that program.
    bool frameworkWasStarted() const;
    // Whether the framework's name has an owner.
    bool frameworkOnBus();

    FakeFcitx fake;

private:
    QTemporaryDir dir_;
    QProcess daemon_;
    QString address_;
    QThread serverThread_;
    QStringList connections_;
};

class FakeFrontend : public QObject {
public:
    explicit FakeFrontend(const QDBusConnection& bus);
    // The input context of a window: "ic1", "ic2" ... in the order windows first had focus.
    QString contextOf(QWindow* window);

private:
    void focusObjectChanged(QObject* object);
    void report(const QString& member, QWindow* window);

    QDBusConnection bus_;
    QHash<QWindow*, QString> contexts_;
    QPointer<QWindow> focused_;
};

} // namespace fakefcitx
