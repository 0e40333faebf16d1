// getHtmlStr against a server on 127.0.0.1: bodies whatever the status, CP936 text, time-outs,
// events during the wait, refused and cut-off connections, and errors inside the GET.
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
    std::unique_ptr<HttpRequest> get(const QString&) override
    {
        ++calls;
        throw RunError(429, QStringLiteral("ActiveX component can't create object"));
    }
};

} // namespace

TEST_F(HttpGetTest, ReturnsTheTrimmedBodyWhateverTheStatus)
{
    struct Case {
        const char* path;
        HttpAnswer answer;
        QString expected;
    };
    const QList<Case> cases = {
        {"/ok", HttpAnswer::ok("  20260101 \r\n"), QStringLiteral("20260101 \r\n")},
        {"/fail", HttpAnswer::withStatus(500, " <html>server error</html> "), QStringLiteral("<html>server error</html>")},
        {"/missing", HttpAnswer::withStatus(404, "no such page"), QStringLiteral("no such page")},
        {"/gbk", HttpAnswer::ok(cp936::encode(QStringLiteral(" 题库已是最新版本 "))), QStringLiteral("题库已是最新版本")},
        {"/empty", HttpAnswer::ok(""), QString()},
    };
    for (const Case& c : cases) {
        server.serve(c.path, c.answer);
        EXPECT_EQ(getHtmlStr(server.url(QString::fromLatin1(c.path)), 2), c.expected) << c.path;
    }
    EXPECT_EQ(server.requests().size(), cases.size());
    EXPECT_EQ(server.requests().first().method, "GET");
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(HttpGetTest, ASlowAnswerWithinTheTimeOutIsWaitedFor)
{
    HttpAnswer slow = HttpAnswer::ok("late but fine");
    slow.delayMs = 400;
    server.serve("/slow", slow);
    EXPECT_EQ(getHtmlStr(server.url("/slow"), 1), QStringLiteral("late but fine"));
}

TEST_F(HttpGetTest, GivesUpAfterMoreThanTheTimeOutAndAtMostOneSecondMore)
{
    server.serve("/never", HttpAnswer::never());
    for (int16_t t : {int16_t(1), int16_t(2)}) {
        QElapsedTimer clock;
        clock.start();
        const QString answer = getHtmlStr(server.url("/never"), t);
        const qint64 ms = clock.elapsed();
        EXPECT_EQ(answer, HttpTimeoutText);
        EXPECT_EQ(answer, QStringLiteral("error-timeout，网络状况不好，请重试！"));
        EXPECT_GT(ms, t * 1000) << "time-out " << t;
        EXPECT_LE(ms, (t + 1) * 1000) << "time-out " << t;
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

    EXPECT_EQ(getHtmlStr(server.url("/never"), 1), HttpTimeoutText);
    EXPECT_TRUE(single);
    EXPECT_GE(ticks, 5);
}

TEST_F(HttpGetTest, ARefusedConnectionReturnsPromptlyWithNothing)
{
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(getHtmlStr(LocalHttpServer::refusedUrl() + QStringLiteral("/up/x.txt"), 2), QString());
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(HttpGetTest, ACutOffAnswerReturnsWhatArrivedWithoutWaitingForTheTimeOut)
{
    server.serve("/cut", HttpAnswer::cutOff("0123456789abcdefghij", 10));
    QElapsedTimer clock;
    clock.start();
    const QString answer = getHtmlStr(server.url("/cut"), 2);
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_NE(answer, HttpTimeoutText);
    EXPECT_TRUE(QStringLiteral("0123456789").startsWith(answer)) << answer.toStdString();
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
