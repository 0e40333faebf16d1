// The update window: its load (layout, captions, banner download), the opening from the home
// page, its one check per load and what it says of it, closing, closing while the check
// waits, and reopening then.
#define QTEST_QPA_MOUSE_HANDLING
#include "update/BankUpdate.h"
#include "update/FrmUpdata.h"

#include "core/Endpoints.h"
#include "core/ErrorGuard.h"
#include "core/HttpGet.h"
#include "core/ProgramEnd.h"
#include "core/SessionState.h"
#include "core/WindowInstance.h"

#include "LocalHttpServer.h"
#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using testsupport::HttpAnswer;
using testsupport::LocalHttpServer;
using testsupport::TempFolder;

namespace {

class FrmUpdataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSessionState();
        bankupdate::resetServices();
        program = testsupport::copySampleProgram(folder);
        ASSERT_FALSE(program.isEmpty());
        SessionState& s = sessionState();
        s.programFolder = program;
        s.dataPath = program + QLatin1Char('/') + QDir(testsupport::sampleDataPath()).dirName() + QLatin1Char('/');
        s.moduleName = QStringLiteral("wy");
        s.productTitle = QStringLiteral("网页制作练习");
        s.productInfo[12] = QStringLiteral("site7");
        s.bankVersion = QStringLiteral("201201010000");
        s.scaleX = s.scaleY = 1;
        manifestPath = "/up/dorvn/wy/" + QDir(s.dataPath).dirName().toUtf8() + "/288895.txt";

        endpoints::setUpdateServer(server.baseUrl());
        server.serve("/up/ad/site7/170100.rar", HttpAnswer::ok("新公告\r\n&H000000FF\r\nhttp://example.com\r\n"));
        errors::setReportHook([this](const QString& key, int number, const QString&) {
            reports.append(key + QLatin1Char(':') + QString::number(number));
        });
        setEndProgramHandler([this] { ++ended; });
        bankupdate::services().askYesNo = [this](const QString&, const QString&) {
            ++questions;
            return false;
        };
    }
    void TearDown() override
    {
        WindowInstance<FrmUpdata>::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        bankupdate::resetServices();
        endpoints::setUpdateServer({});
        errors::setReportHook({});
        setEndProgramHandler({});
    }

    int requestsFor(const QByteArray& path) const
    {
        int n = 0;
        for (const auto& r : server.requests())
            n += r.path == path;
        return n;
    }
    // The manifest held back for seconds still comes within the check's time-out: the time-out
    // is not what these cases are about, and a busy machine must not reach it.
    static void answerComesWithinTheTimeOut()
    {
        bankupdate::services().httpGet = [](const QString& address, int16_t) {
            return getHtmlStr(address, int16_t(testsupport::LongWaitMs / 1000));
        };
    }

    // Runs `act` from the check's own event loop once the check waits for the manifest (the
    // server holds its answer back for a while from the request on).
    void whileTheManifestIsAwaited(const QPointer<FrmUpdata>& w, const std::function<void()>& act)
    {
        awaitPoll.disconnect();
        awaitPoll.setInterval(5);
        QObject::connect(&awaitPoll, &QTimer::timeout, [this, w, act] {
            if (w && w->checkRunning() && requestsFor(manifestPath) > 0) {
                awaitPoll.stop();
                act();
            }
        });
        awaitPoll.start();
    }

    // Waits until the window's check has run and returned.
    void waitForCheck(FrmUpdata* w)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w->Timer1.isEnabled() && !w->checkRunning(); }, testsupport::LongWaitMs));
    }

    TempFolder folder;
    LocalHttpServer server;
    QTimer awaitPoll;
    QString program;
    QByteArray manifestPath;
    QStringList reports;
    int ended = 0;
    int questions = 0;
};

} // namespace

TEST_F(FrmUpdataTest, LoadLaysOutTheInstalledVersionAndReplacesTheBanner)
{
    // A slow banner: the check does not start inside the load.
    HttpAnswer banner = HttpAnswer::ok("新公告\r\n&H000000FF\r\nhttp://example.com\r\n");
    banner.delayMs = 400;
    server.serve("/up/ad/site7/170100.rar", banner);
    server.serve(manifestPath, HttpAnswer::ok("201201010000\r\n"));
    FrmUpdata* w = WindowInstance<FrmUpdata>::get();
    EXPECT_EQ(requestsFor(manifestPath), 0);
    EXPECT_FALSE(w->checkRunning());
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->Timer1.isEnabled());
    EXPECT_EQ(w->size(), QSize(370, 250));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Dorvan练习系统"));
    EXPECT_EQ(w->Label4->text(), QStringLiteral("新版本检测——网页制作练习"));
    EXPECT_EQ(w->Label3->text(), QStringLiteral("当前题库版本是："));
    EXPECT_EQ(w->LblVer->text(), QStringLiteral("201201010000"));
    // Nothing is said of the latest version before the check has answered.
    EXPECT_EQ(w->Label1->text(), QStringLiteral("最新题库版本是："));
    EXPECT_EQ(w->Label2->text(), QString());
    EXPECT_EQ(w->Label3->pos(), QPoint(24, 64));
    EXPECT_EQ(w->LblVer->pos(), QPoint(120, 64));
    EXPECT_EQ(w->Label1->pos(), QPoint(24, 96));
    EXPECT_EQ(w->Label2->pos(), QPoint(24, 128));
    EXPECT_EQ(w->Command1->geometry(), QRect(232, 192, 90, 30));
    EXPECT_EQ(w->lblMove->geometry(), QRect(0, 0, 372, 36));
    EXPECT_FALSE(w->Command1->picture().isNull());
    EXPECT_TRUE(reports.isEmpty()) << reports.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(folder.readBytes(QStringLiteral("app/ksdata/170100.mxy")),
              QByteArray("新公告\r\n&H000000FF\r\nhttp://example.com\r\n"));
}

TEST_F(FrmUpdataTest, AFailedBannerDownloadKeepsTheOldBannerAndMissingPicturesAreReported)
{
    folder.writeBytes(QStringLiteral("app/ksdata/170100.mxy"), "old banner\r\n");
    server.serve("/up/ad/site7/170100.rar", HttpAnswer::cutOff(QByteArray(4000, 'x'), 10));
    sessionState().dataPath = folder.file(QStringLiteral("nowhere/"));
    sessionState().bankVersion.clear();
    FrmUpdata* w = WindowInstance<FrmUpdata>::get();
    EXPECT_EQ(folder.readBytes(QStringLiteral("app/ksdata/170100.mxy")), QByteArray("old banner\r\n"));
    EXPECT_EQ(reports.count(QStringLiteral("upload:53")), 4); // icon, background, logo, button face
    EXPECT_EQ(w->LblVer->text(), QString());
    EXPECT_EQ(w->Label1->text(), QStringLiteral("最新题库版本是："));
}

TEST_F(FrmUpdataTest, OpeningWithoutANewerBankShowsTheWindowUntilItIsClosed)
{
    server.serve(manifestPath, HttpAnswer::ok("201201010000\r\n"));
    openUpdateWindow();
    EXPECT_EQ(sessionState().updateWindowVisible, 1);
    QPointer<FrmUpdata> w = WindowInstance<FrmUpdata>::get();
    EXPECT_TRUE(w->isVisible());
    waitForCheck(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(requestsFor(manifestPath), 1);
    EXPECT_EQ(w->Label1->text(), QStringLiteral("最新题库版本是：201201010000"));
    EXPECT_EQ(w->Label2->text(), QStringLiteral("已是最新版本，无需升级。"));

    // A second press while it is open: no second load, no second check.
    openUpdateWindow();
    QTest::qWait(300);
    EXPECT_EQ(WindowInstance<FrmUpdata>::get(), w.data());
    EXPECT_EQ(requestsFor("/up/ad/site7/170100.rar"), 1);
    EXPECT_EQ(requestsFor(manifestPath), 1);

    // Closing unloads it; the next opening loads anew and checks again.
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_FALSE(WindowInstance<FrmUpdata>::isLoaded());
    openUpdateWindow();
    waitForCheck(WindowInstance<FrmUpdata>::get());
    EXPECT_EQ(requestsFor("/up/ad/site7/170100.rar"), 2);
    EXPECT_EQ(requestsFor(manifestPath), 2);
}

TEST_F(FrmUpdataTest, ADeclinedUpdateHidesTheWindowAndTheNextPressOnlyShowsItAgain)
{
    server.serve(manifestPath, HttpAnswer::ok("201206010000\r\n"));
    openUpdateWindow();
    FrmUpdata* w = WindowInstance<FrmUpdata>::get();
    waitForCheck(w);
    EXPECT_EQ(questions, 1);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(QFile::exists(program + QStringLiteral("/ksdata/288895.mxy")));

    openUpdateWindow();
    QTest::qWait(300);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(requestsFor(manifestPath), 2); // the first reading and the ksdata copy only
    EXPECT_EQ(ended, 0);
}

TEST_F(FrmUpdataTest, ClosingDuringTheWaitAbandonsTheCheckAndUnloadsAfterIt)
{
    HttpAnswer slow = HttpAnswer::ok("201206010000\r\n");
    slow.delayMs = 3000;
    server.serve(manifestPath, slow);
    answerComesWithinTheTimeOut();
    openUpdateWindow();
    QPointer<FrmUpdata> w = WindowInstance<FrmUpdata>::get();
    // The click comes while the check waits for the manifest (inside its event loop).
    bool runningAtClick = false;
    bool visibleAfterClick = true;
    whileTheManifestIsAwaited(w, [&] {
        runningAtClick = w->checkRunning();
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        visibleAfterClick = w->isVisible();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.isNull(); }, testsupport::LongWaitMs));
    EXPECT_TRUE(runningAtClick);
    EXPECT_FALSE(visibleAfterClick);
    EXPECT_EQ(questions, 0);
    EXPECT_FALSE(QFile::exists(program + QStringLiteral("/ksdata/288895.mxy")));
}

TEST_F(FrmUpdataTest, AFailedCheckSaysSoAndNeverClaimsTheBankIsCurrent)
{
    struct Case {
        const char* name;
        std::function<void()> setUp;
    };
    const Case cases[] = {
        {"server unreachable", [] { endpoints::setUpdateServer(LocalHttpServer::refusedUrl()); }},
        {"error page reading like a stamp", [this] { server.serve(manifestPath, HttpAnswer::withStatus(500, "2099 internal error")); }},
        {"unavailable", [this] { server.serve(manifestPath, HttpAnswer::withStatus(503, "201201010000")); }},
    };
    for (const Case& c : cases) {
        c.setUp();
        openUpdateWindow();
        QPointer<FrmUpdata> w = WindowInstance<FrmUpdata>::get();
        waitForCheck(w);
        EXPECT_TRUE(w->isVisible()) << c.name;
        EXPECT_EQ(w->Label2->text(), QStringLiteral("无法连接升级服务器，请稍后再试。")) << c.name;
        EXPECT_EQ(w->Label1->text(), QStringLiteral("最新题库版本是：")) << c.name;
        EXPECT_EQ(w->LblVer->text(), QStringLiteral("201201010000")) << c.name;
        EXPECT_EQ(questions, 0) << c.name;
        EXPECT_FALSE(QFile::exists(program + QStringLiteral("/ksdata/288895.mxy"))) << c.name;
        WindowInstance<FrmUpdata>::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        endpoints::setUpdateServer(server.baseUrl());
    }
}

TEST_F(FrmUpdataTest, ReopeningDuringAnAbandonedCheckKeepsTheWindowAndTheCheck)
{
    HttpAnswer slow = HttpAnswer::ok("201201010000\r\n");
    slow.delayMs = 3000;
    server.serve(manifestPath, slow);
    answerComesWithinTheTimeOut();
    openUpdateWindow();
    QPointer<FrmUpdata> w = WindowInstance<FrmUpdata>::get();
    // Closed, then opened again from the home page, both while the manifest is awaited.
    whileTheManifestIsAwaited(w, [&] {
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QTimer::singleShot(0, [&] { openUpdateWindow(); });
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return w && w->isVisible() && !w->checkRunning() && !w->Timer1.isEnabled(); }, testsupport::LongWaitMs));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(WindowInstance<FrmUpdata>::isLoaded());
    EXPECT_EQ(WindowInstance<FrmUpdata>::get(), w.data());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(requestsFor(manifestPath), 1);
    EXPECT_EQ(w->Label2->text(), QStringLiteral("已是最新版本，无需升级。"));
}

TEST_F(FrmUpdataTest, ATricklingBannerEndsAtItsDeadlineAndKeepsTheOldBanner)
{
    folder.writeBytes(QStringLiteral("app/ksdata/170100.mxy"), "old banner\r\n");
    server.serve("/up/ad/site7/170100.rar", HttpAnswer::trickle(QByteArray(500, 'x'), 1000));
    server.serve(manifestPath, HttpAnswer::ok("201201010000\r\n"));
    bankupdate::services().smallFile.deadlineMs = 1500;
    QElapsedTimer clock;
    clock.start();
    openUpdateWindow();
    // The whole banner would take 500 s; a busy machine may add to the deadline, never that much.
    EXPECT_LT(clock.elapsed(), 1500 + testsupport::LongWaitMs);
    EXPECT_TRUE(WindowInstance<FrmUpdata>::get()->isVisible());
    EXPECT_EQ(folder.readBytes(QStringLiteral("app/ksdata/170100.mxy")), QByteArray("old banner\r\n"));
}
