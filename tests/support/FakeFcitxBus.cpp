#include "FakeFcitxBus.h"
#include "TestSupport.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>

// Declared so that QVariant::fromValue can carry these structures in the replies.
Q_DECLARE_METATYPE(fakefcitx::GroupItem)
Q_DECLARE_METATYPE(fakefcitx::MethodInfo)

namespace fakefcitx {

namespace {
const QString kService = QStringLiteral("org.fcitx.Fcitx5");
// A context's path is this prefix followed by its name; the name alone (such as "ic1") keys every
// map here.
const QString kContextPrefix = QStringLiteral("/inputcontext/");
// Calls look this connection up by name, so a reply due after stopFramework goes nowhere.
const QString kFrameworkConnection = QStringLiteral("framework");
} // namespace

// Found by argument-dependent lookup when the types are registered.
QDBusArgument& operator<<(QDBusArgument& a, const GroupItem& g)
{
    a.beginStructure();
    // Fields are written as a structure in this order; operator>> must read them in the same
    // order.
    a << g.name << g.layout;
    a.endStructure();
    return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, GroupItem& g)
{
    a.beginStructure();
    a >> g.name >> g.layout;
    a.endStructure();
    return a;
}
QDBusArgument& operator<<(QDBusArgument& a, const MethodInfo& m)
{
    a.beginStructure();
    a << m.unique << m.name << m.nativeName << m.icon << m.label << m.language << m.configurable;
    a.endStructure();
    return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, MethodInfo& m)
{
    a.beginStructure();
    a >> m.unique >> m.name >> m.nativeName >> m.icon >> m.label >> m.language >> m.configurable;
    a.endStructure();
    return a;
}

namespace {

// Registers both the structures and their lists, so that a group or method list in a reply is
// marshalled as an array of structures.
void registerTypes()
{
    qDBusRegisterMetaType<GroupItem>();
    qDBusRegisterMetaType<QList<GroupItem>>();
    qDBusRegisterMetaType<MethodInfo>();
    qDBusRegisterMetaType<QList<MethodInfo>>();
}

} // namespace

// ---------------------------------------------------------------------------------------------

namespace {

// The framework tells the owner of an input context which method the context runs.
void tellCurrentMethod(FakeFcitx& f, const QDBusConnection& c, const QString& ic)
{
    // A context not made through CreateInputContext has no owner, and no signal is sent.
    const QString owner = f.ownerOf.value(ic);
    if (owner.isEmpty())
        return;
    // A context that was never switched is reported as running the group's first method: with
    // group [A, B], that is A. With an empty group, the name is empty.
    const QString method = f.methodOf.value(ic, f.group.isEmpty() ? QString() : f.group.first().name);
    // A targeted signal reaches only the context's owner, not every connection on the bus.
    QDBusMessage signal = QDBusMessage::createTargetedSignal(owner, kContextPrefix + ic,
                                                             QStringLiteral("org.fcitx.Fcitx.InputContext1"),
                                                             QStringLiteral("CurrentIM"));
    signal.setArguments({method, method, QString()});
    c.send(signal);
}

} // namespace

// Every message reaching the registered paths is claimed and answered on the connection it came in
// on. The only exception is a delayed CreateInputContext, whose reply the timer sends later. The
// lock is held throughout, because the test thread reads the same fields.
bool FakeFcitx::handleMessage(const QDBusMessage& m, const QDBusConnection& c)
{
    QMutexLocker lock(&mutex);
    QDBusMessage reply;
    if (m.member() == QLatin1String("CreateInputContext")) {
        // Contexts are numbered from 1 in order of creation: the third call gets "ic3" at
        // /inputcontext/ic3, along with sixteen bytes each set to 3.
        const QString ic = QStringLiteral("ic%1").arg(++contextsCreated);
        ownerOf.insert(ic, m.service());
        log << QStringLiteral("create ") + ic;
        reply = m.createReply(QVariantList{QVariant::fromValue(QDBusObjectPath(kContextPrefix + ic)), QByteArray(16, char(contextsCreated))});
        // The reply is built now but sent only after the delay, so a test can change focus while a
        // context is still being created.
        if (createDelayMs > 0) {
            m.setDelayedReply(true);
            // The connection is looked up when the answer is due: a test that has ended by then
            // has closed it, and the answer goes nowhere (a copy kept here would keep it open).
            QTimer::singleShot(createDelayMs, this, [reply] { QDBusConnection(kFrameworkConnection).send(reply); });
            return true;
        }
    } else if (m.path().startsWith(kContextPrefix)) {
        // The context name is the path's suffix: "/inputcontext/ic2" gives "ic2".
        const QString ic = m.path().mid(kContextPrefix.size());
        if (m.member() == QLatin1String("FocusIn")) {
            log << QStringLiteral("focus ") + ic;
            // This is set on every FocusIn, even a repeated one, and FocusOut leaves it as it is.
            // So SetCurrentIM still targets the last context focused after its focus has gone.
            recentContext = ic;
            reply = m.createReply();
            // CurrentIM is sent only when focus moves to another context. A second FocusIn for the
            // already-focused context sends nothing.
            if (focusedContext != ic) {
                focusedContext = ic;
                tellCurrentMethod(*this, c, ic);
            }
        } else if (m.member() == QLatin1String("FocusOut")) {
            log << QStringLiteral("unfocus ") + ic;
            // A FocusOut for a context that is not the focused one changes nothing but the log.
            if (focusedContext == ic)
                focusedContext.clear();
            reply = m.createReply();
        } else {
            reply = m.createErrorReply(QDBusError::UnknownMethod, m.member());
        }
    } else if (m.member() == QLatin1String("CurrentInputMethodGroup")) {
        reply = m.createReply(QVariantList{QStringLiteral("默认")});
    } else if (m.member() == QLatin1String("InputMethodGroupInfo")) {
        // An integer is sent where the list of group items belongs, so a client that reads the
        // group finds the wrong type.
        if (brokenGroupInfo)
            reply = m.createReply(QVariantList{QStringLiteral("us"), 7});
        else
            reply = m.createReply(QVariantList{QStringLiteral("us"), QVariant::fromValue(group)});
    } else if (m.member() == QLatin1String("AvailableInputMethods")) {
        reply = m.createReply(QVariantList{QVariant::fromValue(available)});
    } else if (m.member() == QLatin1String("SetCurrentIM")) {
        const QString method = m.arguments().value(0).toString();
        activated << method;
        log << QStringLiteral("switch ") + method;
        // The framework switches the input context it saw focused last.
        if (!recentContext.isEmpty()) {
            methodOf.insert(recentContext, method);
            tellCurrentMethod(*this, c, recentContext);
        }
        reply = m.createReply();
    } else if (m.member() == QLatin1String("CurrentInputMethod")) {
        // This returns an empty name for a context that was never switched, unlike the group
        // fallback in tellCurrentMethod.
        reply = m.createReply(QVariantList{methodOf.value(recentContext)});
    } else {
        reply = m.createErrorReply(QDBusError::UnknownMethod, m.member());
    }
    c.send(reply);
    return true;
}

QStringList FakeFcitx::logCopy()
{
    // The log is returned as a copy taken under the lock, since the server thread keeps appending
    // to it.
    QMutexLocker lock(&mutex);
    return log;
}

QString FakeFcitx::methodOfContext(const QString& ic)
{
    QMutexLocker lock(&mutex);
    return methodOf.value(ic);
}

// ---------------------------------------------------------------------------------------------

PrivateSessionBus::PrivateSessionBus() = default;

PrivateSessionBus::~PrivateSessionBus()
{
    // The server thread is stopped first, so the fake answers nothing while the connections close.
    // The daemon is killed last.
    if (serverThread_.isRunning()) {
        serverThread_.quit();
        serverThread_.wait();
    }
    for (const QString& name : std::as_const(connections_))
        QDBusConnection::disconnectFromBus(name);
    if (daemon_.state() != QProcess::NotRunning) {
        daemon_.kill();
        daemon_.waitForFinished(testsupport::LongWaitMs);
    }
}

// When dbus-daemon is missing, this returns false with only skipReason set, so the caller can
// skip; any other problem sets failure instead. The bus address is set only here, so this must run
// before connect.
bool PrivateSessionBus::start(QString* skipReason, QString* failure)
{
    registerTypes();
    const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (program.isEmpty()) {
        *skipReason = QStringLiteral("dbus-daemon is not installed");
        return false;
    }
    if (!dir_.isValid()) {
        *failure = QStringLiteral("no temporary folder");
        return false;
    }
    // The bus finds services in the data folders of its environment: here only ours, with a
    // service file whose program leaves a mark and claims nothing.
    const QString data = dir_.filePath(QStringLiteral("data"));
    const QString runtime = dir_.filePath(QStringLiteral("run"));
    QDir().mkpath(data + QStringLiteral("/dbus-1/services"));
    QDir().mkpath(runtime);
    const QString starter = dir_.filePath(QStringLiteral("start-framework.sh"));
    QFile script(starter);
    // The script only appends to the "started" file and never claims the name. An activation
    // therefore leaves a mark, but the service does not appear on the bus.
    if (!script.open(QIODevice::WriteOnly)
        || script.write(QStringLiteral("#!/bin/sh\necho started >> '%1'\n").arg(dir_.filePath(QStringLiteral("started"))).toUtf8()) < 0) {
        *failure = QStringLiteral("cannot write the service's program");
        return false;
    }
    script.close();
    // The bus can run the script only with execute permission.
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile service(data + QStringLiteral("/dbus-1/services/") + kService + QStringLiteral(".service"));
    if (!service.open(QIODevice::WriteOnly)
        || service.write(QStringLiteral("[D-BUS Service]\nName=%1\nExec=%2\n").arg(kService, starter).toUtf8()) < 0) {
        *failure = QStringLiteral("cannot write the service file");
        return false;
    }
    service.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), data);
    // With the data folders limited to ours, the bus finds only our service file and none
    // installed on the machine.
    env.insert(QStringLiteral("XDG_DATA_DIRS"), data);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    daemon_.setProcessEnvironment(env);
    // With --nofork, the daemon stays the child that kill reaches, and --print-address writes the
    // bus address as the first line on its output.
    daemon_.start(program, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    if (!daemon_.waitForStarted(testsupport::LongWaitMs)) {
        *failure = QStringLiteral("dbus-daemon did not start");
        return false;
    }
    // Each wait lasts up to LongWaitMs and reads until a whole line has arrived.
    while (!daemon_.canReadLine()) {
        if (!daemon_.waitForReadyRead(testsupport::LongWaitMs)) {
            *failure = QStringLiteral("dbus-daemon gave no address");
            return false;
        }
    }
    address_ = QString::fromLocal8Bit(daemon_.readLine()).trimmed();
    if (address_.isEmpty()) {
        *failure = QStringLiteral("dbus-daemon gave an empty address");
        return false;
    }
    return true;
}

QDBusConnection PrivateSessionBus::connect(const QString& name)
{
    // Names are listed once so the destructor can disconnect them. Qt's connectToBus returns the
    // existing connection when the name is already in use.
    if (!connections_.contains(name))
        connections_ << name;
    return QDBusConnection::connectToBus(address_, name);
}

bool PrivateSessionBus::startFramework()
{
    QDBusConnection server = connect(kFrameworkConnection);
    // SubPath lets every /inputcontext/icN path reach the fake through the one registration.
    const bool registered = server.isConnected() && server.registerVirtualObject(QStringLiteral("/controller"), &fake)
                            && server.registerVirtualObject(QStringLiteral("/inputmethod"), &fake)
                            && server.registerVirtualObject(QStringLiteral("/inputcontext"), &fake, QDBusConnection::SubPath);
    // The object answers in its own thread, so a blocking call from the test's thread gets
    // its answer.
    if (!serverThread_.isRunning()) {
        // The thread is started only once; after stopFramework, a later startFramework reuses it
        // with the fake already moved.
        serverThread_.start();
        fake.moveToThread(&serverThread_);
    }
    // The service name is claimed last, so it appears on the bus only once the objects answer.
    return registered && server.registerService(kService);
}

void PrivateSessionBus::stopFramework()
{
    // Closing the connection drops the service name from the bus; the server thread keeps running.
    QDBusConnection::disconnectFromBus(kFrameworkConnection);
    connections_.removeAll(kFrameworkConnection);
}

bool PrivateSessionBus::frameworkActivatable()
{
    QDBusConnection probe = connect(QStringLiteral("probe"));
    const QDBusReply<QStringList> names = probe.interface()->activatableServiceNames();
    // True when the bus found our service file and could start the service on demand.
    return names.isValid() && names.value().contains(kService);
}

bool PrivateSessionBus::frameworkWasStarted() const
{
    return QFile::exists(dir_.filePath(QStringLiteral("started")));
}

bool PrivateSessionBus::frameworkOnBus()
{
    QDBusConnection probe = connect(QStringLiteral("probe"));
    const QDBusReply<bool> owned = probe.interface()->isServiceRegistered(kService);
    return owned.isValid() && owned.value();
}

// ---------------------------------------------------------------------------------------------

void FakeFrontend::roundTrip()
{
    const QDBusMessage call = QDBusMessage::createMethodCall(kService, QStringLiteral("/controller"),
                                                             QStringLiteral("org.fcitx.Fcitx.Controller1"),
                                                             QStringLiteral("CurrentInputMethod"));
    // The answer itself goes unused; the call serves as a barrier. Messages from one connection
    // arrive in order, so every signal the framework sent before answering has reached this
    // connection by now.
    bus_.call(call, QDBus::Block, testsupport::LongWaitMs);
    // The signals that came before the answer are queued for this thread: they run now.
    testsupport::waitPastTimers(0);
}

FakeFrontend::FakeFrontend(const QDBusConnection& bus)
    : bus_(bus)
{
    // Every focus change, even one inside the same window, updates the focus state.
    QObject::connect(qGuiApp, &QGuiApplication::focusObjectChanged, this, [this](QObject* o) { focusObjectChanged(o); });
}

QString FakeFrontend::contextOf(QWindow* window) const
{
    return contexts_.value(window);
}

void FakeFrontend::report(const QString& member, const QString& context)
{
    QDBusMessage m = QDBusMessage::createMethodCall(kService, kContextPrefix + context,
                                                    QStringLiteral("org.fcitx.Fcitx.InputContext1"), member);
    // Autostart is off, so a report never makes the bus start the service.
    m.setAutoStartService(false);
    bus_.asyncCall(m);
}

void FakeFrontend::create(QWindow* window)
{
    // The mark keeps another focus change, while the reply is still pending, from asking for a
    // second context.
    creating_.insert(window);
    QObject::connect(window, &QObject::destroyed, this, [this, window] {
        contexts_.remove(window);
        creating_.remove(window);
    });
    QDBusMessage m = QDBusMessage::createMethodCall(kService, QStringLiteral("/inputmethod"),
                                                    QStringLiteral("org.fcitx.Fcitx.InputMethod1"),
                                                    QStringLiteral("CreateInputContext"));
    m.setAutoStartService(false);
    // The timeout is long enough to outlast a delayed CreateInputContext reply.
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(m, 60000), this);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, window = QPointer<QWindow>(window)] {
        watcher->deleteLater();
        const QDBusMessage reply = watcher->reply();
        // The reply is dropped if the window is gone, if its mark was already removed on
        // destruction, or if the answer is an error, such as when no framework is on the bus.
        if (!window || !creating_.remove(window) || reply.type() != QDBusMessage::ReplyMessage)
            return;
        const QString ic = reply.arguments().value(0).value<QDBusObjectPath>().path().mid(kContextPrefix.size());
        contexts_.insert(window, ic);
        // As the frontend does: the context reports its focus only if its window still has it.
        if (QGuiApplication::focusWindow() == window)
            report(QStringLiteral("FocusIn"), ic);
    });
}

void FakeFrontend::focusObjectChanged(QObject* object)
{
    Q_UNUSED(object);
    // Inside one window, this sends FocusOut and then FocusIn for the same context. The fake
    // clears its focused context in between, so it sends CurrentIM again.
    if (focused_ && contexts_.contains(focused_))
        report(QStringLiteral("FocusOut"), contexts_.value(focused_));
    focused_ = QGuiApplication::focusWindow();
    if (!focused_)
        return;
    // A window still waiting for its context gets no report here; its FocusIn is sent when the
    // creation reply comes, if the window still has focus then.
    if (contexts_.contains(focused_))
        report(QStringLiteral("FocusIn"), contexts_.value(focused_));
    else if (!creating_.contains(focused_))
        create(focused_);
}

} // namespace fakefcitx
