// The question-bank update against a server on 127.0.0.1: the check, the question, the
// downloads of out-of-date files, the self-update hand-off, the version recorded only when
// every file is in place, hostile answers, and the end.

#include "BankUpdateFixture.h"

#include "core/StartCheck.h"
#include "formats/DigitPacked.h"
#include "formats/UserRecords.h"
#include "update/UpdateManifest.h"

#include <QFileInfo>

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
    serveManifest({QStringLiteral("201206010000"), QStringLiteral("D201206010000288801.mxy")});
    answerYes = false;
    EXPECT_EQ(run(), Outcome::Declined);
    EXPECT_EQ(found, QStringLiteral("201206010000"));
    EXPECT_EQ(hidden, 1);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0], QStringLiteral("升级软件|题库有新文件，是否要进行升级？"));
    EXPECT_EQ(bytes("app/ksdata/288895.mxy"), crlf({QStringLiteral("201206010000"), QStringLiteral("D201206010000288801.mxy")}));
    EXPECT_EQ(installedVersion(), kOldVersion);
    EXPECT_FALSE(exists("app/wydata/288801.mxy"));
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
        QStringLiteral("D201206010000288801.mxy"),   // local older: downloaded
        QStringLiteral("D201201010000288802.mxy"),   // local later: current
        QStringLiteral("D201206010000288803.mxy"),   // missing locally: downloaded
        QStringLiteral("K201206010000170100"),       // ksdata, stored as 170100.mxy
    };
    serveManifest(manifest);
    server.serve("/up/dorvn/wy/wydata/288801.rar", HttpAnswer::ok("new1"));
    server.serve("/up/dorvn/wy/wydata/288802.rar", HttpAnswer::ok("new2"));
    server.serve("/up/dorvn/wy/wydata/288803.rar", HttpAnswer::ok("new3"));
    server.serve("/up/dorvn/wy/ksdata/170100.rar", HttpAnswer::ok("note"));
    folder.writeBytes(QStringLiteral("app/wydata/288801.mxy"), "old1");
    folder.writeBytes(QStringLiteral("app/wydata/288802.mxy"), "old2");
    setStamp("app/wydata/288801.mxy", QDateTime(QDate(2012, 5, 31), QTime(23, 59)));
    setStamp("app/wydata/288802.mxy", QDateTime(QDate(2012, 1, 1), QTime(0, 0)));

    EXPECT_EQ(run(), Outcome::Ended);

    EXPECT_EQ(bytes("app/wydata/288801.mxy"), QByteArray("new1"));
    EXPECT_EQ(bytes("app/wydata/288802.mxy"), QByteArray("old2"));
    EXPECT_EQ(requestsFor("/up/dorvn/wy/wydata/288802.rar"), 0);
    EXPECT_EQ(bytes("app/wydata/288803.mxy"), QByteArray("new3"));
    EXPECT_EQ(bytes("app/ksdata/170100.mxy"), QByteArray("note"));
    EXPECT_EQ(installedVersion(), crlf(manifest));
    EXPECT_EQ(messages, QStringList{QStringLiteral("已更新3/3文件。请重新打开软件！")});
    EXPECT_TRUE(started.isEmpty());
    EXPECT_FALSE(exists("app/uprun.dll"));
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(reports.isEmpty()) << reports.join(QLatin1Char(' ')).toStdString();
}

// A version is installed whole or not at all: with files that failed, the files that arrived
// replace nothing either, the program is not handed over, and the program goes on.
TEST_F(BankUpdateTest, SomeFailedDownloadsKeepTheVersionAndEveryOldFile)
{
    const QStringList manifest{
        QStringLiteral("201206010000"),
        QStringLiteral("D201206010000288801.mxy"),   // arrives
        QStringLiteral("E201206010000gone.mxy"),     // 404
        QStringLiteral("D201206010000cut.mxy"),      // cut off
        QStringLiteral("M201206010000prog.exe"),     // the executable arrives: handed over
    };
    serveManifest(manifest);
    server.serve("/up/dorvn/wy/wydata/288801.rar", HttpAnswer::ok("new1"));
    server.serve("/up/dorvn/wy/wydata/cut.rar", HttpAnswer::cutOff(QByteArray(5000, 'x'), 100));
    server.serve("/up/dorvn/wy/prog.rar", HttpAnswer::ok("new program"));
    folder.writeBytes(QStringLiteral("app/wydata/cut.mxy"), "oldcut");
    folder.writeBytes(QStringLiteral("app/prog.exe"), "old program");
    folder.writeBytes(QStringLiteral("app/vqitpk.rar"), "self-update");
    setStamp("app/wydata/cut.mxy", QDateTime(QDate(2011, 1, 1), QTime(0, 0)));
    setStamp("app/prog.exe", QDateTime(QDate(2011, 1, 1), QTime(0, 0)));

    EXPECT_EQ(run(), Outcome::Unchanged);

    EXPECT_FALSE(exists("app/wydata/288801.mxy"));
    EXPECT_FALSE(exists("app/examdata/gone.mxy"));
    EXPECT_EQ(bytes("app/wydata/cut.mxy"), QByteArray("oldcut"));
    EXPECT_EQ(bytes("app/prog.exe"), QByteArray("old program"));
    EXPECT_FALSE(exists("app/prog.exe_bak"));
    EXPECT_FALSE(exists("app/uprun.dll"));
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(installedVersion(), kOldVersion);
    EXPECT_EQ(filesIn("app/wydata"), QStringList({"288895.mxy", "cut.mxy"}));
    // Each file not updated is named with its cause, and why the others were not put in place.
    EXPECT_EQ(messages, QStringList{QStringLiteral("已更新0/4文件，4个文件未能更新，下次检查时将再次提供升级。题库仍是原来的版本，可以继续使用。\n"
                                                   "已下载的2个文件也没有更新：题库的文件要全部下载完整后才一起更新。\n\n"
                                                   "升级服务器上没有这个文件：“examdata/gone.mxy”。\n"
                                                   "连接中途断开，这个文件没有下载完整：“wydata/cut.mxy”。")});
    EXPECT_EQ(ended, 0);
}

TEST_F(BankUpdateTest, AFileThatFailedIsOfferedAgainAndInstalledOnceServed)
{
    const QStringList manifest{QStringLiteral("201206010000"), QStringLiteral("D201206010000288801.mxy")};
    serveManifest(manifest);
    server.serve("/up/dorvn/wy/wydata/288801.rar", HttpAnswer::withStatus(503, "busy"));
    folder.writeBytes(QStringLiteral("app/wydata/288801.mxy"), "old1");
    setStamp("app/wydata/288801.mxy", QDateTime(QDate(2011, 1, 1), QTime(0, 0)));

    EXPECT_EQ(run(), Outcome::Unchanged);
    EXPECT_EQ(installedVersion(), kOldVersion);
    EXPECT_EQ(bytes("app/wydata/288801.mxy"), QByteArray("old1"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("已更新0/1文件"))) << messages[0].toStdString();
    EXPECT_EQ(ended, 0);

    // The next start reads the old version again; the file is now served.
    server.serve("/up/dorvn/wy/wydata/288801.rar", HttpAnswer::ok("new1"));
    EXPECT_EQ(run(), Outcome::Ended);
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(bytes("app/wydata/288801.mxy"), QByteArray("new1"));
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
        Outcome outcome;
        const char* message;
    };
    // A current executable (newer than its stamp, which the installed version already covers)
    // still records the new version (and so ends the program); a failed one replaces nothing.
    const Case cases[] = {
        {"current", QDate(2013, 1, 1), HttpAnswer::ok("new program"), Outcome::Ended, "已更新0/0文件。请重新打开软件！"},
        {"not found", QDate(2011, 1, 1), HttpAnswer::withStatus(404, "not found"), Outcome::Unchanged,
         "已更新0/1文件，1个文件未能更新，下次检查时将再次提供升级。题库仍是原来的版本，可以继续使用。\n\n"
         "升级服务器上没有这个文件：“prog.exe”。"},
        {"cut off", QDate(2011, 1, 1), HttpAnswer::cutOff("new program", 3), Outcome::Unchanged,
         "已更新0/1文件，1个文件未能更新，下次检查时将再次提供升级。题库仍是原来的版本，可以继续使用。\n\n"
         "连接中途断开，这个文件没有下载完整：“prog.exe”。"},
    };
    for (const Case& c : cases) {
        messages.clear();
        serveManifest({QStringLiteral("201206010000"), QStringLiteral("M201112010000prog.exe")});
        server.serve("/up/dorvn/wy/prog.rar", c.answer);
        folder.writeBytes(QStringLiteral("app/prog.exe"), "program");
        folder.writeBytes(QStringLiteral("app/prog.exe_bak"), "stale copy of an earlier update");
        folder.writeBytes(QStringLiteral("app/vqitpk.rar"), "self-update");
        setStamp("app/prog.exe", QDateTime(c.executableDate, QTime(0, 0)));
        EXPECT_EQ(run(), c.outcome) << c.name;
        EXPECT_FALSE(exists("app/uprun.dll")) << c.name;
        EXPECT_TRUE(started.isEmpty()) << c.name;
        EXPECT_EQ(bytes("app/prog.exe_bak"), QByteArray("stale copy of an earlier update")) << c.name;
        EXPECT_EQ(messages, QStringList{QString::fromUtf8(c.message)}) << c.name;
    }
    EXPECT_EQ(ended, 1); // the current one only
    EXPECT_TRUE(reports.isEmpty()) << reports.join(QLatin1Char(' ')).toStdString();
}

// A listed file that the server does not have replaces nothing: the message names it and the
// cause, asks for no restart, and the program goes on with its bank.
TEST_F(BankUpdateTest, AFileTheServerDoesNotHaveIsNamedAndTheProgramGoesOn)
{
    serveManifest({QStringLiteral("202701010000"), QStringLiteral("D209901010000missing1")});
    // The server answers 404 for every path it was not given.
    EXPECT_EQ(run(), Outcome::Unchanged);
    EXPECT_EQ(requestsFor("/up/dorvn/wy/wydata/missing1.rar"), 1);
    EXPECT_EQ(messages, QStringList{QStringLiteral("已更新0/1文件，1个文件未能更新，下次检查时将再次提供升级。题库仍是原来的版本，可以继续使用。\n\n"
                                                   "升级服务器上没有这个文件：“wydata/missing1.mxy”。")});
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(installedVersion(), kOldVersion);
    EXPECT_EQ(filesIn("app/wydata"), QStringList{"288895.mxy"});
    EXPECT_TRUE(started.isEmpty());
    EXPECT_FALSE(exists("app/uprun.dll"));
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
        QStringLiteral("D201206010000288801.mxy"),
        QStringLiteral("D201206010000288801.mxy"),
    };
    serveManifest(manifest);
    server.serve("/up/dorvn/wy/wydata/288801.rar", HttpAnswer::ok("new1"));
    EXPECT_EQ(run(), Outcome::Ended);
    EXPECT_EQ(requestsFor("/up/dorvn/wy/wydata/288801.rar"), 1);
    EXPECT_EQ(messages, QStringList{QStringLiteral("已更新1/1文件。请重新打开软件！")});
    EXPECT_EQ(installedVersion(), crlf(manifest));
}

TEST_F(BankUpdateTest, ARefusedNameIsReportedAndCountedAsFailed)
{
    const QStringList manifest{
        QStringLiteral("201206010000"),
        QStringLiteral("D201206010000../../outside.mxy"),
        QStringLiteral("M201206010000prog.exe") + QChar(0) + QStringLiteral("x"),
        QStringLiteral("D201206010000288801.mxy"),
    };
    serveManifest(manifest);
    server.serve("/up/dorvn/wy/wydata/288801.rar", HttpAnswer::ok("new1"));
    server.serve("/up/dorvn/wy/prog.rar", HttpAnswer::ok("new program"));
    EXPECT_EQ(run(), Outcome::Unchanged);
    EXPECT_EQ(reports, (QStringList{QStringLiteral("tkup:52"), QStringLiteral("tkup:52")}));
    EXPECT_EQ(messages, QStringList{QStringLiteral("已更新0/3文件，3个文件未能更新，下次检查时将再次提供升级。题库仍是原来的版本，可以继续使用。\n"
                                                   "已下载的1个文件也没有更新：题库的文件要全部下载完整后才一起更新。\n\n"
                                                   "升级清单中的文件名不能使用，这些文件没有下载：“../../outside.mxy”、“prog.exe?x”。")});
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
        serveManifest({QStringLiteral("201206010000"), QStringLiteral("D201206010000288801.mxy")});
        server.serve("/up/dorvn/wy/wydata/288801.rar", c.answer);
        folder.writeBytes(QStringLiteral("app/wydata/288801.mxy"), old);
        setStamp("app/wydata/288801.mxy", QDateTime(QDate(2011, 1, 1), QTime(0, 0)));
        QElapsedTimer clock;
        clock.start();
        const testsupport::EventLoopDelay delay;
        EXPECT_EQ(run(), Outcome::Unchanged) << c.name;
        EXPECT_LT(clock.elapsed(), 1500 + 3000 + delay.ms()) << c.name;
        EXPECT_EQ(bytes("app/wydata/288801.mxy"), old) << c.name;
        EXPECT_EQ(installedVersion(), kOldVersion) << c.name;
        ASSERT_EQ(messages.size(), 1) << c.name;
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("已更新0/1文件"))) << c.name;
    }
    EXPECT_LT(server.bodyBytesSent(), qint64(64) * 1024 * 1024);
}

// A file the next start would refuse (a product file whose data folder lies outside or is
// missing, one that cannot be read, a bank index without units) is not put in place: the
// installed one stays, the user is told which file, and the next start goes on. A sound
// product file from the same server is installed.
TEST_F(BankUpdateTest, AFileTheStartWouldRefuseIsNotInstalled)
{
    const auto productFile = [](const QString& dataFolder, const QString& title = QStringLiteral("网页制作考试练习系统")) {
        return crlf(digitpacked::packLines({QStringLiteral("网页制作"), title, dataFolder, QStringLiteral("12")}));
    };
    const QByteArray installedVer = productFile(QStringLiteral("wydata"));
    const QByteArray installedIndex = crlf({QStringLiteral("0102"), QStringLiteral("0504")});
    struct Case {
        const char* name;
        QString line;      // the manifest's file line
        QByteArray served; // what the server gives for it
        QString file;      // the file it names, below the program folder
        bool installed;
    };
    const Case cases[] = {
        {"data folder outside", QStringLiteral("M201206010000ver.txt"), productFile(QStringLiteral("../outside_wy")),
         QStringLiteral("ver.txt"), false},
        {"data folder absolute", QStringLiteral("M201206010000ver.txt"), productFile(QStringLiteral("/tmp")),
         QStringLiteral("ver.txt"), false},
        {"data folder with a drive", QStringLiteral("M201206010000ver.txt"), productFile(QStringLiteral("C:wydata")),
         QStringLiteral("ver.txt"), false},
        {"data folder missing", QStringLiteral("M201206010000ver.txt"), productFile(QStringLiteral("wydata2")),
         QStringLiteral("ver.txt"), false},
        {"not packed", QStringLiteral("M201206010000ver.txt"), QByteArray("\x01\xff garbage 99999999\r\n12345\r\n"),
         QStringLiteral("ver.txt"), false},
        {"empty", QStringLiteral("M201206010000ver.txt"), QByteArray(), QStringLiteral("ver.txt"), false},
        {"bank index without units", QStringLiteral("D201206010000288891.mxy"), crlf({QStringLiteral("xx")}),
         QStringLiteral("wydata/288891.mxy"), false},
        {"sound product file", QStringLiteral("M201206010000ver.txt"), productFile(QStringLiteral("wydata"), QStringLiteral("新标题")),
         QStringLiteral("ver.txt"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        QFile::remove(folder.file(QStringLiteral("app/wydata/288801.mxy")));
        folder.writeBytes(QStringLiteral("app/ver.txt"), installedVer);
        folder.writeBytes(QStringLiteral("app/wydata/288891.mxy"), installedIndex);
        for (const char* f : {"app/ver.txt", "app/wydata/288891.mxy"})
            setStamp(f, QDateTime(QDate(2011, 1, 1), QTime(0, 0)));
        ASSERT_TRUE(startcheck::problem(sessionState()).isEmpty());
        const QStringList before = filesIn("app");
        server.serve("/up/dorvn/wy/ver.rar", HttpAnswer::ok(c.served));
        server.serve("/up/dorvn/wy/wydata/288891.rar", HttpAnswer::ok(c.served));
        const QStringList manifest{QStringLiteral("201206010000"), QStringLiteral("D201206010000288801.mxy"), c.line};
        serveManifest(manifest);
        server.serve("/up/dorvn/wy/wydata/288801.rar", HttpAnswer::ok("new1"));

        EXPECT_EQ(run(), c.installed ? Outcome::Ended : Outcome::Unchanged);

        const QByteArray now = folder.readBytes(QStringLiteral("app/") + c.file);
        const QString problem = startcheck::problem(sessionState());
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        // The version's other file is put in place with it or not at all.
        EXPECT_EQ(exists("app/wydata/288801.mxy"), c.installed);
        EXPECT_EQ(filesIn("app"), before); // no temporary left
        ASSERT_EQ(messages.size(), 1);
        if (c.installed) {
            EXPECT_EQ(now, c.served);
            EXPECT_EQ(installedVersion(), crlf(manifest));
            EXPECT_EQ(messages[0], QStringLiteral("已更新2/2文件。请重新打开软件！"));
        } else {
            EXPECT_EQ(now, c.file == QLatin1String("ver.txt") ? installedVer : installedIndex);
            EXPECT_EQ(installedVersion(), kOldVersion);
            // Told as a file the start would refuse, not again as a failed download.
            EXPECT_EQ(messages[0], QStringLiteral("已更新0/2文件，2个文件未能更新，下次检查时将再次提供升级。题库仍是原来的版本，可以继续使用。\n"
                                                  "已下载的1个文件也没有更新：题库的文件要全部下载完整后才一起更新。\n\n") +
                                       bankupdate::unusableFileMessage({c.file}));
        }
        folder.writeBytes(QStringLiteral("app/wydata/288895.mxy"), kOldVersion);
    }
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("outside_wy"))));
}

// ksdata holds the user's records: a line placing a file there installs only a kind of record
// the program keeps, only when what arrived keeps the record's rule, and never over a damaged
// record.
TEST_F(BankUpdateTest, AKsdataLineInstallsOnlyARecordHeldToItsRule)
{
    folder.writeBytes(QStringLiteral("app/ksdata/182405.mxy"), "abc\r\n"); // damaged
    setStamp("app/ksdata/182405.mxy", QDateTime(QDate(2011, 1, 1), QTime(0, 0)));
    const QStringList manifest{
        QStringLiteral("201206010000"),
        QStringLiteral("K201206010000288890"),     // a setting as its writer writes it
        QStringLiteral("K201206010000288893"),     // progress holding what no writer writes
        QStringLiteral("K201206010000evil.dll"),   // no record
        QStringLiteral("K201206010000182405"),     // over a damaged record
    };
    serveManifest(manifest);
    server.serve("/up/dorvn/wy/ksdata/288890.rar", HttpAnswer::ok("1\r\n"));
    server.serve("/up/dorvn/wy/ksdata/288893.rar", HttpAnswer::ok("xyz\r\n"));
    server.serve("/up/dorvn/wy/ksdata/evil.rar", HttpAnswer::ok("x"));
    server.serve("/up/dorvn/wy/ksdata/182405.rar", HttpAnswer::ok("0101\r\n"));
    EXPECT_EQ(run(), Outcome::Unchanged);
    // With files refused the version is not installed: its sound record neither.
    EXPECT_FALSE(exists("app/ksdata/288890.mxy"));
    EXPECT_FALSE(exists("app/ksdata/288893.mxy"));
    EXPECT_FALSE(exists("app/ksdata/evil.dll"));
    EXPECT_EQ(requestsFor("/up/dorvn/wy/ksdata/evil.rar"), 0);
    EXPECT_EQ(bytes("app/ksdata/182405.mxy"), QByteArray("abc\r\n"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("已更新0/4文件"))) << messages[0].toStdString();
    EXPECT_EQ(installedVersion(), kOldVersion);

    // A version of the sound record alone is installed.
    const QStringList sound{QStringLiteral("201206010000"), QStringLiteral("K201206010000288890")};
    serveManifest(sound);
    EXPECT_EQ(run(), Outcome::Ended);
    EXPECT_EQ(bytes("app/ksdata/288890.mxy"), QByteArray("1\r\n"));
    EXPECT_EQ(installedVersion(), crlf(sound));
    records::damagedRecordsToTell();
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
