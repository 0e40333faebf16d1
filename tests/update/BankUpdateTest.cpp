// The question-bank update against a server on 127.0.0.1: the check, the question, the
// downloads of out-of-date files, the self-update hand-off, the recorded version and the end.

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
#include <QFile>
#include <gtest/gtest.h>

using testsupport::HttpAnswer;
using testsupport::LocalHttpServer;
using testsupport::TempFolder;

namespace {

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
        sv.tell = [this](const QString& text, const QString&) { messages.append(text); };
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
    void run()
    {
        bankupdate::TKUP([this] { ++hidden; });
    }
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
    int ended = 0;
    QStringList questions, messages, started, reports;
};

} // namespace

TEST_F(BankUpdateTest, NothingHappensWithoutANewerManifest)
{
    struct Case {
        const char* name;
        std::function<void(LocalHttpServer&)> setUp;
    };
    const Case cases[] = {
        {"no manifest (404)", [](LocalHttpServer&) {}},
        {"error page", [](LocalHttpServer& s) { s.serve("/up/dorvn/wy/wydata/288895.txt", HttpAnswer::withStatus(500, "<html>error</html>")); }},
        {"same version", [](LocalHttpServer& s) { s.serve("/up/dorvn/wy/wydata/288895.txt", HttpAnswer::ok("201201010000\r\n")); }},
        {"older version", [](LocalHttpServer& s) { s.serve("/up/dorvn/wy/wydata/288895.txt", HttpAnswer::ok("201112312359\r\n")); }},
        {"slow server", [](LocalHttpServer& s) { s.serve("/up/dorvn/wy/wydata/288895.txt", HttpAnswer::never()); }},
    };
    for (const Case& c : cases) {
        c.setUp(server);
        run();
        EXPECT_EQ(hidden, 0) << c.name;
        EXPECT_TRUE(questions.isEmpty()) << c.name;
        EXPECT_FALSE(exists("app/ksdata/288895.mxy")) << c.name;
        EXPECT_EQ(ended, 0) << c.name;
        EXPECT_TRUE(reports.isEmpty()) << c.name;
    }
    // No network at all.
    endpoints::setUpdateServer(LocalHttpServer::refusedUrl());
    run();
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_FALSE(exists("app/ksdata/288895.mxy"));
}

TEST_F(BankUpdateTest, DecliningLeavesOnlyTheKsdataCopy)
{
    serveManifest({QStringLiteral("201206010000"), QStringLiteral("D201206010000l20001.mxy")});
    answerYes = false;
    run();
    EXPECT_EQ(hidden, 1);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0], QStringLiteral("升级软件|题库有新文件，是否要进行升级？"));
    EXPECT_EQ(bytes("app/ksdata/288895.mxy"), crlf({QStringLiteral("201206010000"), QStringLiteral("D201206010000l20001.mxy")}));
    EXPECT_EQ(bytes("app/wydata/288895.mxy"), crlf({QStringLiteral("201201010000")}));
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

TEST_F(BankUpdateTest, AcceptedUpdateDownloadsOutOfDateFilesRecordsTheVersionAndEnds)
{
    const QStringList manifest{
        QStringLiteral("201206010000"),
        QStringLiteral("D201206010000l20001.mxy"),   // local older: downloaded
        QStringLiteral("D201201010000l20002.mxy"),   // local later: current
        QStringLiteral("D201206010000l20003.mxy"),   // missing locally: downloaded
        QStringLiteral("K201206010000noteA1"),         // ksdata, stored as noteA1.mxy
        QStringLiteral("E201206010000gone.mxy"),     // 404: fails, counted as tried
        QStringLiteral("D201206010000cut.mxy"),      // cut off: fails, old file kept
        QStringLiteral("M201206010000prog.exe"),     // the executable: to prog.exe_bak
    };
    serveManifest(manifest);
    server.serve("/up/dorvn/wy/wydata/l20001.rar", HttpAnswer::ok("new1"));
    server.serve("/up/dorvn/wy/wydata/l20002.rar", HttpAnswer::ok("new2"));
    server.serve("/up/dorvn/wy/wydata/l20003.rar", HttpAnswer::ok("new3"));
    server.serve("/up/dorvn/wy/ksdata/noteA1.rar", HttpAnswer::ok("note"));
    server.serve("/up/dorvn/wy/wydata/cut.rar", HttpAnswer::cutOff(QByteArray(5000, 'x'), 100));
    server.serve("/up/dorvn/wy/prog.rar", HttpAnswer::ok("new program"));
    folder.writeBytes(QStringLiteral("app/wydata/l20001.mxy"), "old1");
    folder.writeBytes(QStringLiteral("app/wydata/l20002.mxy"), "old2");
    folder.writeBytes(QStringLiteral("app/wydata/cut.mxy"), "oldcut");
    folder.writeBytes(QStringLiteral("app/prog.exe"), "old program");
    folder.writeBytes(QStringLiteral("app/vqitpk.rar"), "self-update");
    setStamp("app/wydata/l20001.mxy", QDateTime(QDate(2012, 5, 31), QTime(23, 59)));
    setStamp("app/wydata/l20002.mxy", QDateTime(QDate(2012, 1, 1), QTime(0, 0)));
    setStamp("app/wydata/cut.mxy", QDateTime(QDate(2011, 1, 1), QTime(0, 0)));
    setStamp("app/prog.exe", QDateTime(QDate(2011, 1, 1), QTime(0, 0)));

    run();

    EXPECT_EQ(bytes("app/wydata/l20001.mxy"), QByteArray("new1"));
    EXPECT_EQ(bytes("app/wydata/l20002.mxy"), QByteArray("old2"));
    EXPECT_EQ(requestsFor("/up/dorvn/wy/wydata/l20002.rar"), 0);
    EXPECT_EQ(bytes("app/wydata/l20003.mxy"), QByteArray("new3"));
    EXPECT_EQ(bytes("app/ksdata/noteA1.mxy"), QByteArray("note"));
    EXPECT_FALSE(exists("app/examdata/gone.mxy"));
    EXPECT_EQ(bytes("app/wydata/cut.mxy"), QByteArray("oldcut"));
    EXPECT_EQ(bytes("app/prog.exe"), QByteArray("old program"));
    EXPECT_EQ(bytes("app/prog.exe_bak"), QByteArray("new program"));
    EXPECT_EQ(bytes("app/uprun.dll"), cp936::encode(program + QStringLiteral("/prog.exe_bak\r\n")));
    EXPECT_EQ(bytes("app/wydata/288895.mxy"), crlf(manifest));
    EXPECT_EQ(messages, QStringList{QStringLiteral("已更新4/6文件。请重新打开软件！")});
    EXPECT_EQ(started, QStringList{program + QStringLiteral("/vqitpk.rar")});
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(reports.isEmpty()) << reports.join(QLatin1Char(' ')).toStdString();
}

TEST_F(BankUpdateTest, CurrentExecutableIsStillHandedOverAndAllCurrentEndsWithZeroOfZero)
{
    serveManifest({QStringLiteral("201206010000"), QStringLiteral("M201206010000prog.exe")});
    folder.writeBytes(QStringLiteral("app/prog.exe"), "program");
    setStamp("app/prog.exe", QDateTime(QDate(2013, 1, 1), QTime(0, 0)));
    // No self-update program: reported, and the program still ends.
    run();
    EXPECT_FALSE(exists("app/prog.exe_bak"));
    EXPECT_EQ(bytes("app/uprun.dll"), cp936::encode(program + QStringLiteral("/prog.exe_bak\r\n")));
    EXPECT_EQ(messages, QStringList{QStringLiteral("已更新0/0文件。请重新打开软件！")});
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(reports, QStringList{QStringLiteral("tkup:53")});
    EXPECT_EQ(ended, 1);
}

TEST_F(BankUpdateTest, AnEarlierKsdataCopyIsUsedWhenTheSecondReadingFails)
{
    // The first reading answers, the second fails: the copy left by an earlier update is used.
    int manifestGets = 0;
    server.setHandler([&](const testsupport::HttpRequestRecord& r) {
        if (r.path == "/up/dorvn/wy/wydata/288895.txt")
            return ++manifestGets == 1 ? HttpAnswer::ok("201206010000\r\n") : HttpAnswer::withStatus(404, "");
        return HttpAnswer::withStatus(404, "not found");
    });
    const QStringList earlier{QStringLiteral("201203010000")};
    folder.writeLines(QStringLiteral("app/ksdata/288895.mxy"), earlier);
    run();
    EXPECT_EQ(manifestGets, 2);
    EXPECT_EQ(bytes("app/wydata/288895.mxy"), crlf(earlier));
    EXPECT_EQ(ended, 1);
}

TEST_F(BankUpdateTest, WithoutAnyKsdataCopyTheUpdateEndsReportedAndKeepsTheVersion)
{
    int manifestGets = 0;
    server.setHandler([&](const testsupport::HttpRequestRecord&) {
        return ++manifestGets == 1 ? HttpAnswer::ok("201206010000\r\n") : HttpAnswer::withStatus(404, "");
    });
    run();
    EXPECT_EQ(reports, QStringList{QStringLiteral("tkup:53")});
    EXPECT_EQ(bytes("app/wydata/288895.mxy"), crlf({QStringLiteral("201201010000")}));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(ended, 0);
}

TEST_F(BankUpdateTest, AClosedWindowAbandonsTheCheckBeforeAnythingIsWritten)
{
    serveManifest({QStringLiteral("201206010000")});
    bankupdate::TKUP([this] { ++hidden; }, [] { return true; });
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_FALSE(exists("app/ksdata/288895.mxy"));
}
