#include "InputMethodsDesktop.h"

#include "SessionBus.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QHash>
#include <QInputMethod>
#include <QLocale>
#include <utility>

namespace {

const QString kFcitxService = QStringLiteral("org.fcitx.Fcitx5");
const QString kFcitxPath = QStringLiteral("/controller");
const QString kFcitxInterface = QStringLiteral("org.fcitx.Fcitx.Controller1");
const QString kFcitxPrefix = QStringLiteral("fcitx5:");
const QString kCurrentLayoutKey = QStringLiteral("layout:current");

QString currentLayoutNameOfApplication()
{
    const QLocale l = QGuiApplication::inputMethod() ? QGuiApplication::inputMethod()->locale() : QLocale::system();
    return QLocale::languageToString(l.language()) + QStringLiteral(" (") + QLocale::territoryToString(l.territory())
           + QStringLiteral(")");
}

// Whether the framework is on the bus now. The bus itself answers, so asking never starts
// the framework. The answer also means that every message that reached the bus before this
// question (such as a window's report of its focus) has been passed on first.
bool frameworkRuns(const QDBusConnection& bus)
{
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                       QStringLiteral("/org/freedesktop/DBus"),
                                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    call.setArguments({kFcitxService});
    const QDBusMessage reply = bus.call(call, QDBus::Block, DesktopInputMethods::CallTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage && reply.signature() == QLatin1String("b")
           && reply.arguments().at(0).toBool();
}

// A method call with the time-out; nullopt unless the reply carries the expected signature.
// The call never starts the framework: a desktop where the user does not run it keeps it so.
std::optional<QDBusMessage> callFcitx(const QDBusConnection& bus, const QString& method, const QVariantList& args,
                                      const QString& replySignature)
{
    if (!bus.isConnected())
        return std::nullopt;
    QDBusMessage call = QDBusMessage::createMethodCall(kFcitxService, kFcitxPath, kFcitxInterface, method);
    call.setArguments(args);
    call.setAutoStartService(false);
    const QDBusMessage reply = bus.call(call, QDBus::Block, DesktopInputMethods::CallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != replySignature)
        return std::nullopt;
    return reply;
}

} // namespace

namespace {

// The session bus where the desktop runs one; never a bus started for the program.
QDBusConnection desktopsSessionBus()
{
    sessionbus::useOnlyTheDesktopsBus();
    return QDBusConnection::sessionBus();
}

} // namespace

DesktopInputMethods::DesktopInputMethods()
    : DesktopInputMethods(desktopsSessionBus(), currentLayoutNameOfApplication)
{
}

DesktopInputMethods::DesktopInputMethods(const QDBusConnection& bus, std::function<QString()> currentLayoutName)
    : bus_(bus), currentLayoutName_(std::move(currentLayoutName))
{
}

int32_t DesktopInputMethods::handleFor(const QString& key, const QString& name, bool plainLayout) const
{
    for (int i = 0; i < known_.size(); ++i) {
        if (known_[i].key == key) {
            known_[i].name = name;
            known_[i].plainLayout = plainLayout;
            return int32_t(i + 1);
        }
    }
    known_.append(Known{key, name, plainLayout});
    return int32_t(known_.size());
}

const DesktopInputMethods::Known* DesktopInputMethods::knownOf(int32_t handle) const
{
    return handle >= 1 && handle <= known_.size() ? &known_[handle - 1] : nullptr;
}

std::optional<QList<InputMethodEntry>> DesktopInputMethods::fcitx5List() const
{
    if (!frameworkRuns(bus_))
        return std::nullopt;
    const auto group = callFcitx(bus_, QStringLiteral("CurrentInputMethodGroup"), {}, QStringLiteral("s"));
    if (!group)
        return std::nullopt;
    const auto info = callFcitx(bus_, QStringLiteral("InputMethodGroupInfo"), {group->arguments().at(0)},
                                QStringLiteral("sa(ss)"));
    if (!info)
        return std::nullopt;

    // The readable names of the methods the framework knows (the group lists names only).
    QHash<QString, QString> names;
    if (const auto available = callFcitx(bus_, QStringLiteral("AvailableInputMethods"), {}, QStringLiteral("a(ssssssb)"))) {
        const QDBusArgument arg = available->arguments().at(0).value<QDBusArgument>();
        arg.beginArray();
        while (!arg.atEnd()) {
            QString unique, name, nativeName, icon, label, language;
            bool configurable = false;
            arg.beginStructure();
            arg >> unique >> name >> nativeName >> icon >> label >> language >> configurable;
            arg.endStructure();
            names.insert(unique, name);
        }
        arg.endArray();
    }

    QList<InputMethodEntry> entries;
    const QDBusArgument items = info->arguments().at(1).value<QDBusArgument>();
    items.beginArray();
    while (!items.atEnd()) {
        QString unique, layout;
        items.beginStructure();
        items >> unique >> layout;
        items.endStructure();
        if (unique.isEmpty())
            continue;
        const bool plain = unique.startsWith(QStringLiteral("keyboard-"));
        const QString name = names.value(unique).isEmpty() ? unique : names.value(unique);
        entries.append(InputMethodEntry{handleFor(kFcitxPrefix + unique, name, plain), name, plain});
    }
    items.endArray();
    if (entries.isEmpty())
        return std::nullopt;
    return entries;
}

QList<InputMethodEntry> DesktopInputMethods::list() const
{
    if (auto entries = fcitx5List())
        return *entries;
    const QString name = currentLayoutName_ ? currentLayoutName_() : QString();
    return {InputMethodEntry{handleFor(kCurrentLayoutKey, name, true), name, true}};
}

bool DesktopInputMethods::activate(int32_t handle)
{
    const Known* k = knownOf(handle);
    if (!k)
        return false;
    if (k->key == kCurrentLayoutKey)
        return true; // it is the keyboard as it is
    // The framework may have stopped since the list was read: then nothing is asked of it.
    if (!frameworkRuns(bus_))
        return false;
    const QString unique = k->key.mid(kFcitxPrefix.size());
    return callFcitx(bus_, QStringLiteral("SetCurrentIM"), {unique}, QString()).has_value();
}

QString DesktopInputMethods::describe(int32_t handle) const
{
    const Known* k = knownOf(handle);
    return k ? k->name : QString();
}

void DesktopInputMethods::afterFocusSeen(QWindow* window, std::function<void()> ready)
{
    reports_.listen(frontendConnectionName());
    if (!reports_.listening() || !window || reports_.seen(window)) {
        reports_.cancel();
        ready();
        return;
    }
    reports_.afterSeen(window, std::move(ready), FocusReportLimitMs);
}

// ---------------------------------------------------------------------------------------------

void FocusReports::listen(const QString& frontendConnection)
{
    if (listening_)
        return;
    QDBusConnection frontend(frontendConnection);
    if (!frontend.isConnected())
        return;
    listening_ = frontend.connect(QString(), QString(), QStringLiteral("org.fcitx.Fcitx.InputContext1"),
                                  QStringLiteral("CurrentIM"), this, SLOT(currentIM(QDBusMessage)));
    limit_.setSingleShot(true);
    connect(&limit_, &QTimer::timeout, this, [this] { limitPassed(); });
}

bool FocusReports::seen(QWindow* window) const
{
    for (const QPointer<QWindow>& w : windowOf) {
        if (w == window)
            return true;
    }
    return false;
}

void FocusReports::afterSeen(QWindow* window, std::function<void()> ready, int limitMs)
{
    lateFor_ = nullptr;
    lateReady_ = nullptr;
    waitingFor_ = window;
    ready_ = std::move(ready);
    limit_.start(limitMs);
}

void FocusReports::currentIM(const QDBusMessage& report)
{
    // The framework reports a context when it gets the focus and when its method changes. A
    // context not yet placed belongs to the window that has the application's focus now: the
    // frontend reports a focus only for the focus window.
    const QString context = report.path();
    QPointer<QWindow>& window = windowOf[context];
    if (!window)
        window = QGuiApplication::focusWindow();
    if (!window)
        return;
    if (window == waitingFor_) {
        release();
    } else if (window == lateFor_) {
        lateFor_ = nullptr;
        if (auto ready = std::exchange(lateReady_, nullptr))
            ready();
    }
}

void FocusReports::cancel()
{
    limit_.stop();
    waitingFor_ = nullptr;
    ready_ = nullptr;
    lateFor_ = nullptr;
    lateReady_ = nullptr;
}

void FocusReports::limitPassed()
{
    // No report in time: the request runs now, in case the framework never reports the
    // window, and again if its report comes later.
    lateFor_ = waitingFor_;
    lateReady_ = ready_;
    release();
}

void FocusReports::release()
{
    limit_.stop();
    waitingFor_ = nullptr;
    if (auto ready = std::exchange(ready_, nullptr))
        ready();
}

DesktopInputMethods& desktopInputMethods()
{
    static DesktopInputMethods methods;
    return methods;
}
