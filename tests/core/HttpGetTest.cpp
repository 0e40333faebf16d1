// getHtmlStr against a server on 127.0.0.1: bodies of success answers only, CP936 text,
// time-outs, events during the wait, refused, cut-off and over-long answers, and errors inside
// the GET.
#include "core/Endpoints.h"
#include "core/ErrReport.h"
#include "core/ErrorGuard.h"
#include "core/HttpGet.h"
#include "core/SessionState.h"
#include "formats/Cp936.h"
#include "platform/HttpClient.h"
#include "LocalHttpServer.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

using testsupport::HttpAnswer;
using testsupport::LocalHttpServer;

namespace {

class HttpGetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSessionState();
        errors::setReportHook([this](const QString& key, int number, const QString& description) {
            reports.append({key, number, description});
        });
    }
    void TearDown() override
    {
        errors::setReportHook({});
        setHttpClient(nullptr);
        endpoints::setErrorServer({});
    }

    struct Report {
        QString key;
        int number;
        QString description;
    };
    QList<Report> reports;
    LocalHttpServer server;
};

// A client whose requests cannot even be sent, as a missing HTTP component.
class BrokenClient final : public HttpClient {
public:
    int calls = 0;
    std::unique_ptr<HttpRequest> get(const QString&, qint64) override
    {
        ++calls;
        throw RunError(429, QStringLiteral("ActiveX component can't create object"));
    }
};

} // namespace

TEST_F(HttpGetTest, ReturnsTheTrimmedBodyOfASuccessAnswerOnly)
{
    struct Case {
        const char* path;
        HttpAnswer answer;
        QString expected;
    };
    const QList<Case> cases = {
        {"/ok", HttpAnswer::ok("  20260101 \r\n"), QStringLiteral("20260101 \r\n")},
        {"/gbk", HttpAnswer::ok(cp936::encode(QStringLiteral(" 题库已是最新版本 "))), QStringLiteral("题库已是最新版本")},
        {"/empty", HttpAnswer::ok(""), QString()},
        {"/created", HttpAnswer::withStatus(201, "made"), QStringLiteral("made")},
        // An error page is no answer, even one that reads like a version stamp.
        {"/fail", HttpAnswer::withStatus(500, "209912312359 server error"), QString()},
        {"/busy", HttpAnswer::withStatus(503, "209912312359"), QString()},
        {"/missing", HttpAnswer::withStatus(404, "no such page"), QString()},
    };
    for (const Case& c : cases) {
        server.serve(c.path, c.answer);
        EXPECT_EQ(getHtmlStr(server.url(QString::fromLatin1(c.path)), 2), c.expected) << c.path;
    }
    EXPECT_EQ(server.requests().size(), cases.size());
    EXPECT_EQ(server.requests().first().method, "GET");
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(HttpGetTest, AnOverLongAnswerIsDroppedAsSoonAsItIsSeen)
{
    // Announced over the limit: refused before any of the body is read.
    server.serve("/announced", HttpAnswer::announcing(qint64(1) << 40, "209912312359"));
    // Endless: abandoned once the limit is passed, long before the time-out (a long one, so
    // that a busy machine is never taken for a wait until the time-out).
    server.serve("/endless", HttpAnswer::endless(200, "209912312359\r\n"));
    for (const char* path : {"/announced", "/endless"}) {
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(getHtmlStr(server.url(QString::fromLatin1(path)), 60), QString()) << path;
        EXPECT_LT(clock.elapsed(), 60000) << path;
    }
    // What the server could hand over is bounded by the limit plus the sockets' buffers.
    EXPECT_LT(server.bodyBytesSent(), qint64(64) * 1024 * 1024);
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(HttpGetTest, ASlowAnswerWithinTheTimeOutIsWaitedFor)
{
    HttpAnswer slow = HttpAnswer::ok("late but fine");
    slow.delayMs = 400;
    server.serve("/slow", slow);
    EXPECT_EQ(getHtmlStr(server.url("/slow"), 30), QStringLiteral("late but fine"));
}

TEST_F(HttpGetTest, GivesUpAfterMoreThanTheTimeOutAndAtMostOneSecondMore)
{
    server.serve("/never", HttpAnswer::never());
    for (int16_t t : {int16_t(1), int16_t(2)}) {
        QElapsedTimer clock;
        clock.start();
        const testsupport::EventLoopDelay delay;
        const QString answer = getHtmlStr(server.url("/never"), t);
        const qint64 ms = clock.elapsed();
        EXPECT_EQ(answer, HttpTimeoutText);
        EXPECT_EQ(answer, QStringLiteral("error-timeout，网络状况不好，请重试！"));
        EXPECT_GT(ms, t * 1000) << "time-out " << t;
        EXPECT_LE(ms, (t + 1) * 1000 + delay.ms()) << "time-out " << t;
    }
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(HttpGetTest, TimersAndOtherEventsRunDuringTheWait)
{
    server.serve("/never", HttpAnswer::never());
    int ticks = 0;
    QTimer timer;
    timer.setInterval(100);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(); // armed before the call
    bool single = false;
    QTimer::singleShot(50, [&] { single = true; });

    // Three seconds: room for a busy machine to run the ticks of half a second.
    EXPECT_EQ(getHtmlStr(server.url("/never"), 3), HttpTimeoutText);
    EXPECT_TRUE(single);
    EXPECT_GE(ticks, 5);
}

TEST_F(HttpGetTest, ARefusedConnectionReturnsPromptlyWithNothing)
{
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(getHtmlStr(LocalHttpServer::refusedUrl() + QStringLiteral("/up/x.txt"), 30), QString());
    EXPECT_LT(clock.elapsed(), 30000); // not the time-out
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(HttpGetTest, ACutOffAnswerReturnsNothingWithoutWaitingForTheTimeOut)
{
    server.serve("/cut", HttpAnswer::cutOff("209912312359\r\nD209912312359a.mxy\r\n", 10));
    server.serve("/short", HttpAnswer::announcing(5000, "209912312359\r\n"));
    for (const char* path : {"/cut", "/short"}) {
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(getHtmlStr(server.url(QString::fromLatin1(path)), 30), QString()) << path;
        EXPECT_LT(clock.elapsed(), 30000) << path; // not the time-out
    }
}

TEST_F(HttpGetTest, AnAddressThatCannotBeSentIsReportedOnceAndTimesOut)
{
    for (const QString& address : {QStringLiteral("not an address"), QStringLiteral("ftp://127.0.0.1/x"), QString()}) {
        reports.clear();
        EXPECT_EQ(getHtmlStr(address, 0), HttpTimeoutText) << address.toStdString();
        ASSERT_EQ(reports.size(), 1);
        EXPECT_EQ(reports.at(0).key, QStringLiteral("getHtmlStr"));
        EXPECT_EQ(reports.at(0).number, RunError::InvalidCall);
    }
}

TEST_F(HttpGetTest, SkipModeReportsNothing)
{
    BrokenClient broken;
    setHttpClient(&broken);
    EXPECT_EQ(getHtmlStr(server.url("/x"), 0, HttpErrors::Skip), HttpTimeoutText);
    EXPECT_EQ(broken.calls, 1);
    EXPECT_TRUE(reports.isEmpty());
}

// With the real error report installed: the GET's own error is reported once, and the error
// report's GET failing in turn does not start a second report.
TEST_F(HttpGetTest, AnErrorOfTheReportsOwnGetIsNotReportedAgain)
{
    testsupport::TempFolder folder;
    folder.mkdir(QStringLiteral("ksdata"));
    sessionState().logFilePath = folder.file(QStringLiteral("ksdata/run.txt"));
    errreport::install();
    BrokenClient broken;
    setHttpClient(&broken);

    EXPECT_EQ(getHtmlStr(QStringLiteral("http://127.0.0.1:1/"), 0), HttpTimeoutText);

    EXPECT_EQ(broken.calls, 2); // the GET itself and the report's GET, nothing more
    const QString log = cp936::decode(folder.readBytes(QStringLiteral("ksdata/run.txt")));
    EXPECT_EQ(log.count(QStringLiteral("软件运行提示:")), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("软件运行提示:getHtmlStrActiveX component can't create object")));
}
