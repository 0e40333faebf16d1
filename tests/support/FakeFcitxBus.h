#pragma once
// A private session bus for input-method tests, with a stand-in Fcitx5 and a stand-in for the
// Qt frontend of Fcitx5.
//
// PrivateSessionBus starts `dbus-daemon --session` in a temporary folder that holds a
// ".service" file for the framework's name; the file's program only leaves a mark, so a test
// can tell whether anything asked the bus to start the framework.
//
// FakeFcitx answers as the framework's controller and input contexts do: it creates input
// contexts (optionally answering CreateInputContext only after a delay, as a busy framework
// does), offers a group of methods, records every focus report and switch in arrival order,
// applies a switch to the input context that was focused last, and tells a context's owner
// which method it runs (the CurrentIM signal) when the context gets the focus and when its
// method is switched, as the framework does. It answers in its own thread, as a separate
// process would.
//
// FakeFrontend reports the application's focus to the framework as the Qt frontend does, on
// its own connection (named "fcitx", as the frontend's is): a window's input context is
// created when the window first has the focus, and its focus-in is sent only once the framework
// has answered, and only if the window still has the focus; after that, a focus-out for the
// window that had the focus and a focus-in for the new focus window, sent without waiting, at
// the moment Qt hands the new focus object to its input context.
#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QSet>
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
    int createDelayMs = 0; // CreateInputContext is answered after this long
    QStringList activated; // the methods asked for by SetCurrentIM, in order
    QStringList log;       // "focus <ic>", "unfocus <ic>", "switch <method>", in arrival order
    QString recentContext; // the input context focused last ("" before any)
    QString focusedContext; // the input context that has the focus now ("" when none)
    QHash<QString, QString> methodOf; // input context -> its current method
    QHash<QString, QString> ownerOf;  // input context -> the bus name that created it
    int contextsCreated = 0;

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
    // The name of the Qt frontend's own connection.
    static QString connectionName() { return QStringLiteral("fcitx"); }

    explicit FakeFrontend(const QDBusConnection& bus);
    // The input context the framework created for a window ("ic1", "ic2" ... in the order
    // windows first had focus); "" until the framework has answered.
    QString contextOf(QWindow* window) const;
    // Returns once every message the framework sent this connection so far has arrived and
    // the program's handlers of it have run: the framework answers a call on this connection
    // after whatever it sent here before, and the bus keeps one sender's messages in order.
    void roundTrip();

private:
    void focusObjectChanged(QObject* object);
    void create(QWindow* window);
    void report(const QString& member, const QString& context);

    QDBusConnection bus_;
    QHash<QWindow*, QString> contexts_;
    QSet<QWindow*> creating_;
    QPointer<QWindow> focused_;
};

} // namespace fakefcitx
