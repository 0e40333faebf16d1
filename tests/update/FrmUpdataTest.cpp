// The update window: its load (layout, captions, banner download), the opening from the home
// page, its one check per load and what it says of it and of what it waits for, closing,
// closing while the check waits, and reopening then.
#include "FrmUpdataFixture.h"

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
// mark at its end included), so that the next start reads it; text that is no notice, or an
// answer with nothing in it, is not stored, and a damaged notice in place is not written over.
TEST_F(FrmUpdataTest, TheBannerIsStoredOnlyAsANoticeAndNeverOverADamagedOne)
{
    const QByteArray served = cp936::encode(QStringLiteral("新版题库已发布\r\n255\r\n")) + '\x1A';
    struct Case {
        const char* what;
        QByteArray inPlace, served, after;
    } cases[] = {
        {"a notice ending in the end-of-file mark", "old banner\r\n", served, served},
        {"text with a control character", "old banner\r\n", "text\x01\r\n", "old banner\r\n"},
        {"an answer with nothing in it", "old banner\r\n", QByteArray(""), "old banner\r\n"},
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
        if (c.after == served) { // the notice stored reads at the next start
            EXPECT_EQ(records::readRecord(program + QStringLiteral("/ksdata/170100.mxy"), records::RecordKind::Notice).value(1),
                      QStringLiteral("255"));
        }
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
    EXPECT_EQ(w->LblProgress->text(), QString()); // no longer waiting: the line is gone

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
        EXPECT_EQ(w->LblProgress->text(), QString()) << c.name;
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

// While the window waits for the server it says what for: the notice banner during its load,
// the newest version, the file list. The banner and the file list block the home page (another
// window's click is dropped); the version's wait does not. The server holds each answer back
// until the window's button ends the wait.
TEST_F(FrmUpdataTest, TheWindowSaysWhatItWaitsFor)
{
    struct Case {
        const char* name;
        QString line;
        bool blocks;
        int heldRequest; // which request the server holds back (1 the banner, 2 the manifest's first reading, 3 its copy)
    };
    const Case cases[] = {
        {"banner", QStringLiteral("正在从升级服务器下载公告…"), true, 1},
        {"newest version", QStringLiteral("正在查询最新题库版本…"), false, 2},
        {"file list", QStringLiteral("正在下载升级文件清单…"), true, 3},
    };
    answerComesWithinTheTimeOut();
    for (const Case& c : cases) {
        int requests = 0;
        server.setHandler([&](const testsupport::HttpRequestRecord&) {
            ++requests;
            if (requests != c.heldRequest)
                return requests == 1 ? HttpAnswer::ok("新公告\r\n") : HttpAnswer::ok("201206010000\r\n");
            // The first reading waits for its time-out; the downloads end with the button.
            HttpAnswer held = c.heldRequest == 2 ? HttpAnswer::ok("201206010000\r\n") : HttpAnswer::never();
            held.delayMs = 3000;
            return held;
        });
        QPushButton other(QStringLiteral("单元练习"));
        other.show();
        int otherClicks = 0;
        QObject::connect(&other, &QPushButton::clicked, [&] { ++otherClicks; });
        WindowWatch watch;
        bool seen = false;
        watch.onLook = [&](FrmUpdata* w) {
            if (!seen && requests == c.heldRequest && w->isVisible() && w->LblProgress->isVisible() &&
                w->LblProgress->text() == c.line) {
                seen = true;
                QTest::mouseClick(&other, Qt::LeftButton);
                QTest::mouseClick(w->Command1, Qt::LeftButton);
            }
        };
        openUpdateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !WindowInstance<FrmUpdata>::isLoaded(); }, testsupport::LongWaitMs)) << c.name;
        EXPECT_TRUE(seen) << c.name << ": " << watch.progressLines.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(otherClicks, c.blocks ? 0 : 1) << c.name;
        EXPECT_EQ(requests, c.heldRequest) << c.name; // nothing after the close
        EXPECT_EQ(questions, 0) << c.name;
        server.setHandler({});
    }
}
