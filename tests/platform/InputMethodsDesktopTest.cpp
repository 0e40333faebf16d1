// The desktop's input methods: what is offered with and without an input-method framework on
// the bus, that a handle keeps naming its method when the framework's list changes, and that
// a framework that answers wrongly is treated as absent. The framework is a stand-in Fcitx5
// controller on a private bus started for the test (skipped where dbus-daemon is missing).
#include "platform/InputMethodsDesktop.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVirtualObject>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

namespace {

struct GroupItem {
    QString name;
    QString layout;
};

struct MethodInfo {
    QString unique, name, nativeName, icon, label, language;
    bool configurable = false;
};

} // namespace

Q_DECLARE_METATYPE(GroupItem)
Q_DECLARE_METATYPE(MethodInfo)

namespace {

QDBusArgument& operator<<(QDBusArgument& a, const GroupItem& g)
{
    a.beginStructure();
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

// The framework's controller object: the current group, the known methods, and the
// activations it was asked for. Answers in its own thread, as a separate process would.
class FakeFcitx : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& m, const QDBusConnection& c) override
    {
        QMutexLocker lock(&mutex);
        QDBusMessage reply;
        if (m.member() == QLatin1String("CurrentInputMethodGroup")) {
            reply = m.createReply(QVariantList{QStringLiteral("默认")});
        } else if (m.member() == QLatin1String("InputMethodGroupInfo")) {
            if (brokenGroupInfo)
                reply = m.createReply(QVariantList{QStringLiteral("us"), 7});
            else
                reply = m.createReply(QVariantList{QStringLiteral("us"), QVariant::fromValue(group)});
        } else if (m.member() == QLatin1String("AvailableInputMethods")) {
            reply = m.createReply(QVariantList{QVariant::fromValue(available)});
        } else if (m.member() == QLatin1String("SetCurrentIM")) {
            activated << m.arguments().value(0).toString();
            reply = m.createReply();
        } else {
            reply = m.createErrorReply(QDBusError::UnknownMethod, m.member());
        }
        c.send(reply);
        return true;
    }

    QMutex mutex;
    QList<GroupItem> group;
    QList<MethodInfo> available;
    QStringList activated;
    bool brokenGroupInfo = false;
};

class PrivateBus : public ::testing::Test {
protected:
    void SetUp() override
    {
        qDBusRegisterMetaType<GroupItem>();
        qDBusRegisterMetaType<QList<GroupItem>>();
        qDBusRegisterMetaType<MethodInfo>();
        qDBusRegisterMetaType<QList<MethodInfo>>();

        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            GTEST_SKIP() << "dbus-daemon is not installed";
        busDaemon.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        ASSERT_TRUE(busDaemon.waitForStarted(5000));
        while (!busDaemon.canReadLine())
            ASSERT_TRUE(busDaemon.waitForReadyRead(5000));
        address = QString::fromLocal8Bit(busDaemon.readLine()).trimmed();
        ASSERT_FALSE(address.isEmpty());
    }

    void TearDown() override
    {
        if (serverThread.isRunning()) {
            serverThread.quit();
            serverThread.wait();
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("fcitx"));
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        if (busDaemon.state() != QProcess::NotRunning) {
            busDaemon.kill();
            busDaemon.waitForFinished(5000);
        }
    }

    QDBusConnection client() { return QDBusConnection::connectToBus(address, QStringLiteral("client")); }

    // Puts the framework on the bus.
    void startFramework()
    {
        serverThread.start();
        fake.moveToThread(&serverThread);
        QDBusConnection server = QDBusConnection::connectToBus(address, QStringLiteral("fcitx"));
        ASSERT_TRUE(server.isConnected());
        ASSERT_TRUE(server.registerVirtualObject(QStringLiteral("/controller"), &fake));
        ASSERT_TRUE(server.registerService(QStringLiteral("org.fcitx.Fcitx5")));
    }

    void setGroup(const QList<GroupItem>& g)
    {
        QMutexLocker lock(&fake.mutex);
        fake.group = g;
    }

    QProcess busDaemon;
    QString address;
    QThread serverThread;
    FakeFcitx fake;
};

QString currentLayout()
{
    return QStringLiteral("English (United States)");
}

const InputMethodEntry* byName(const QList<InputMethodEntry>& l, const QString& name)
{
    for (const InputMethodEntry& e : l)
        if (e.name == name)
            return &e;
    return nullptr;
}

} // namespace

TEST(DesktopInputMethodsAlone, WithoutABusTheCurrentLayoutIsOfferedAlone)
{
    DesktopInputMethods methods(QDBusConnection(QStringLiteral("never connected")), currentLayout);
    const QList<InputMethodEntry> l = methods.list();
    ASSERT_EQ(l.size(), 1);
    EXPECT_TRUE(l[0].plainLayout);
    EXPECT_EQ(l[0].name, currentLayout());
    EXPECT_NE(l[0].handle, 0);
    EXPECT_EQ(methods.list()[0].handle, l[0].handle) << "the same layout keeps its handle";
    EXPECT_TRUE(methods.activate(l[0].handle));
    EXPECT_EQ(methods.describe(l[0].handle), currentLayout());
    EXPECT_FALSE(methods.activate(l[0].handle + 1));
    EXPECT_FALSE(methods.activate(0));
    EXPECT_EQ(methods.describe(0), QString());
}

TEST_F(PrivateBus, ABusWithoutAFrameworkOffersTheCurrentLayout)
{
    DesktopInputMethods methods(client(), currentLayout);
    const QList<InputMethodEntry> l = methods.list();
    ASSERT_EQ(l.size(), 1);
    EXPECT_TRUE(l[0].plainLayout);
    EXPECT_TRUE(methods.activate(l[0].handle));
}

TEST_F(PrivateBus, TheFrameworksGroupIsOfferedAndEachHandleKeepsItsMethod)
{
    fake.available = {{"keyboard-us", "英语", "", "", "En", "en", false},
                      {"pinyin", "拼音", "", "", "拼", "zh_CN", true},
                      {"wbx", "五笔字型", "", "", "五", "zh_CN", true}};
    setGroup({{"keyboard-us", ""}, {"pinyin", ""}, {"wbx", ""}, {"shuangpin", ""}});
    ASSERT_NO_FATAL_FAILURE(startFramework());

    DesktopInputMethods methods(client(), currentLayout);
    const QList<InputMethodEntry> first = methods.list();
    ASSERT_EQ(first.size(), 4);
    EXPECT_EQ(first[0].name, "英语");
    EXPECT_TRUE(first[0].plainLayout);
    EXPECT_EQ(first[1].name, "拼音");
    EXPECT_FALSE(first[1].plainLayout);
    EXPECT_EQ(first[2].name, "五笔字型");
    EXPECT_EQ(first[3].name, "shuangpin") << "a method without a known name shows its own";
    EXPECT_EQ(methods.describe(first[1].handle), "拼音");

    ASSERT_TRUE(methods.activate(first[1].handle));

    // The group is reordered and pinyin leaves it: handles still name their methods.
    setGroup({{"wbx", ""}, {"keyboard-us", ""}});
    const QList<InputMethodEntry> second = methods.list();
    ASSERT_EQ(second.size(), 2);
    EXPECT_EQ(second[0].handle, first[2].handle);
    EXPECT_EQ(second[1].handle, first[0].handle);
    ASSERT_TRUE(methods.activate(first[2].handle));
    ASSERT_TRUE(methods.activate(first[1].handle));

    QMutexLocker lock(&fake.mutex);
    EXPECT_EQ(fake.activated, QStringList({"pinyin", "wbx", "pinyin"}));
}

TEST_F(PrivateBus, AFrameworkThatAnswersWronglyIsTreatedAsAbsent)
{
    fake.brokenGroupInfo = true;
    ASSERT_NO_FATAL_FAILURE(startFramework());
    DesktopInputMethods methods(client(), currentLayout);
    const QList<InputMethodEntry> l = methods.list();
    ASSERT_EQ(l.size(), 1);
    EXPECT_TRUE(l[0].plainLayout);
    EXPECT_EQ(l[0].name, currentLayout());
}

TEST_F(PrivateBus, AnEmptyGroupFallsBackToTheCurrentLayout)
{
    ASSERT_NO_FATAL_FAILURE(startFramework());
    DesktopInputMethods methods(client(), currentLayout);
    ASSERT_EQ(methods.list().size(), 1);
    EXPECT_EQ(byName(methods.list(), currentLayout())->plainLayout, true);
}
