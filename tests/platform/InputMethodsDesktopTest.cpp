// The desktop's input methods: what is offered with and without an input-method framework on
// the bus, that a handle keeps naming its method when the framework's list changes, that a
// framework that answers wrongly is treated as absent, and that no question ever starts the
// framework. The framework is a stand-in Fcitx5 on a private bus started for the test
// (skipped where dbus-daemon is missing).
#include "FakeFcitxBus.h"
#include "platform/InputMethodsDesktop.h"
#include "TestSupport.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QMutexLocker>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using fakefcitx::GroupItem;

class PrivateBus : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString skip, failure;
        if (!bus.start(&skip, &failure)) {
            if (!skip.isEmpty())
                GTEST_SKIP() << skip.toStdString();
            FAIL() << failure.toStdString();
        }
    }

    QDBusConnection client() { return bus.connect(QStringLiteral("client")); }

    // Puts the framework on the bus.
    void startFramework() { ASSERT_TRUE(bus.startFramework()); }

    void setGroup(const QList<GroupItem>& g)
    {
        QMutexLocker lock(&fake.mutex);
        fake.group = g;
    }

    fakefcitx::PrivateSessionBus bus;
    fakefcitx::FakeFcitx& fake = bus.fake;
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

TEST_F(PrivateBus, NoQuestionStartsTheFramework)
{
    // The bus knows how to start the framework, and the framework does not run.
    ASSERT_TRUE(bus.frameworkActivatable());
    DesktopInputMethods methods(client(), currentLayout);
    const QList<InputMethodEntry> l = methods.list();
    ASSERT_EQ(l.size(), 1);
    EXPECT_TRUE(l[0].plainLayout);
    EXPECT_EQ(l[0].name, currentLayout());
    EXPECT_TRUE(methods.activate(l[0].handle));
    EXPECT_FALSE(bus.frameworkWasStarted());
    EXPECT_FALSE(bus.frameworkOnBus());

    // A call that lets the bus start the framework is seen: the mark is left.
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.fcitx.Fcitx5"), QStringLiteral("/controller"),
                                                       QStringLiteral("org.fcitx.Fcitx.Controller1"),
                                                       QStringLiteral("CurrentInputMethodGroup"));
    client().asyncCall(call);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bus.frameworkWasStarted(); }, testsupport::LongWaitMs));
}

TEST_F(PrivateBus, AFrameworkThatStoppedIsNeitherAskedNorStarted)
{
    fake.available = {{"pinyin", "拼音", "", "", "拼", "zh_CN", true}};
    setGroup({{"keyboard-us", ""}, {"pinyin", ""}});
    ASSERT_NO_FATAL_FAILURE(startFramework());
    DesktopInputMethods methods(client(), currentLayout);
    const QList<InputMethodEntry> before = methods.list();
    ASSERT_EQ(before.size(), 2);
    const InputMethodEntry* pinyin = byName(before, "拼音");
    ASSERT_NE(pinyin, nullptr);

    bus.stopFramework();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bus.frameworkOnBus(); }, testsupport::LongWaitMs));
    // The handle remembered by a menu item built while it ran switches nothing now.
    EXPECT_FALSE(methods.activate(pinyin->handle));
    // The next list offers the current layout alone.
    const QList<InputMethodEntry> after = methods.list();
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(after[0].name, currentLayout());
    EXPECT_TRUE(after[0].plainLayout);
    EXPECT_FALSE(bus.frameworkWasStarted());
    QMutexLocker lock(&fake.mutex);
    EXPECT_TRUE(fake.activated.isEmpty());
}
