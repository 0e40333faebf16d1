// The start window's test fixture: a program folder of its own with the product file and a
// small data folder, the platform's answers faked, the home page counted.
#pragma once
#include "core/ErrorGuard.h"
#include "core/FrmStart.h"
#include "core/HomePageLink.h"
#include "core/LocalClock.h"
#include "core/ProgramEnd.h"
#include "core/SessionState.h"
#include "core/WindowInstance.h"
#include "formats/Cp936.h"
#include "formats/DigitPacked.h"
#include "formats/UserRecords.h"
#include "formats/FileSet.h"
#include "platform/Registry.h"
#include "platform/SingleInstance.h"
#include "TestSupport.h"
#include <QCoreApplication>
#include <QDirIterator>
#include <QImage>
#include <QLabel>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <QDir>
#include <functional>
#include <map>
#include <memory>
#include <sys/stat.h>

using testsupport::TempFolder;

namespace {

// Records each write as a string under "keyPath|valueName" and always returns 0. The tests use an
// empty map as proof that start-up wrote nothing to the registry.
class FakeRegistry : public Registry {
public:
    int writeValue(const QString& keyPath, const QString& valueName, const QVariant& data) override
    {
        values[keyPath + "|" + valueName] = data.toString();
        return 0;
    }
    std::map<QString, QString> values;
};

// Counts home-page shows, and can end the program from inside show(). This lets a test check that
// the hand-over stops once the program ends.
class CountingHomePage : public HomePageLink {
public:
    void show() override
    {
        ++shows;
        if (endsProgram)
            endProgram();
    }
    int shows = 0;
    bool endsProgram = false;
};

// One report caught by the fixture's hook. The description is dropped.
struct Report {
    QString key;
    int number;
};

// Every file below a folder with its bytes.
inline std::map<QString, QByteArray> snapshot(const QString& folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        QFile f(p);
        files[p] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?");
    }
    return files;
}

class FrmStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSessionState();
        // Reports are collected instead of sent, so tests can check their keys and numbers.
        errors::setReportHook([this](const QString& key, int number, const QString&) { reports.push_back({key, number}); });
        // Ending only increments the counter, so the test process keeps running and can check
        // ends.
        setEndProgramHandler([this] { ++ends; });
        setHomePageLink(&home);
        setLocalClock([] { return QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)); });

        // ver.txt holds four digit-packed lines: the module name, the product title, the data
        // folder and "12".
        program.writeLines(QStringLiteral("ver.txt"),
                           digitpacked::packLines({QStringLiteral("网页制作"), QStringLiteral("网页制作考试练习系统"),
                                                   QStringLiteral("wydata"), QStringLiteral("12")}));
        program.writeLines(QStringLiteral("wydata/288892.mxy"), {QStringLiteral("0")});
        program.writeLines(QStringLiteral("wydata/288891.mxy"), {QStringLiteral("0102"), QStringLiteral("0504")});
        // 41 empty lines; the candidate's name goes on the ninth (index 8), and the splash test
        // reads it back as candidateName.
        QStringList info(41);
        info[8] = QStringLiteral("考生甲");
        program.writeLines(QStringLiteral("wydata/288901.mxy"), digitpacked::packLines(info));
        // The folder where the hand-over names the log file.
        program.mkdir(QStringLiteral("ksdata"));

        // Every platform answer is faked: no other copy runs, messages are collected instead of
        // shown, and the program folder is the temporary one.
        platform.anotherCopyRunning = [] { return false; };
        platform.showInfo = [this](const QString& title, const QString& text) { messages.push_back({title, text}); };
        platform.osVersion = [] { return QStringLiteral("6.1"); };
        platform.registry = &registry;
        platform.programFolder = program.path();
        platform.exeName = QStringLiteral("trainer");
    }

    void TearDown() override
    {
        // Deferred deletes are flushed so the window is destroyed before the next test starts, and
        // only then are the platform and hooks cleared.
        WindowInstance<FrmStart>::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FrmStart::setPlatform({});
        setHomePageLink(nullptr);
        setEndProgramHandler({});
        setLocalClock({});
        errors::setReportHook({});
    }

    // Writes a picture in the data folder (a PNG under the bank's own name).
    void writePicture(const QString& name, QSize size, QColor colour)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(program.file(QStringLiteral("wydata/") + name), "PNG"));
    }

    FrmStart* startWindow()
    {
        // The platform is set before the window is made and started.
        FrmStart::setPlatform(platform);
        FrmStart* w = WindowInstance<FrmStart>::get();
        w->start();
        return w;
    }

    // Plants files in a folder as a kill would leave them, starts, and checks that the start
    // removed the stale ones and kept the others.
    void startOver(const TempFolder& where, const QStringList& stale, const QStringList& kept)
    {
        // Both stale and kept files get the same "half" bytes. Only their names decide which ones
        // start-up removes.
        for (const QString& name : stale + kept)
            where.writeBytes(name, "half");
        startWindow();
        for (const QString& name : stale)
            EXPECT_FALSE(QFile::exists(where.file(name))) << name.toStdString();
        for (const QString& name : kept)
            EXPECT_TRUE(QFile::exists(where.file(name))) << name.toStdString();
    }

    int reportsUnder(const QString& key) const
    {
        // Each comparison adds 0 or 1.
        int n = 0;
        for (const Report& r : reports)
            n += r.key == key;
        return n;
    }

    TempFolder program;
    FakeRegistry registry;
    CountingHomePage home;
    FrmStart::Platform platform;
    std::vector<Report> reports;
    std::vector<std::pair<QString, QString>> messages;
    int ends = 0;
};

} // namespace
