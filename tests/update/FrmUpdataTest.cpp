// The update window: its load (layout, captions, banner download), the opening from the home
// page, its one check per load and what it says of it, closing, closing while the check
// waits, and reopening then; its downloads against a trickling server, their progress and
// their cancel; a manifest copy that the disk cannot take.
#define QTEST_QPA_MOUSE_HANDLING
#include "update/BankUpdate.h"
#include "update/FrmUpdata.h"
#include "update/UpdateManifest.h"

#include "core/Endpoints.h"
#include "core/ErrorGuard.h"
#include "core/HttpGet.h"
#include "core/PictureLoader.h"
#include "core/ProgramEnd.h"
#include "core/SessionState.h"
#include "core/WindowInstance.h"
#include "formats/Cp936.h"
#include "formats/UserRecords.h"

#include "LocalHttpServer.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <optional>
#include <algorithm>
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
        server.serve("/up/ad/site7/170100.rar", HttpAnswer::ok(cp936::encode(QStringLiteral("新公告\r\n&H000000FF\r\nhttp://example.com\r\n"))));
        errors::setReportHook([this](const QString& key, int number, const QString&) {
            reports.append(key + QLatin1Char(':') + QString::number(number));
        });
        setEndProgramHandler([this] { ++ended; });
        bankupdate::services().askYesNo = [this](const QString&, const QString&) {
            ++questions;
            return yes;
        };
        bankupdate::services().tell = [this](const QString& text, const QString&) { told.append(text); };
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
    QStringList told;
    int ended = 0;
    int questions = 0;
    bool yes = false;
};

// Looks at the update window every 50 ms while the test waits, also inside the window's own
// waits (its load, its downloads): asks it to repaint, counts the paints that came, notes
// whether it was visible and what its progress line said.
class WindowWatch : public QObject {
public:
    WindowWatch()
    {
        QCoreApplication::instance()->installEventFilter(this);
        connect(&timer_, &QTimer::timeout, this, [this] { look(); });
        timer_.start(50);
    }
    ~WindowWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

    static FrmUpdata* window()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* u = qobject_cast<FrmUpdata*>(w))
                return u;
        }
        return nullptr;
    }

    std::function<void(FrmUpdata*)> onLook; // run at each look while the window exists
    int paints = 0;
    int visibleLooks = 0;
    QStringList progressLines; // each distinct line once, in order

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<FrmUpdata*>(receiver))
            ++paints;
        return false;
    }

private:
    void look()
    {
        FrmUpdata* w = window();
        if (!w)
            return;
        if (w->isVisible())
            ++visibleLooks;
        w->update();
        const QString line = w->LblProgress->text();
        if (!line.isEmpty() && !progressLines.contains(line))
            progressLines.append(line);
        if (onLook)
            onLook(w);
    }

    QTimer timer_;
};

} // namespace

TEST_F(FrmUpdataTest, LoadLaysOutTheInstalledVersionAndReplacesTheBanner)
{
    // A slow banner: the check does not start inside the load.
    HttpAnswer banner = HttpAnswer::ok(cp936::encode(QStringLiteral("新公告\r\n&H000000FF\r\nhttp://example.com\r\n")));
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
              cp936::encode(QStringLiteral("新公告\r\n&H000000FF\r\nhttp://example.com\r\n")));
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

// The banner is stored as it arrives when it is a notice (the server's text, a DOS end-of-file
// mark at its end included), so that the next start reads it; text that is no notice is not
// stored, and a damaged notice in place is not written over.
TEST_F(FrmUpdataTest, TheBannerIsStoredOnlyAsANoticeAndNeverOverADamagedOne)
{
    const QByteArray served = cp936::encode(QStringLiteral("新版题库已发布\r\n255\r\n")) + '\x1A';
    struct Case {
        const char* what;
        QByteArray inPlace, served, after;
    } cases[] = {
        {"a notice ending in the end-of-file mark", "old banner\r\n", served, served},
        {"text with a control character", "old banner\r\n", "text\x01\r\n", "old banner\r\n"},
        {"a notice over a damaged one", "text\x01\r\n", served, "text\x01\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.writeBytes(QStringLiteral("app/ksdata/170100.mxy"), c.inPlace);
        server.serve("/up/ad/site7/170100.rar", HttpAnswer::ok(c.served));
        WindowInstance<FrmUpdata>::get();
        EXPECT_EQ(folder.readBytes(QStringLiteral("app/ksdata/170100.mxy")), c.after);
        WindowInstance<FrmUpdata>::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (c.after == served) // the notice stored reads at the next start
            EXPECT_EQ(records::readRecord(program + QStringLiteral("/ksdata/170100.mxy"), records::RecordKind::Notice).value(1),
                      QStringLiteral("255"));
    }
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
    testsupport::waitPastTimers(w->Timer1.interval()); // the timer that runs a check
    EXPECT_EQ(WindowInstance<FrmUpdata>::get(), w.data());
    EXPECT_EQ(requestsFor("/up/ad/site7/170100.rar"), 1);
    EXPECT_EQ(requestsFor(manifestPath), 1);

    // Pressed again while the user has minimised it: it comes back, raised and active.
    w->setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(w->isMinimized());
    openUpdateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->isVisible() && !w->isMinimized(); }, testsupport::LongWaitMs));
    EXPECT_TRUE(QTest::qWaitForWindowActive(w.data(), testsupport::LongWaitMs));
    EXPECT_EQ(WindowInstance<FrmUpdata>::get(), w.data());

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

TEST_F(FrmUpdataTest, EscClosesTheWindowAsItsButtonDoes)
{
    // After the check the window unloads; while the check waits it hides and unloads after it.
    server.serve(manifestPath, HttpAnswer::ok("201201010000\r\n"));
    openUpdateWindow();
    QPointer<FrmUpdata> w = WindowInstance<FrmUpdata>::get();
    waitForCheck(w);
    ASSERT_TRUE(w->isVisible());
    QTest::keyClick(w.data(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_FALSE(WindowInstance<FrmUpdata>::isLoaded());

    HttpAnswer slow = HttpAnswer::ok("201206010000\r\n");
    slow.delayMs = 3000;
    server.serve(manifestPath, slow);
    answerComesWithinTheTimeOut();
    openUpdateWindow();
    w = WindowInstance<FrmUpdata>::get();
    bool visibleAfterEsc = true;
    whileTheManifestIsAwaited(w, [&] {
        QTest::keyClick(w.data(), Qt::Key_Escape);
        visibleAfterEsc = w->isVisible();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.isNull(); }, testsupport::LongWaitMs));
    EXPECT_FALSE(visibleAfterEsc);
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(ended, 0);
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
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->isVisible(); }, testsupport::LongWaitMs));
    testsupport::waitPastTimers(w->Timer1.interval()); // no check follows
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(requestsFor(manifestPath), 2); // the first reading and the ksdata copy only
    // It shows the newer version it found.
    EXPECT_EQ(w->Label1->text(), QStringLiteral("最新题库版本是：201206010000"));
    EXPECT_EQ(w->LblVer->text(), QStringLiteral("201201010000"));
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

TEST_F(FrmUpdataTest, ATricklingBannerIsGivenUpOrClosedWhileTheWindowShowsAndAnswers)
{
    struct Case {
        const char* name;
        DownloadLimits limits;
        bool close; // the window's button is pressed during the download
    };
    const Case cases[] = {
        // Windows of 2 s: long enough for the window to be seen repainting on a loaded machine.
        {"given up by its rate", {4 << 20, 0, 30000, 2000, 200}, false},
        {"closed with the button", {4 << 20, 0, 30000, 0, 0}, true},
    };
    for (const Case& c : cases) {
        folder.writeBytes(QStringLiteral("app/ksdata/170100.mxy"), "old banner\r\n");
        server.serve("/up/ad/site7/170100.rar", HttpAnswer::trickle(QByteArray(500, 'x'), 300));
        server.serve(manifestPath, HttpAnswer::ok("201201010000\r\n"));
        bankupdate::services().smallFile = c.limits;
        const int manifestGets = requestsFor(manifestPath);
        WindowWatch watch;
        bool pressed = false;
        int checkDelay = 0;
        watch.onLook = [&](FrmUpdata* w) {
            checkDelay = w->Timer1.interval();
            if (c.close && !pressed && w->isVisible() && watch.paints >= 3) {
                pressed = true;
                QTest::mouseClick(w->Command1, Qt::LeftButton);
            }
        };
        QElapsedTimer clock;
        clock.start();
        const testsupport::EventLoopDelay delay;
        openUpdateWindow();
        EXPECT_LT(clock.elapsed(), 10000 + delay.ms()) << c.name; // the trickle would take 150 s
        // Shown and repainting during the download, not only after it.
        EXPECT_GE(watch.visibleLooks, 3) << c.name;
        EXPECT_GE(watch.paints, 3) << c.name;
        EXPECT_EQ(folder.readBytes(QStringLiteral("app/ksdata/170100.mxy")), QByteArray("old banner\r\n")) << c.name;
        if (c.close) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(pressed) << c.name;
            EXPECT_FALSE(WindowInstance<FrmUpdata>::isLoaded()) << c.name;
            testsupport::waitPastTimers(checkDelay); // the check's timer would have come due
            EXPECT_EQ(requestsFor(manifestPath), manifestGets) << c.name; // no check after a close
        } else {
            FrmUpdata* w = WindowInstance<FrmUpdata>::get();
            EXPECT_TRUE(w->isVisible()) << c.name;
            waitForCheck(w);
            EXPECT_EQ(w->Label2->text(), QStringLiteral("已是最新版本，无需升级。")) << c.name;
            WindowInstance<FrmUpdata>::unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_EQ(QDir(program + QStringLiteral("/ksdata")).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("170100.mxy")})
            << c.name;
    }
}

namespace {

// Two bank files of the sample's data folder, out of date, with old contents to keep.
const QByteArray kOldU1("old u1\r\n");
const QByteArray kOldU2("old u2\r\n");
const QString kNoneOfTwo = QStringLiteral("已更新0/2文件，2个文件未能更新，下次检查时将再次提供升级。请重新打开软件！");

} // namespace

class FrmUpdataDownloadTest : public FrmUpdataTest {
protected:
    void SetUp() override
    {
        FrmUpdataTest::SetUp();
        yes = true;
        dataFolder = QDir(sessionState().dataPath).dirName().toUtf8();
        server.serve(manifestPath, HttpAnswer::ok("201206010000\r\nD209901010000u1.mxy\r\nD209901010000u2.mxy\r\n"));
        writeOld();
        installed = folder.readBytes(QStringLiteral("app/") + QString::fromUtf8(dataFolder) + QStringLiteral("/288895.mxy"));
        dataFiles = files();
    }
    void writeOld()
    {
        folder.writeBytes(dataFile("u1.mxy"), kOldU1);
        folder.writeBytes(dataFile("u2.mxy"), kOldU2);
    }
    QString dataFile(const char* name) const { return QStringLiteral("app/") + QString::fromUtf8(dataFolder) + QLatin1Char('/') + QString::fromUtf8(name); }
    QByteArray fileOnServer(const char* name) const { return "/up/dorvn/wy/" + dataFolder + '/' + name; }
    QStringList files() const { return QDir(folder.file(dataFile(""))).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    // Nothing was recorded, the old files are kept byte for byte, no temporary was left.
    void expectNothingChanged(const char* name)
    {
        EXPECT_EQ(folder.readBytes(dataFile("288895.mxy")), installed) << name;
        EXPECT_EQ(folder.readBytes(dataFile("u1.mxy")), kOldU1) << name;
        EXPECT_EQ(folder.readBytes(dataFile("u2.mxy")), kOldU2) << name;
        EXPECT_EQ(files(), dataFiles) << name;
    }

    QByteArray dataFolder;
    QByteArray installed;
    QStringList dataFiles;
};

TEST_F(FrmUpdataDownloadTest, TricklingBankFilesAreGivenUpWhileTheWindowShowsWhichFileAndHowFar)
{
    bankupdate::services().bankFile = {1 << 20, 0, 30000, 1000, 2000};
    for (const char* f : {"u1.rar", "u2.rar"})
        server.serve(fileOnServer(f), HttpAnswer::trickle(QByteArray(1000, 'x'), 300));
    bool visibleAtMessage = true;
    bankupdate::services().tell = [&](const QString& text, const QString&) {
        told.append(text);
        visibleAtMessage = WindowInstance<FrmUpdata>::get()->isVisible();
    };
    WindowWatch watch;
    int paintsAtFirstLine = -1;
    int visibleWithProgress = 0;
    watch.onLook = [&](FrmUpdata* w) {
        if (w->LblProgress->text().isEmpty())
            return;
        if (paintsAtFirstLine < 0)
            paintsAtFirstLine = watch.paints;
        visibleWithProgress += w->isVisible();
    };
    QElapsedTimer clock;
    clock.start();
    const testsupport::EventLoopDelay delay;
    openUpdateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended == 1; }, testsupport::LongWaitMs));
    EXPECT_LT(clock.elapsed(), 15000 + delay.ms()); // two windows of 1 s and the rest; the trickle would take 10 minutes

    EXPECT_EQ(questions, 1);
    EXPECT_EQ(told, QStringList{kNoneOfTwo});
    expectNothingChanged("trickle");
    // The window was back, repainting, saying which file of how many and how far.
    FrmUpdata* w = WindowInstance<FrmUpdata>::get();
    EXPECT_GE(visibleWithProgress, 5); // 2 s of downloads, looked at every 50 ms
    ASSERT_GE(watch.progressLines.size(), 2) << watch.progressLines.join(QLatin1Char(' ')).toStdString();
    const auto shown = [&](const QString& start) {
        return std::any_of(watch.progressLines.begin(), watch.progressLines.end(),
                           [&](const QString& line) { return line.startsWith(start); });
    };
    EXPECT_TRUE(watch.progressLines.first().startsWith(QStringLiteral("正在下载第1/2个文件")));
    EXPECT_TRUE(shown(QStringLiteral("正在下载第1/2个文件，已完成")));
    EXPECT_TRUE(shown(QStringLiteral("正在下载第2/2个文件，已完成")));
    EXPECT_TRUE(watch.progressLines.last().startsWith(QStringLiteral("正在下载第2/2个文件")));
    EXPECT_GE(watch.paints - paintsAtFirstLine, 5);
    // The window, kept above the others, steps aside for the closing message.
    EXPECT_FALSE(visibleAtMessage);
    EXPECT_EQ(w->Label1->text(), QStringLiteral("最新题库版本是：201206010000"));
    // Its button is the cancel button now.
    EXPECT_EQ(w->Command1->picture().toImage(), pictures::loadDataPicture(QStringLiteral("l20000")).toImage());
}

TEST_F(FrmUpdataDownloadTest, ACancelBeforeAnyFileIsReplacedGoesBackToTheOldBankAndNoOtherWindowTakesInput)
{
    // The window's button or Esc, pressed while the first file downloads.
    bankupdate::services().bankFile = {1 << 20, 0, 30000, 0, 0}; // nothing but the cancel ends it
    const std::function<void(FrmUpdata*)> cancels[] = {
        [](FrmUpdata* w) { QTest::mouseClick(w->Command1, Qt::LeftButton); },
        [](FrmUpdata* w) { QTest::keyClick(w, Qt::Key_Escape); },
    };
    for (const auto& cancel : cancels) {
        const int way = int(&cancel - cancels);
        told.clear();
        server.serve(fileOnServer("u1.rar"), HttpAnswer::trickle(QByteArray(1000, 'x'), 200));
        server.serve(fileOnServer("u2.rar"), HttpAnswer::ok("new u2"));
        QPushButton other(QStringLiteral("单元练习"));
        other.resize(120, 40);
        other.show();
        int otherClicks = 0;
        QObject::connect(&other, &QPushButton::clicked, [&] { ++otherClicks; });
        WindowWatch watch;
        bool cancelled = false;
        watch.onLook = [&](FrmUpdata* w) {
            if (!cancelled && w->isVisible() && w->LblProgress->text().contains(QStringLiteral("1/2"))) {
                QTest::mouseClick(&other, Qt::LeftButton);
                cancelled = true;
                cancel(w);
            }
        };
        openUpdateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !WindowInstance<FrmUpdata>::isLoaded(); }, testsupport::LongWaitMs)) << way;
        EXPECT_TRUE(cancelled) << way;
        QCoreApplication::processEvents();
        EXPECT_EQ(otherClicks, 0) << way;
        EXPECT_EQ(requestsFor(fileOnServer("u2.rar")), 0) << way;
        // The program goes on with the old bank.
        EXPECT_EQ(ended, 0) << way;
        EXPECT_EQ(told, QStringList{bankupdate::cancelledMessage()}) << way;
        expectNothingChanged("cancel");
        EXPECT_EQ(sessionState().bankVersion, QStringLiteral("201201010000"));
    }
}

TEST_F(FrmUpdataDownloadTest, ACancelAfterAFileWasReplacedEndsTheProgramAsBefore)
{
    bankupdate::services().bankFile = {1 << 20, 0, 30000, 0, 0};
    server.serve(fileOnServer("u1.rar"), HttpAnswer::ok("new u1"));
    server.serve(fileOnServer("u2.rar"), HttpAnswer::trickle(QByteArray(1000, 'x'), 200));
    WindowWatch watch;
    bool cancelled = false;
    watch.onLook = [&](FrmUpdata* w) {
        if (!cancelled && w->isVisible() && w->LblProgress->text().contains(QStringLiteral("2/2"))) {
            cancelled = true;
            QTest::mouseClick(w->Command1, Qt::LeftButton);
        }
    };
    openUpdateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended == 1; }, testsupport::LongWaitMs));
    EXPECT_TRUE(cancelled);
    // The message says the cancel is why the second file was not updated, and why the program
    // still ends.
    EXPECT_EQ(told, QStringList{QStringLiteral("升级已取消。取消前已有文件被更新，程序需要关闭后重新打开。\n"
                                               "已更新1/2文件，1个文件未能更新，下次检查时将再次提供升级。请重新打开软件！")});
    EXPECT_EQ(folder.readBytes(dataFile("u1.mxy")), QByteArray("new u1"));
    EXPECT_EQ(folder.readBytes(dataFile("u2.mxy")), kOldU2);
    EXPECT_EQ(folder.readBytes(dataFile("288895.mxy")), installed);
}

TEST_F(FrmUpdataDownloadTest, AManifestCopyThatCannotBeStoredIsToldAsStorageNotAsTheServer)
{
    FrmUpdata* w = nullptr;
    {
        testsupport::FileSizeLimit full(10); // the copy is about 70 bytes
        openUpdateWindow();
        w = WindowInstance<FrmUpdata>::get();
        waitForCheck(w);
    }
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(w->Label1->text(), QStringLiteral("最新题库版本是：201206010000"));
    EXPECT_EQ(w->Label2->text(), QStringLiteral("升级文件无法保存。"));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("升级文件无法保存到文件夹“") + program + QStringLiteral("/ksdata”。")))
        << told[0].toStdString();
    EXPECT_FALSE(QFile::exists(program + QStringLiteral("/ksdata/288895.mxy")));
    expectNothingChanged("full disk");
}
