// The error report: the request's keys and encoding, the session log byte for byte, and what
// happens without a log path, without the ksdata folder and while other errors are reported.
#include "core/Endpoints.h"
#include "core/ErrReport.h"
#include "core/ErrorGuard.h"
#include "core/HttpGet.h"
#include "core/LocalClock.h"
#include "core/SessionState.h"
#include "formats/Cp936.h"
#include "LocalHttpServer.h"
#include "TestSupport.h"

#include <QDir>
#include <QStringList>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

using testsupport::HttpAnswer;
using testsupport::LocalHttpServer;
using testsupport::queryKeys;
using testsupport::queryValue;

namespace {

// The exact keys and their order that every report request must carry; queryKeys results are
// compared with this whole list, so a missing, extra or reordered key fails the comparison.
const QList<QByteArray> kKeys = {"pronm", "pver", "osver", "errsub", "errno", "errdescript"};

class ErrReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Resetting first keeps values from earlier tests out. AReportReachesTheServer relies on
        // bankVersion being empty afterwards, which makes pver empty.
        resetSessionState();
        SessionState& s = sessionState();
        s.moduleName = QStringLiteral("网页制作");
        s.osVersion = QStringLiteral("6.1");
        folder.mkdir(QStringLiteral("ksdata"));
        // The file itself is not created here. Entries must create it or append to it.
        logPath = folder.file(QStringLiteral("ksdata/20240102030405.txt"));
        server.serve("/up/error/submit.asp", HttpAnswer::ok("ok"));
        // Reports go to the local server, so every request is recorded and none leaves the
        // machine.
        endpoints::setErrorServer(server.baseUrl());
        // Every entry's timestamp reads 2024-01-02 03:04:05 unless a test swaps the clock.
        setLocalClock([] { return QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)); });
        // Called after the server and clock are set. The last test calls it again to make a fresh
        // start ask the server again after an unanswered report.
        errreport::install();
    }
    void TearDown() override
    {
        // Clears the hook, server and clock set for this fixture, so later tests see none of them.
        errors::setReportHook({});
        endpoints::setErrorServer({});
        setLocalClock({});
    }

    testsupport::TempFolder folder;
    QString logPath;
    LocalHttpServer server;
};

} // namespace

// requestAddress is called directly, so the built address is checked without sending anything. The
// cases cover a path with a space, Chinese text, a large negative number and characters that act
// as separators in a query.
TEST_F(ErrReportTest, TheRequestCarriesTheSixKeysInOrderWithEveryValueEncoded)
{
    // This value becomes pver.
    sessionState().bankVersion = QStringLiteral("2026.12");
    struct Case {
        QString key;
        int number;
        QString description;
    };
    const QList<Case> cases = {
        {QStringLiteral("startload"), 53, QStringLiteral("File not found: /tmp/a b/l20059.mxy")},
        {QStringLiteral("tkup"), -2147012889, QStringLiteral("名称无法解析")},
        // Characters that would forge or cut keys if they went in unencoded.
        {QStringLiteral("fmload"), 5, QStringLiteral("a&errno=1#frag\r\nline 2 100%+")},
    };
    for (const Case& c : cases) {
        const QString address = errreport::requestAddress(QStringLiteral("http://err.example.com"), c.key, c.number, c.description);
        // The submit path is appended to the base, and pronm comes first.
        ASSERT_TRUE(address.startsWith(QStringLiteral("http://err.example.com/up/error/submit.asp?pronm=")));
        // toLatin1 would turn raw Chinese characters into '?', so the decoded values below match
        // only if the non-ASCII text was percent-encoded.
        const QByteArray query = address.section(QLatin1Char('?'), 1).toLatin1();
        // An unencoded "&errno=1" would add a seventh key, and an unencoded '#' would cut off the
        // keys after it. Comparing the whole key list catches both.
        EXPECT_EQ(queryKeys(query), kKeys) << address.toStdString();
        EXPECT_EQ(queryValue(query, "pronm"), QStringLiteral("网页制作"));
        EXPECT_EQ(queryValue(query, "pver"), QStringLiteral("2026.12"));
        EXPECT_EQ(queryValue(query, "osver"), QStringLiteral("6.1"));
        EXPECT_EQ(queryValue(query, "errsub"), c.key);
        // For example, -2147012889 must come back with its sign and all its digits.
        EXPECT_EQ(queryValue(query, "errno"), QString::number(c.number));
        EXPECT_EQ(queryValue(query, "errdescript"), c.description);
        EXPECT_FALSE(address.contains(QLatin1Char(' ')));
        EXPECT_FALSE(address.contains(QLatin1Char('#')));
    }
}

TEST_F(ErrReportTest, AReportReachesTheServerAndTheLogWithTheFourthTextAfterTheDescription)
{
    // Without this path nothing would be written; that case is tested further down.
    sessionState().logFilePath = logPath;
    ErrReport(QStringLiteral("tkup"), -5, QStringLiteral("坏 & 错"), QStringLiteral("|extra"));

    // The request is already recorded when ErrReport returns, so sending happens before it
    // returns.
    ASSERT_EQ(server.requests().size(), 1);
    const auto& r = server.requests().first();
    EXPECT_EQ(r.path, "/up/error/submit.asp");
    EXPECT_EQ(queryKeys(r.query), kKeys);
    // After the reset, bankVersion is empty, so pver is sent with an empty value.
    EXPECT_EQ(queryValue(r.query, "pver"), QString()); // the home page has not loaded yet
    EXPECT_EQ(queryValue(r.query, "errno"), QStringLiteral("-5"));
    // The fourth text is joined to the description with no separator, and the '&' comes back
    // intact after decoding.
    EXPECT_EQ(queryValue(r.query, "errdescript"), QStringLiteral("坏 & 错|extra"));
    // The log is written in CP936. The first line is the prefix, then the key and the description,
    // run together. The second line holds the OS version, the bank version (empty here, hence
    // ",软件版本:,") and the number.
    EXPECT_TRUE(cp936::decode(folder.readBytes(QStringLiteral("ksdata/20240102030405.txt")))
                    .contains(QStringLiteral("软件运行提示:tkup坏 & 错|extra\r\n系统版本:6.1,软件版本:,-5\r\n")));
}

TEST_F(ErrReportTest, TwoEntriesInARowAreWrittenByteForByte)
{
    SessionState& s = sessionState();
    s.logFilePath = logPath;
    s.bankVersion = QStringLiteral("2026.12");
    ErrReport(QStringLiteral("fmload"), 53, QStringLiteral("文件未找到"));
    // Swapping the clock between the two reports gives each entry its own timestamp. 13:04:06
    // shows a 24-hour clock with zero-padded fields.
    setLocalClock([] { return QDateTime(QDate(2024, 1, 2), QTime(13, 4, 6)); });
    ErrReport(QStringLiteral("clickbotn"), 9, QStringLiteral("Subscript out of range"));

    // Each entry is CRLF, the timestamp, CRLF, the text, then CRLF. A report's text is its two
    // lines, each ending in CRLF, which leaves a blank line after every entry.
    QByteArray expected;
    expected += "\r\n2024-01-02 03:04:05\r\n";
    expected += cp936::encode(QStringLiteral("软件运行提示:fmload文件未找到")) + "\r\n";
    expected += cp936::encode(QStringLiteral("系统版本:6.1,软件版本:2026.12,53")) + "\r\n";
    expected += "\r\n";
    // The second entry follows the first directly, so the file is appended to without any header.
    expected += "\r\n2024-01-02 13:04:06\r\n";
    expected += cp936::encode(QStringLiteral("软件运行提示:clickbotnSubscript out of range")) + "\r\n";
    expected += cp936::encode(QStringLiteral("系统版本:6.1,软件版本:2026.12,9")) + "\r\n";
    expected += "\r\n";
    // The whole file is compared, so any extra byte, such as a byte-order mark, fails the test.
    EXPECT_EQ(folder.readBytes(QStringLiteral("ksdata/20240102030405.txt")), expected);
}

TEST_F(ErrReportTest, WriteLogTrimsBlanksOnlyAndReplacesCharactersWithoutACode)
{
    // Only spaces are trimmed: "   entry with a line end \r\n  " becomes "entry with a line end
    // \r\n". The space before the CRLF and the CRLF itself stay.
    WriteLog(logPath, QStringLiteral("   entry with a line end \r\n  "));
    // Characters outside CP936 become a single '?' each; the emoji counts as one '?' even though
    // it is a surrogate pair. 中 is in CP936 and keeps its two-byte code.
    WriteLog(logPath, QStringLiteral("emoji \U0001F600 and \u0E01 \u4E2D"));
    QByteArray expected = "\r\n2024-01-02 03:04:05\r\nentry with a line end \r\n\r\n";
    expected += "\r\n2024-01-02 03:04:05\r\nemoji ? and ? \xD6\xD0\r\n";
    EXPECT_EQ(folder.readBytes(QStringLiteral("ksdata/20240102030405.txt")), expected);
}

TEST_F(ErrReportTest, WithoutALogPathOrKsdataFolderTheReportIsSentAndNothingWritten)
{
    // Before the start hand-over: no log path.
    ErrReport(QStringLiteral("startload"), 53, QStringLiteral("File not found"));
    EXPECT_EQ(server.requests().size(), 1);
    // Without a log path, not even an empty file appears under ksdata.
    EXPECT_TRUE(QDir(folder.file(QStringLiteral("ksdata"))).isEmpty());

    // A log path whose folder does not exist: lost without a message, nothing created.
    testsupport::TempFolder bare;
    sessionState().logFilePath = bare.file(QStringLiteral("ksdata/20240102030405.txt"));
    // A write into a missing folder fails silently, for both ErrReport and WriteLog.
    EXPECT_NO_THROW(ErrReport(QStringLiteral("fmload"), 53, QStringLiteral("File not found")));
    EXPECT_NO_THROW(WriteLog(sessionState().logFilePath, QStringLiteral("x")));
    // The send does not depend on the log: both reports reach the server.
    EXPECT_EQ(server.requests().size(), 2);
    // The missing ksdata folder is not created, and neither is the file.
    EXPECT_TRUE(QDir(bare.path()).isEmpty());
}

TEST_F(ErrReportTest, WithoutANetworkTheReportWaitsAtMostTwoSecondsAndStillLogs)
{
    sessionState().logFilePath = logPath;
    // This server never answers, so only the wait's limit ends the report.
    server.serve("/up/error/submit.asp", HttpAnswer::never());
    QElapsedTimer clock;
    clock.start();
    const testsupport::EventLoopDelay delay;
    ErrReport(QStringLiteral("upload"), 53, QStringLiteral("File not found"));
    // The bound is two seconds plus delay.ms() of slack.
    EXPECT_LE(clock.elapsed(), 2000 + delay.ms());
    EXPECT_TRUE(cp936::decode(folder.readBytes(QStringLiteral("ksdata/20240102030405.txt")))
                    .contains(QStringLiteral("软件运行提示:uploadFile not found")));

    // Only the log is checked here. After the unanswered report above, this one is logged whether
    // or not it is sent.
    endpoints::setErrorServer(LocalHttpServer::refusedUrl());
    ErrReport(QStringLiteral("upload"), 76, QStringLiteral("Path not found"));
    EXPECT_TRUE(cp936::decode(folder.readBytes(QStringLiteral("ksdata/20240102030405.txt")))
                    .contains(QStringLiteral("软件运行提示:uploadPath not found")));
}

// Waiting for an answer lets queued events run, so a timer can throw in another routine mid-wait.
// That routine's report must go through as well.
TEST_F(ErrReportTest, AnotherRoutinesErrorDuringTheReportsWaitIsReportedToo)
{
    sessionState().logFilePath = logPath;
    // The first report's answer never comes; the second one's does.
    server.setHandler([](const testsupport::HttpRequestRecord& r) {
        // Leaving startload unanswered keeps the outer report waiting its full limit, long enough
        // for the 200 ms timer to fire inside the wait.
        return queryValue(r.query, "errsub") == QStringLiteral("startload") ? HttpAnswer::never() : HttpAnswer::ok("ok");
    });
    // Fires during the outer report's wait, because that wait processes timer events.
    QTimer::singleShot(200, [] {
        // guarded catches the RunError and reports it under "fmload". That report reaches both the
        // server and the log here.
        errors::guarded(QStringLiteral("fmload"), [] { throw RunError(RunError::FileNotFound); });
    });

    errors::guarded(QStringLiteral("startload"), [] { throw RunError(RunError::InvalidPicture); });

    // Both reports are sent; the server may see them in either order.
    QStringList sent;
    for (const auto& request : server.requests())
        sent << queryValue(request.query, "errsub");
    // Sorted because the two requests may arrive in either order.
    sent.sort();
    EXPECT_EQ(sent, (QStringList{QStringLiteral("fmload"), QStringLiteral("startload")}));
    const QString log = cp936::decode(folder.readBytes(QStringLiteral("ksdata/20240102030405.txt")));
    // Exactly two entries: neither report is lost or written twice.
    EXPECT_EQ(log.count(QStringLiteral("软件运行提示:")), 2);
    // Prints the log with any failure below.
    SCOPED_TRACE(log.toStdString());
    // The inner report finishes first.
    EXPECT_LT(log.indexOf(QStringLiteral("软件运行提示:fmload")), log.indexOf(QStringLiteral("软件运行提示:startload")));
}

// A run of errors (a damaged file reports one per line) while the server does not answer:
// the first report waits for it, the next ones are only logged, so the windows freeze for one
// wait, not one per error. A fresh start asks the server again.
TEST_F(ErrReportTest, AServerThatDoesNotAnswerIsWaitedForOnceInARunOfErrors)
{
    sessionState().logFilePath = logPath;
    // Every request goes unanswered, so each report would wait if it asked the server.
    server.serve("/up/error/submit.asp", HttpAnswer::never());
    for (int i = 0; i < 5; ++i)
        ErrReport(QStringLiteral("readInfo"), 5, QStringLiteral("Invalid procedure call or argument %1").arg(i));
    // Only the first of the five reports was sent.
    EXPECT_EQ(server.requests().size(), 1);
    const QString log = cp936::decode(folder.readBytes(QStringLiteral("ksdata/20240102030405.txt")));
    // All five reports are still logged, each with its own entry.
    EXPECT_EQ(log.count(QStringLiteral("软件运行提示:readInfo")), 5);

    server.serve("/up/error/submit.asp", HttpAnswer::ok("ok"));
    // Installing again clears the memory of the unanswered server.
    errreport::install();
    ErrReport(QStringLiteral("readInfo"), 5, QStringLiteral("again"));
    // The new report is sent again, which brings the total to two.
    EXPECT_EQ(server.requests().size(), 2);
}
