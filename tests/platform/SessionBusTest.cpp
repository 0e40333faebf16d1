// Without a session bus in the environment (no address, no $XDG_RUNTIME_DIR/bus) the program
// starts none: the D-Bus library would otherwise autolaunch dbus-launch and a dbus-daemon that
// outlive the program. The input methods then offer the keyboard layout alone. The program is
// run as a child (this test program again), traced for the programs it executes where strace
// is installed.
#include "platform/InputMethodsDesktop.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>

namespace {

const char* kChildTest = "NoSessionBus.DISABLED_ChildListsTheInputMethods";

} // namespace

// Run only as the child of the test below.
TEST(NoSessionBus, DISABLED_ChildListsTheInputMethods)
{
    DesktopInputMethods methods;
    for (const InputMethodEntry& e : methods.list())
        std::cout << "entry " << e.plainLayout << ' ' << e.name.toStdString() << std::endl;
}

TEST(NoSessionBus, NoBusIsStartedAndTheLayoutIsOfferedAlone)
{
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    for (const char* address : {"(unset)", ""}) {
        QTemporaryDir home, runtime;
        ASSERT_TRUE(home.isValid() && runtime.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (QByteArray(address) == "(unset)")
            env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        else
            env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromLatin1(address));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("HOME"), home.path());
        // The library autolaunches only where a display is named; nothing needs to run there.
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":429"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The leak checker cannot work in a traced process.
        env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        const QString trace = runtime.filePath(QStringLiteral("exec.log"));
        QStringList args{QStringLiteral("--gtest_filter=") + QLatin1String(kChildTest),
                         QStringLiteral("--gtest_also_run_disabled_tests")};
        QProcess child;
        child.setProcessEnvironment(env);
        if (strace.isEmpty()) {
            child.start(QCoreApplication::applicationFilePath(), args);
        } else {
            args.prepend(QCoreApplication::applicationFilePath());
            args = QStringList{QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-e"), QStringLiteral("trace=execve"),
                               QStringLiteral("-o"), trace} + args;
            child.start(strace, args);
        }
        ASSERT_TRUE(child.waitForFinished(testsupport::LongWaitMs)) << address;
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        EXPECT_EQ(child.exitCode(), 0) << address << out.toStdString();
        const QStringList entries = out.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^entry ")));
        ASSERT_EQ(entries.size(), 1) << address << out.toStdString();
        EXPECT_TRUE(entries[0].startsWith(QStringLiteral("entry 1 "))) << "a plain layout";
        EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral(".dbus")))) << address;
        if (!strace.isEmpty()) {
            QFile log(trace);
            ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << address;
            const QByteArray executed = log.readAll();
            EXPECT_FALSE(executed.contains("dbus-launch")) << address << executed.toStdString();
            EXPECT_FALSE(executed.contains("dbus-daemon")) << address << executed.toStdString();
        }
    }
}
