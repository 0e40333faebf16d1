// The question-bank update against a server on 127.0.0.1: the check, the question, the
// downloads of out-of-date files, the self-update hand-off, the version recorded only when
// every file is in place, hostile answers, and the end.

#include "update/BankUpdate.h"

#include "core/Endpoints.h"
#include "core/ErrorGuard.h"
#include "core/ProgramEnd.h"
#include "core/SessionState.h"
#include "formats/Cp936.h"
#include "formats/TextFile.h"

#include "LocalHttpServer.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

using testsupport::HttpAnswer;
using testsupport::LocalHttpServer;
using testsupport::TempFolder;
using Outcome = bankupdate::Outcome;

namespace {

const QByteArray kOldVersion = "201201010000\r\n";
const QByteArray kManifestPath = "/up/dorvn/wy/wydata/288895.txt";

QByteArray crlf(const QStringList& lines)
{
    return textfile::encodeLines(lines);
}

class BankUpdateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSessionState();
        bankupdate::resetServices();
        for (const char* f : {"app/wydata", "app/ksdata", "app/examdata"})
            folder.mkdir(QString::fromLatin1(f));
        program = folder.file(QStringLiteral("app"));
        SessionState& s = sessionState();
        s.programFolder = program;
        s.dataPath = program + QStringLiteral("/wydata/");
        s.moduleName = QStringLiteral("wy");
        s.bankVersion = QStringLiteral("201201010000");
        folder.writeLines(QStringLiteral("app/wydata/288895.mxy"), {QStringLiteral("201201010000")});

        endpoints::setUpdateServer(server.baseUrl());
        errors::setReportHook([this](const QString& key, int number, const QString&) {
            reports.append(key + QLatin1Char(':') + QString::number(number));
        });
        setEndProgramHandler([this] { ++ended; });
        bankupdate::Services& sv = bankupdate::services();
        sv.askYesNo = [this](const QString& prompt, const QString& title) {
            questions.append(title + QLatin1Char('|') + prompt);
            return answerYes;
        };
        sv.tell = [this](const QString& text, const QString& title) {
            messages.append(text);
            titles.append(title);
        };
        sv.startProgram = [this](const QString& p, const QString&) {
            started.append(p);
            return true;
        };
        sv.executableName = QStringLiteral("prog");
    }
    void TearDown() override
    {
        bankupdate::resetServices();
        endpoints::setUpdateServer({});
        errors::setReportHook({});
        setEndProgramHandler({});
    }

    void serveManifest(const QStringList& lines)
    {
        server.serve("/up/dorvn/wy/wydata/288895.txt", HttpAnswer::ok(crlf(lines)));
    }
    bankupdate::Outcome run()
    {
        bankupdate::WindowHooks hooks;
        hooks.hideWindow = [this] { ++hidden; };
        hooks.newerFound = [this](const QString& v) { found = v; };
        hooks.progress = [this](const bankupdate::Progress& p) {
            progress.append(p);
            if (cancelAt && cancelAt(p))
                cancelNow = true;
        };
        hooks.cancelled = [this] { return cancelNow; };
        return bankupdate::TKUP(hooks);
    }
    // The files of a folder that are not name (temporaries left behind would show here).
    QStringList filesIn(const char* sub) const
    {
        return QDir(folder.file(QString::fromUtf8(sub))).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    QByteArray installedVersion() const { return bytes("app/wydata/288895.mxy"); }
    QByteArray bytes(const char* name) const { return folder.readBytes(QString::fromUtf8(name)); }
    bool exists(const char* name) const { return QFile::exists(folder.file(QString::fromUtf8(name))); }
    int requestsFor(const QByteArray& path) const
    {
        int n = 0;
        for (const auto& r : server.requests())
            n += r.path == path;
        return n;
    }
    void setStamp(const char* name, const QDateTime& when)
    {
        QFile f(folder.file(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    }

    TempFolder folder;
    LocalHttpServer server;
    QString program;
    bool answerYes = true;
    int hidden = 0;
    QString found;
    QList<bankupdate::Progress> progress;
    std::function<bool(const bankupdate::Progress&)> cancelAt;
    bool cancelNow = false;
    int ended = 0;
    QStringList questions, messages, titles, started, reports;
};

} // namespace

TEST_F(BankUpdateTest, WithoutANewerManifestNothingIsAskedOrWritten)
{
    struct Case {
        const char* name;
        HttpAnswer answer;
        Outcome outcome;
    };
    const Case cases[] = {
        {"no manifest (404)", HttpAnswer::withStatus(404, "not found"), Outcome::CheckFailed},
        {"error page", HttpAnswer::withStatus(500, "<html>error</html>"), Outcome::CheckFailed},
        // An error page is no answer, even when it reads like a newer stamp.
        {"error page beginning with a stamp", HttpAnswer::withStatus(500, "2099 internal error"), Outcome::CheckFailed},
        {"unavailable with a stamp", HttpAnswer::withStatus(503, "209912312359\r\n"), Outcome::CheckFailed},
        {"no stamp", HttpAnswer::ok("<html>portal</html>"), Outcome::CheckFailed},
        {"cut off", HttpAnswer::cutOff("209912312359\r\nD209912312359a.mxy\r\n", 14), Outcome::CheckFailed},
        {"slow server", HttpAnswer::never(), Outcome::CheckFailed},
        {"same version", HttpAnswer::ok("201201010000\r\n"), Outcome::UpToDate},
        {"older version", HttpAnswer::ok("201112312359\r\n"), Outcome::UpToDate},
    };
    for (const Case& c : cases) {
        server.serve(kManifestPath, c.answer);
        EXPECT_EQ(run(), c.outcome) << c.name;
        EXPECT_EQ(hidden, 0) << c.name;
        EXPECT_TRUE(questions.isEmpty()) << c.name;
        EXPECT_FALSE(exists("app/ksdata/288895.mxy")) << c.name;
        EXPECT_EQ(installedVersion(), kOldVersion) << c.name;
        EXPECT_EQ(ended, 0) << c.name;
        EXPECT_TRUE(reports.isEmpty()) << c.name;
    }
    // No network at all.
    endpoints::setUpdateServer(LocalHttpServer::refusedUrl());
    EXPECT_EQ(run(), Outcome::CheckFailed);
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_FALSE(exists("app/ksdata/288895.mxy"));
}

TEST_F(BankUpdateTest, DecliningLeavesOnlyTheKsdataCopy)
{
    serveManifest({QStringLiteral("201206010000"), QStringLiteral("D201206010000l20001.mxy")});
    answerYes = false;
    EXPECT_EQ(run(), Outcome::Declined);
    EXPECT_EQ(found, QStringLiteral("201206010000"));
    EXPECT_EQ(hidden, 1);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0], QStringLiteral("升级软件|题库有新文件，是否要进行升级？"));
    EXPECT_EQ(bytes("app/ksdata/288895.mxy"), crlf({QStringLiteral("201206010000"), QStringLiteral("D201206010000l20001.mxy")}));
    EXPECT_EQ(installedVersion(), kOldVersion);
    EXPECT_FALSE(exists("app/wydata/l20001.mxy"));
    EXPECT_EQ(ended, 0);
}

TEST_F(BankUpdateTest, EmptyBankVersionCountsAnyStampAsNewer)
{
    sessionState().bankVersion.clear();
    serveManifest({QStringLiteral("20")});
    answerYes = false;
    run();
    EXPECT_EQ(questions.size(), 1);
}

TEST_F(BankUpdateTest, EveryFileInPlaceRecordsTheVersionAndEnds)
{
    const QStringList manifest{
        QStringLiteral("201206010000"),
        QStringLiteral("D201206010000l20001.mxy"),   // local older: downloaded
        QStringLiteral("D201201010000l20002.mxy"),   // local later: current
        QStringLiteral("D201206010000l20003.mxy"),   // missing locally: downloaded
        QStringLiteral("K201206010000noteA1"),       // ksdata, stored as noteA1.mxy
    };
    serveManifest(manifest);
    server.serve("/up/dorvn/wy/wydata/l20001.rar", HttpAnswer::ok("new1"));
    server.serve("/up/dorvn/wy/wydata/l20002.rar", HttpAnswer::ok("new2"));
    server.serve("/up/dorvn/wy/wydata/l20003.rar", HttpAnswer::ok("new3"));
    server.serve("/up/dorvn/wy/ksdata/noteA1.rar", HttpAnswer::ok("note"));
    folder.writeBytes(QStringLiteral("app/wydata/l20001.mxy"), "old1");
    folder.writeBytes(QStringLiteral("app/wydata/l20002.mxy"), "old2");
    setStamp("app/wydata/l20001.mxy", QDateTime(QDate(2012, 5, 31), QTime(23, 59)));
    setStamp("app/wydata/l20002.mxy", QDateTime(QDate(2012, 1, 1), QTime(0, 0)));

    EXPECT_EQ(run(), Outcome::Ended);

    EXPECT_EQ(bytes("app/wydata/l20001.mxy"), QByteArray("new1"));
    EXPECT_EQ(bytes("app/wydata/l20002.mxy"), QByteArray("old2"));
    EXPECT_EQ(requestsFor("/up/dorvn/wy/wydata/l20002.rar"), 0);
    EXPECT_EQ(bytes("app/wydata/l20003.mxy"), QByteArray("new3"));
    EXPECT_EQ(bytes("app/ksdata/noteA1.mxy"), QByteArray("note"));
    EXPECT_EQ(installedVersion(), crlf(manifest));
    EXPECT_EQ(messages, QStringList{QStringLiteral("已更新3/3文件。请重新打开软件！")});
    EXPECT_TRUE(started.isEmpty());
    EXPECT_FALSE(exists("app/uprun.dll"));
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(reports.isEmpty()) << reports.join(QLatin1Char(' ')).toStdString();
}

TEST_F(BankUpdateTest, SomeFailedDownloadsKeepTheVersionAndTheOldFiles)
{
    const QStringList manifest{
        QStringLiteral("201206010000"),
        QStringLiteral("D201206010000l20001.mxy"),   // arrives
        QStringLiteral("E201206010000gone.mxy"),     // 404
        QStringLiteral("D201206010000cut.mxy"),      // cut off
        QStringLiteral("M201206010000prog.exe"),     // the executable arrives: handed over
    };
    serveManifest(manifest);
    server.serve("/up/dorvn/wy/wydata/l20001.rar", HttpAnswer::ok("new1"));
    server.serve("/up/dorvn/wy/wydata/cut.rar", HttpAnswer::cutOff(QByteArray(5000, 'x'), 100));
    server.serve("/up/dorvn/wy/prog.rar", HttpAnswer::ok("new program"));
    folder.writeBytes(QStringLiteral("app/wydata/cut.mxy"), "oldcut");
    folder.writeBytes(QStringLiteral("app/prog.exe"), "old program");
    folder.writeBytes(QStringLiteral("app/vqitpk.rar"), "self-update");
    setStamp("app/wydata/cut.mxy", QDateTime(QDate(2011, 1, 1), QTime(0, 0)));
    setStamp("app/prog.exe", QDateTime(QDate(2011, 1, 1), QTime(0, 0)));

    EXPECT_EQ(run(), Outcome::Ended);

    EXPECT_EQ(bytes("app/wydata/l20001.mxy"), QByteArray("new1"));
    EXPECT_FALSE(exists("app/examdata/gone.mxy"));
    EXPECT_EQ(bytes("app/wydata/cut.mxy"), QByteArray("oldcut"));
    EXPECT_EQ(bytes("app/prog.exe"), QByteArray("old program"));
    EXPECT_EQ(bytes("app/prog.exe_bak"), QByteArray("new program"));
    EXPECT_EQ(bytes("app/uprun.dll"), cp936::encode(program + QStringLiteral("/prog.exe_bak\r\n")));
    EXPECT_EQ(started, QStringList{program + QStringLiteral("/vqitpk.rar")});
    EXPECT_EQ(installedVersion(), kOldVersion);
    EXPECT_EQ(messages, QStringList{QStringLiteral("已更新2/4文件，2个文件未能更新，下次检查时将再次提供升级。请重新打开软件！")});
    EXPECT_EQ(ended, 1);
}

TEST_F(BankUpdateTest, AFileThatFailedIsOfferedAgainAndInstalledOnceServed)
{
    const QStringList manifest{QStringLiteral("201206010000"), QStringLiteral("D201206010000l20001.mxy")};
    serveManifest(manifest);
    server.serve("/up/dorvn/wy/wydata/l20001.rar", HttpAnswer::withStatus(503, "busy"));
    folder.writeBytes(QStringLiteral("app/wydata/l20001.mxy"), "old1");
    setStamp("app/wydata/l20001.mxy", QDateTime(QDate(2011, 1, 1), QTime(0, 0)));

    EXPECT_EQ(run(), Outcome::Ended);
    EXPECT_EQ(installedVersion(), kOldVersion);
    EXPECT_EQ(bytes("app/wydata/l20001.mxy"), QByteArray("old1"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("已更新0/1文件"))) << messages[0].toStdString();

    // The next start reads the old version again; the file is now served.
    server.serve("/up/dorvn/wy/wydata/l20001.rar", HttpAnswer::ok("new1"));
    EXPECT_EQ(run(), Outcome::Ended);
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(bytes("app/wydata/l20001.mxy"), QByteArray("new1"));
    EXPECT_EQ(installedVersion(), crlf(manifest));
    EXPECT_EQ(messages.last(), QStringLiteral("已更新1/1文件。请重新打开软件！"));

    // Installed: the check after that offers nothing.
    sessionState().bankVersion = QStringLiteral("201206010000");
    EXPECT_EQ(run(), Outcome::UpToDate);
    EXPECT_EQ(questions.size(), 2);
}

TEST_F(BankUpdateTest, OnlyAProgramFileJustDownloadedWholeIsHandedOver)
{
    struct Case {
        const char* name;
        QDate executableDate; // the executable's last change
        HttpAnswer answer;
        const char* message;
    };
    const Case cases[] = {
        {"current", QDate(2013, 1, 1), HttpAnswer::ok("new program"), "已更新0/0文件。请重新打开软件！"},
        {"not found", QDate(2011, 1, 1), HttpAnswer::withStatus(404, "not found"), "已更新0/1文件，1个文件未能更新，下次检查时将再次提供升级。请重新打开软件！"},
        {"cut off", QDate(2011, 1, 1), HttpAnswer::cutOff("new program", 3), "已更新0/1文件，1个文件未能更新，下次检查时将再次提供升级。请重新打开软件！"},
    };
    for (const Case& c : cases) {
        messages.clear();
        serveManifest({QStringLiteral("201206010000"), QStringLiteral("M201206010000prog.exe")});
        server.serve("/up/dorvn/wy/prog.rar", c.answer);
        folder.writeBytes(QStringLiteral("app/prog.exe"), "program");
        folder.writeBytes(QStringLiteral("app/prog.exe_bak"), "stale copy of an earlier update");
        folder.writeBytes(QStringLiteral("app/vqitpk.rar"), "self-update");
        setStamp("app/prog.exe", QDateTime(c.executableDate, QTime(0, 0)));
        EXPECT_EQ(run(), Outcome::Ended) << c.name;
        EXPECT_FALSE(exists("app/uprun.dll")) << c.name;
        EXPECT_TRUE(started.isEmpty()) << c.name;
        EXPECT_EQ(bytes("app/prog.exe_bak"), QByteArray("stale copy of an earlier update")) << c.name;
        EXPECT_EQ(messages, QStringList{QString::fromUtf8(c.message)}) << c.name;
    }
    EXPECT_TRUE(reports.isEmpty()) << reports.join(QLatin1Char(' ')).toStdString();
}

TEST_F(BankUpdateTest, AMissingSelfUpdateProgramIsReportedAndTheProgramStillEnds)
{
    serveManifest({QStringLiteral("201206010000"), QStringLiteral("M201206010000prog.exe")});
    server.serve("/up/dorvn/wy/prog.rar", HttpAnswer::ok("new program"));
    EXPECT_EQ(run(), Outcome::Ended);
    EXPECT_EQ(bytes("app/prog.exe_bak"), QByteArray("new program"));
    EXPECT_EQ(bytes("app/uprun.dll"), cp936::encode(program + QStringLiteral("/prog.exe_bak\r\n")));
    EXPECT_EQ(reports, QStringList{QStringLiteral("tkup:53")});
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(ended, 1);
}

TEST_F(BankUpdateTest, WhenTheFreshManifestCannotBeDownloadedNothingChanges)
{
    // The first reading names a newer bank; the second does not deliver it. A copy left in
    // ksdata by an earlier update is not worked through.
    struct Case {
        const char* name;
        HttpAnswer second;
        bool earlierCopy;
    };
    const Case cases[] = {
        {"404, earlier copy", HttpAnswer::withStatus(404, ""), true},
        {"404, no copy", HttpAnswer::withStatus(404, ""), false},
        {"cut off, earlier copy", HttpAnswer::cutOff("201206010000\r\nD201206010000a.mxy\r\n", 20), true},
        {"not a manifest", HttpAnswer::ok("<html>portal</html>"), false},
        {"no longer newer", HttpAnswer::ok("201201010000\r\n"), false},
    };
    const QByteArray earlier = crlf({QStringLiteral("201203010000"), QStringLiteral("D201203010000a.mxy")});
    for (const Case& c : cases) {
        int manifestGets = 0;
        server.setHandler([&](const testsupport::HttpRequestRecord& r) {
            if (r.path == kManifestPath)
                return ++manifestGets == 1 ? HttpAnswer::ok("201206010000\r\n") : c.second;
            return HttpAnswer::ok("file");
        });
        QFile::remove(folder.file(QStringLiteral("app/ksdata/288895.mxy")));
        if (c.earlierCopy)
            folder.writeBytes(QStringLiteral("app/ksdata/288895.mxy"), earlier);
        EXPECT_EQ(run(), Outcome::CheckFailed) << c.name;
        EXPECT_EQ(manifestGets, 2) << c.name;
        EXPECT_TRUE(questions.isEmpty()) << c.name;
        EXPECT_EQ(installedVersion(), kOldVersion) << c.name;
        EXPECT_FALSE(exists("app/wydata/a.mxy")) << c.name;
        EXPECT_TRUE(messages.isEmpty()) << c.name;
        EXPECT_EQ(ended, 0) << c.name;
    }
}

TEST_F(BankUpdateTest, AFileListedTwiceIsFetchedAndCountedOnce)
{
    const QStringList manifest{
        QStringLiteral("201206010000"),
        QStringLiteral("D201206010000l20001.mxy"),
        QStringLiteral("D201206010000l20001.mxy"),
    };
    serveManifest(manifest);
    server.serve("/up/dorvn/wy/wydata/l20001.rar", HttpAnswer::ok("new1"));
    EXPECT_EQ(run(), Outcome::Ended);
    EXPECT_EQ(requestsFor("/up/dorvn/wy/wydata/l20001.rar"), 1);
    EXPECT_EQ(messages, QStringList{QStringLiteral("已更新1/1文件。请重新打开软件！")});
    EXPECT_EQ(installedVersion(), crlf(manifest));
}

TEST_F(BankUpdateTest, ARefusedNameIsReportedAndCountedAsFailed)
{
    const QStringList manifest{
        QStringLiteral("201206010000"),
        QStringLiteral("D201206010000../../outside.mxy"),
        QStringLiteral("M201206010000prog.exe") + QChar(0) + QStringLiteral("x"),
        QStringLiteral("D201206010000l20001.mxy"),
    };
    serveManifest(manifest);
    server.serve("/up/dorvn/wy/wydata/l20001.rar", HttpAnswer::ok("new1"));
    server.serve("/up/dorvn/wy/prog.rar", HttpAnswer::ok("new program"));
    EXPECT_EQ(run(), Outcome::Ended);
    EXPECT_EQ(reports, (QStringList{QStringLiteral("tkup:52"), QStringLiteral("tkup:52")}));
    EXPECT_EQ(messages, QStringList{QStringLiteral("已更新1/3文件，2个文件未能更新，下次检查时将再次提供升级。请重新打开软件！")});
    EXPECT_EQ(installedVersion(), kOldVersion);
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("outside.mxy"))));
    EXPECT_FALSE(exists("app/prog.exe_bak"));
    EXPECT_FALSE(exists("app/prog.exe"));
    EXPECT_TRUE(started.isEmpty());
}

TEST_F(BankUpdateTest, AHostileServerCannotHoldTheUpdateOrReplaceAFile)
{
    // A bank file answered by a trickle, an endless body, a truncated body, an announced size
    // over the limit: each is given up within its limits and the old file kept byte for byte.
    bankupdate::services().bankFile = {1024 * 1024, 1500, 30000};
    HttpAnswer huge = HttpAnswer::trickle("x", 1000);
    huge.announcedLength = qint64(1) << 40;
    struct Case {
        const char* name;
        HttpAnswer answer;
    };
    const Case cases[] = {
        {"one byte a second", HttpAnswer::trickle(QByteArray(100, 'x'), 1000)},
        {"endless", HttpAnswer::endless()},
        {"truncated", HttpAnswer::announcing(9000, QByteArray(3000, 'x'))},
        {"announced over the limit", huge},
    };
    const QByteArray old = QByteArray("old picture\r\n\0bytes", 20);
    for (const Case& c : cases) {
        messages.clear();
        serveManifest({QStringLiteral("201206010000"), QStringLiteral("D201206010000l20001.mxy")});
        server.serve("/up/dorvn/wy/wydata/l20001.rar", c.answer);
        folder.writeBytes(QStringLiteral("app/wydata/l20001.mxy"), old);
        setStamp("app/wydata/l20001.mxy", QDateTime(QDate(2011, 1, 1), QTime(0, 0)));
        QElapsedTimer clock;
        clock.start();
        const testsupport::EventLoopDelay delay;
        EXPECT_EQ(run(), Outcome::Ended) << c.name;
        EXPECT_LT(clock.elapsed(), 1500 + 3000 + delay.ms()) << c.name;
        EXPECT_EQ(bytes("app/wydata/l20001.mxy"), old) << c.name;
        EXPECT_EQ(installedVersion(), kOldVersion) << c.name;
        ASSERT_EQ(messages.size(), 1) << c.name;
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("已更新0/1文件"))) << c.name;
    }
    EXPECT_LT(server.bodyBytesSent(), qint64(64) * 1024 * 1024);
}

TEST_F(BankUpdateTest, AClosedWindowAbandonsTheCheckBeforeAnythingIsWritten)
{
    serveManifest({QStringLiteral("201206010000")});
    bankupdate::WindowHooks hooks;
    hooks.hideWindow = [this] { ++hidden; };
    hooks.abandoned = [] { return true; };
    EXPECT_EQ(bankupdate::TKUP(hooks), Outcome::Abandoned);
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_FALSE(exists("app/ksdata/288895.mxy"));
}

namespace {

// Two listed bank files, both out of date locally, with old contents to keep.
const QStringList kTwoFiles{QStringLiteral("201206010000"), QStringLiteral("D201206010000l20001.mxy"),
                            QStringLiteral("D201206010000l20002.mxy")};
const QByteArray kOld1("old one\r\n\0\x01", 11);
const QByteArray kOld2("old two");
const QString kNoneOfTwo = QStringLiteral("已更新0/2文件，2个文件未能更新，下次检查时将再次提供升级。请重新打开软件！");

class BankUpdateDownloadTest : public BankUpdateTest {
protected:
    void writeOldFiles()
    {
        folder.writeBytes(QStringLiteral("app/wydata/l20001.mxy"), kOld1);
        folder.writeBytes(QStringLiteral("app/wydata/l20002.mxy"), kOld2);
        setStamp("app/wydata/l20001.mxy", QDateTime(QDate(2011, 1, 1), QTime(0, 0)));
        setStamp("app/wydata/l20002.mxy", QDateTime(QDate(2011, 1, 1), QTime(0, 0)));
    }
    // Told that neither file arrived; nothing recorded, both old files byte for byte, no
    // temporary left.
    void expectNothingInstalled(const char* name)
    {
        EXPECT_EQ(messages, QStringList{kNoneOfTwo}) << name;
        EXPECT_EQ(installedVersion(), kOldVersion) << name;
        EXPECT_EQ(bytes("app/wydata/l20001.mxy"), kOld1) << name;
        EXPECT_EQ(bytes("app/wydata/l20002.mxy"), kOld2) << name;
        EXPECT_EQ(filesIn("app/wydata"), (QStringList{"288895.mxy", "l20001.mxy", "l20002.mxy"})) << name;
    }
};

} // namespace

TEST_F(BankUpdateDownloadTest, TricklingFilesAreGivenUpByTheirRateWhileTheProgressIsShown)
{
    // Windows of 500 ms that must bring 2000 bytes; no deadline of the file's own.
    bankupdate::services().bankFile = {1 << 20, 0, 30000, 500, 2000};
    serveManifest(kTwoFiles);
    for (const char* f : {"/up/dorvn/wy/wydata/l20001.rar", "/up/dorvn/wy/wydata/l20002.rar"})
        server.serve(f, HttpAnswer::trickle(QByteArray(1000, 'x'), 300));
    writeOldFiles();

    QElapsedTimer clock;
    clock.start();
    const testsupport::EventLoopDelay delay;
    EXPECT_EQ(run(), Outcome::Ended);
    // Two windows and a little: nowhere near what the trickle would take (5 minutes).
    EXPECT_LT(clock.elapsed(), 8000 + delay.ms());

    EXPECT_EQ(requestsFor("/up/dorvn/wy/wydata/l20001.rar"), 1);
    EXPECT_EQ(requestsFor("/up/dorvn/wy/wydata/l20002.rar"), 1);
    expectNothingInstalled("trickle");
    // Which file of how many, and the bytes of each as they came.
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.first().file, 1);
    EXPECT_EQ(progress.last().file, 2);
    for (const bankupdate::Progress& p : progress)
        EXPECT_EQ(p.files, 2);
    const auto trickled = [&](int file) {
        return std::any_of(progress.begin(), progress.end(),
                           [&](const bankupdate::Progress& p) { return p.file == file && p.received > 0 && p.total == 1000; });
    };
    EXPECT_TRUE(trickled(1));
    EXPECT_TRUE(trickled(2));
    EXPECT_EQ(ended, 1);
}

TEST_F(BankUpdateDownloadTest, TheDeadlineOrACancelGivesUpTheFilesNotYetInPlace)
{
    // No rate check: only the update's deadline or the cancel ends the first file; the second
    // is never asked for.
    bankupdate::services().bankFile = {1 << 20, 0, 30000, 0, 0};
    struct Case {
        const char* name;
        int deadlineMs;
        std::function<bool(const bankupdate::Progress&)> cancelAt;
    };
    const Case cases[] = {
        {"deadline", 1500, {}},
        {"cancel", 10 * 60 * 1000, [](const bankupdate::Progress& p) { return p.received > 0; }},
    };
    for (const Case& c : cases) {
        messages.clear();
        progress.clear();
        cancelNow = false;
        cancelAt = c.cancelAt;
        bankupdate::services().updateDeadlineMs = c.deadlineMs;
        const int before = requestsFor("/up/dorvn/wy/wydata/l20002.rar");
        serveManifest(kTwoFiles);
        server.serve("/up/dorvn/wy/wydata/l20001.rar", HttpAnswer::steady(QByteArray(100000, 'x'), 100, 100));
        server.serve("/up/dorvn/wy/wydata/l20002.rar", HttpAnswer::ok("new2"));
        writeOldFiles();

        QElapsedTimer clock;
        clock.start();
        const testsupport::EventLoopDelay delay;
        EXPECT_EQ(run(), Outcome::Ended) << c.name;
        EXPECT_LT(clock.elapsed(), 6000 + delay.ms()) << c.name;
        EXPECT_EQ(requestsFor("/up/dorvn/wy/wydata/l20002.rar"), before) << c.name;
        expectNothingInstalled(c.name);
    }
}

TEST_F(BankUpdateTest, ASlowButSteadyFileArrivesWhole)
{
    // The same 500 ms windows as the trickle above; about 50 KB/s for 3 s passes them all.
    bankupdate::services().bankFile = {1 << 20, 0, 30000, 500, 2000};
    const QStringList manifest{QStringLiteral("201206010000"), QStringLiteral("D201206010000l20001.mxy")};
    serveManifest(manifest);
    const QByteArray fresh = QByteArray("a large picture\r\n").repeated(9000);
    server.serve("/up/dorvn/wy/wydata/l20001.rar", HttpAnswer::steady(fresh, 5000, 100));
    EXPECT_EQ(run(), Outcome::Ended);
    EXPECT_EQ(bytes("app/wydata/l20001.mxy"), fresh);
    EXPECT_EQ(installedVersion(), crlf(manifest));
    EXPECT_EQ(messages, QStringList{QStringLiteral("已更新1/1文件。请重新打开软件！")});
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last().received, fresh.size());
    EXPECT_EQ(progress.last().total, fresh.size());
}

TEST_F(BankUpdateTest, FilesThatCannotBeStoredAreToldAsStorageNamingTheFolder)
{
    // Writes past a few bytes fail as on a full disk. The manifest's copy (about 60 bytes)
    // fails under a 10-byte limit; under 2000 bytes it is stored and the 5000-byte bank file
    // fails.
    const QByteArray earlierCopy = crlf({QStringLiteral("201203010000")});
    struct Case {
        const char* name;
        qint64 limit;
        Outcome outcome;
        QString message;
        QString title;
    };
    const QString tail = QStringLiteral("”。\n磁盘可能已满，或文件夹不能写入。原来的文件保持不变。");
    const Case cases[] = {
        {"manifest copy", 10, Outcome::NotStored,
         QStringLiteral("升级文件无法保存到文件夹“") + program + QStringLiteral("/ksdata") + tail, QStringLiteral("保存失败")},
        {"bank file", 2000, Outcome::Ended,
         QStringLiteral("已更新0/1文件，1个文件未能更新，下次检查时将再次提供升级。请重新打开软件！\n\n升级文件无法保存到文件夹“") +
             program + QStringLiteral("/wydata") + tail,
         QStringLiteral("——wy模块")},
    };
    for (const Case& c : cases) {
        messages.clear();
        titles.clear();
        questions.clear();
        serveManifest({QStringLiteral("201206010000"), QStringLiteral("D201206010000l20001.mxy")});
        server.serve("/up/dorvn/wy/wydata/l20001.rar", HttpAnswer::ok(QByteArray(5000, 'n')));
        folder.writeBytes(QStringLiteral("app/ksdata/288895.mxy"), earlierCopy);
        folder.writeBytes(QStringLiteral("app/wydata/l20001.mxy"), kOld1);
        setStamp("app/wydata/l20001.mxy", QDateTime(QDate(2011, 1, 1), QTime(0, 0)));
        Outcome outcome;
        {
            testsupport::FileSizeLimit full(c.limit);
            outcome = run();
        }
        EXPECT_EQ(outcome, c.outcome) << c.name;
        EXPECT_EQ(messages, QStringList{c.message}) << c.name;
        EXPECT_EQ(titles, QStringList{c.title}) << c.name;
        EXPECT_EQ(questions.size(), c.outcome == Outcome::Ended ? 1 : 0) << c.name;
        EXPECT_EQ(installedVersion(), kOldVersion) << c.name;
        EXPECT_EQ(bytes("app/wydata/l20001.mxy"), kOld1) << c.name;
        EXPECT_EQ(filesIn("app/wydata"), (QStringList{"288895.mxy", "l20001.mxy"})) << c.name;
        EXPECT_EQ(filesIn("app/ksdata"), QStringList{"288895.mxy"}) << c.name;
        if (c.outcome == Outcome::NotStored) {
            EXPECT_EQ(bytes("app/ksdata/288895.mxy"), earlierCopy) << c.name;
        }
    }
}
