// Start-up: the second copy, the splash, errors during the load, and the one hand-over.
#include "FrmStartFixture.h"

TEST_F(FrmStartTest, ASecondCopyShowsTheMessageAndEndsWithoutReadingOrWriting)
{
    // The first copy holds the real lock file.
    const QString lockPath = program.file(QStringLiteral("trainer.lock"));
    SingleInstanceLock firstCopy(lockPath);
    ASSERT_TRUE(firstCopy.tryAcquire());
    // Shared so the lambda's copies all use one lock object. The first copy already holds the
    // lock, so tryAcquire fails and the fake reports another copy running.
    auto mine = std::make_shared<SingleInstanceLock>(lockPath);
    platform.anotherCopyRunning = [mine] { return !mine->tryAcquire(); };
    // Taken before the start, so any file start-up touched, the lock file included, would show up.
    const auto before = snapshot(program.path());

    FrmStart* w = startWindow();

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, QStringLiteral("系统提示"));
    EXPECT_EQ(messages[0].second,
              QStringLiteral("考试练习系统已在运行。如果你没有找到，请关闭其它窗口和程序，或者注销或重启。"));
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->Timer1->isEnabled());
    // Nothing from the program folder was read: the module name, folder and scale keep their reset
    // values.
    const SessionState& s = sessionState();
    EXPECT_TRUE(s.moduleName.isEmpty());
    EXPECT_TRUE(s.programFolder.isEmpty());
    EXPECT_EQ(s.scaleX, 0.0);
    EXPECT_TRUE(registry.values.empty());
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(snapshot(program.path()), before);
    // The second copy's failed attempt leaves the first copy's lock held.
    EXPECT_TRUE(firstCopy.isHeld());
}

TEST_F(FrmStartTest, TheSplashIsFourHundredByTwoHundredWithItsTextCentred)
{
    // l20059.mxy is the splash background and l62011.mxy the icon. Both are PNGs under the bank's
    // names.
    writePicture(QStringLiteral("l20059.mxy"), {400, 200}, QColor(30, 60, 140));
    writePicture(QStringLiteral("l62011.mxy"), {32, 32}, Qt::red);
    SessionState& s = sessionState();
    // Set to non-default values so the start's resetting of both is visible below.
    s.fileOffset = 7;
    s.demoRunning = true;

    FrmStart* w = startWindow();

    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->size(), QSize(400, 200));
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Dorvan练习系统"));
    // The program names itself to the desktop by its window class, from the application name:
    // the desktop file's name, Latin-1 as a window class must be, not the Chinese title. Its
    // display name stays unset (it follows the application name): on X11 the toolkit appends
    // a display name to every window title.
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("webeditor-trainer"));
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("webeditor-trainer"));
    // A new application name changes the display name, so no display name of its own was set.
    QCoreApplication::setApplicationName(QStringLiteral("probe"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("probe"));
    QCoreApplication::setApplicationName(QStringLiteral("webeditor-trainer"));
    // A window shown without a title of its own (the question panel, the picture) takes the
    // program's title.
    QWidget untitled(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    untitled.show();
    // The untitled window takes the program title.
    EXPECT_EQ(untitled.windowTitle(), s.programTitle);
    EXPECT_FALSE(w->windowIcon().isNull());
    EXPECT_EQ(w->Label1->text(), QStringLiteral("正在启动网页制作考试练习系统，请稍候..."));
    EXPECT_EQ(w->Label1->font().pointSizeF(), 11.0);
    EXPECT_EQ(w->Label1->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(w->Label1->y(), 144);
    // Centred to within one pixel: x = (400 - width) / 2. For example, width 300 gives x 50, and
    // 2·50 + 300 - 400 = 0.
    EXPECT_LE(std::abs(2 * w->Label1->x() + w->Label1->width() - 400), 1);
    EXPECT_EQ(s.scaleX, 1.0);
    EXPECT_EQ(s.scaleY, 1.0);
    EXPECT_EQ(s.fileOffset, 0);
    EXPECT_FALSE(s.demoRunning);
    EXPECT_EQ(s.candidateName, QStringLiteral("考生甲"));
    EXPECT_EQ(s.osVersion, QStringLiteral("6.1"));
    EXPECT_TRUE(w->Timer1->isEnabled());
    EXPECT_EQ(w->Timer1->interval(), 100);
    // The log path stays empty until the hand-over.
    EXPECT_TRUE(s.logFilePath.isEmpty());

    // The background picture is painted under the text.
    const QImage shot = w->grab().toImage();
    // Pixel (5, 5) lies above the label, so it shows the background picture's colour.
    EXPECT_EQ(QColor(shot.pixel(5, 5)), QColor(30, 60, 140));
}

TEST_F(FrmStartTest, TheTextStaysCentredWhateverTheTitlesLength)
{
    for (const QString& title : {QStringLiteral("甲"), QStringLiteral("一个很长很长很长很长很长很长的产品名称练习系统")}) {
        program.writeLines(QStringLiteral("ver.txt"), digitpacked::packLines({QStringLiteral("网页制作"), title,
                                                                              QStringLiteral("wydata"), QStringLiteral("12")}));
        // A fresh window for each title. The unload below makes get() build a new one.
        FrmStart* w = startWindow();
        EXPECT_LE(std::abs(2 * w->Label1->x() + w->Label1->width() - w->width()), 1) << title.toStdString();
        WindowInstance<FrmStart>::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FrmStartTest, ScaleFactorsFollowTheScreensTwipsPerPixel)
{
    platform.twipsPerPixelX = 12;
    platform.twipsPerPixelY = 12;
    startWindow();
    // The expected 0.8 equals 12 divided by 15.
    EXPECT_DOUBLE_EQ(sessionState().scaleX, 0.8);
    EXPECT_DOUBLE_EQ(sessionState().scaleY, 0.8);
}

TEST_F(FrmStartTest, MissingOrBrokenFilesAreReportedAndStartUpGoesOn)
{
    struct Case {
        bool withVerTxt;
        QByteArray icon; // empty: no icon file
        int readInfoReports;
        std::vector<int> startloadNumbers;
    };
    // Both cases keep ver.txt; an empty icon means no icon file is written. The numbers are the
    // exact startload sequence. The second number differs when an icon file exists but is not a
    // picture.
    const std::vector<Case> cases = {
        // No splash picture and no icon.
        {true, QByteArray(), 0, {53, 53}},
        // No splash picture; an icon that is no picture.
        {true, QByteArray("not a picture"), 0, {53, 481}},
    };
    for (const Case& c : cases) {
        reports.clear();
        if (!c.withVerTxt)
            QFile::remove(program.file(QStringLiteral("ver.txt")));
        if (!c.icon.isEmpty())
            program.writeBytes(QStringLiteral("wydata/l62011.mxy"), c.icon);

        FrmStart* w = startWindow();

        std::vector<int> numbers;
        int readInfoReports = 0;
        for (const Report& r : reports) {
            if (r.key == QStringLiteral("startload"))
                numbers.push_back(r.number);
            readInfoReports += r.key == QStringLiteral("readInfo");
        }
        EXPECT_EQ(numbers, c.startloadNumbers);
        EXPECT_GE(readInfoReports, c.readInfoReports);
        // The window falls back to the application's own icon.
        EXPECT_TRUE(w->windowIcon().cacheKey() == QApplication::windowIcon().cacheKey());
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->Timer1->isEnabled());
        EXPECT_TRUE(w->Label1->text().startsWith(QStringLiteral("正在启动")));

        WindowInstance<FrmStart>::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Restores ver.txt for the next case.
        program.writeLines(QStringLiteral("ver.txt"),
                           digitpacked::packLines({QStringLiteral("网页制作"), QStringLiteral("网页制作考试练习系统"),
                                                   QStringLiteral("wydata"), QStringLiteral("12")}));
    }
}

// Without its product file, data folder or bank index the program would end silently, show an
// empty home page or read a bank outside its folder: it names the file and ends instead,
// before the splash, and nothing is written.
TEST_F(FrmStartTest, AMissingOrDamagedStartFileIsNamedAndEndsTheProgram)
{
    // Builds a ver.txt that is valid except for the data folder line.
    const auto packedVer = [](const QString& dataFolder) {
        return digitpacked::packLines({QStringLiteral("网页制作"), QStringLiteral("网页制作考试练习系统"), dataFolder,
                                       QStringLiteral("12")});
    };
    struct Case {
        const char* name;
        std::function<void(TempFolder&)> damage;
        QString named; // the message names this file or folder
    };
    const std::vector<Case> cases = {
        {"no ver.txt", [](TempFolder& p) { QFile::remove(p.file("ver.txt")); }, "ver.txt"},
        {"garbage ver.txt", [](TempFolder& p) { p.writeBytes("ver.txt", "\x01\xff garbage 99999999\r\n12345\r\n"); },
         "ver.txt"},
        {"data folder outside", [&](TempFolder& p) { p.writeLines("ver.txt", packedVer("../elsewhere")); }, "ver.txt"},
        {"data folder absolute", [&](TempFolder& p) { p.writeLines("ver.txt", packedVer("/tmp")); }, "ver.txt"},
        {"data folder with a drive", [&](TempFolder& p) { p.writeLines("ver.txt", packedVer("C:wydata")); }, "ver.txt"},
        {"data folder with a control character",
         [&](TempFolder& p) { p.writeLines("ver.txt", packedVer(QStringLiteral("wy\tdata"))); }, "ver.txt"},
        {"no data folder", [](TempFolder& p) { QDir(p.file("wydata")).removeRecursively(); }, "wydata"},
        {"no bank index", [](TempFolder& p) { QFile::remove(p.file("wydata/288891.mxy")); }, "wydata/288891.mxy"},
        {"bank index without units", [](TempFolder& p) { p.writeLines("wydata/288891.mxy", {"xx"}); },
         "wydata/288891.mxy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder outside;
        // A fresh folder per case, so one case's damage does not carry into the next.
        TempFolder p;
        p.writeLines("ver.txt", packedVer("wydata"));
        p.writeLines("wydata/288892.mxy", {"0"});
        p.writeLines("wydata/288891.mxy", {"0102", "0504"});
        p.mkdir("ksdata");
        c.damage(p);
        // Taken after the damage, so the comparison shows that the start itself wrote nothing.
        const auto before = snapshot(p.path());
        messages.clear();
        ends = 0;
        // The start window must read this case's folder, not the fixture's.
        platform.programFolder = p.path();
        FrmStart::setPlatform(platform);
        FrmStart* w = WindowInstance<FrmStart>::get();
        w->start();

        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(w->isVisible());
        EXPECT_FALSE(w->Timer1->isEnabled());
        ASSERT_EQ(messages.size(), 1u);
        // The file or folder is named between Chinese quotation marks.
        EXPECT_TRUE(messages[0].second.contains(QStringLiteral("“") + c.named + QStringLiteral("”")))
            << messages[0].second.toStdString();
        EXPECT_EQ(snapshot(p.path()), before);
        EXPECT_TRUE(registry.values.empty());
        WindowInstance<FrmStart>::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FrmStartTest, TwoTicksHandOverOnceNameTheLogAndUnloadTheWindow)
{
    FrmStart* w = startWindow();
    // Ticks are called directly. The second tick must not show the home page again.
    w->Timer1->onTick();
    w->Timer1->onTick();

    EXPECT_EQ(home.shows, 1);
    EXPECT_FALSE(w->Timer1->isEnabled());
    // The file name comes from the clock: 2024-01-02 03:04:05 becomes 20240102030405.txt.
    EXPECT_EQ(sessionState().logFilePath, program.path() + QStringLiteral("/ksdata/20240102030405.txt"));
    EXPECT_FALSE(WindowInstance<FrmStart>::isLoaded());
    // The log file itself waits for its first entry.
    EXPECT_FALSE(QFile::exists(sessionState().logFilePath));
}

TEST_F(FrmStartTest, TheTimerHandsOverAbout100MsAfterTheLoad)
{
    const int interval = startWindow()->Timer1->interval();
    EXPECT_EQ(home.shows, 0);
    // The real timer does the hand-over this time.
    EXPECT_TRUE(QTest::qWaitFor([] { return !WindowInstance<FrmStart>::isLoaded(); }, testsupport::LongWaitMs));
    EXPECT_EQ(home.shows, 1);
    // Lets another interval pass, so a second tick would have shown the page again.
    testsupport::waitPastTimers(interval); // a tick that would come next has come
    EXPECT_EQ(home.shows, 1);
}

TEST_F(FrmStartTest, AHomePageThatEndsTheProgramStopsTheHandOverThere)
{
    home.endsProgram = true;
    FrmStart* w = startWindow();
    w->Timer1->onTick();

    EXPECT_EQ(home.shows, 1);
    EXPECT_EQ(ends, 1);
    // Ending inside show() stops the hand-over before the log is named and before the window
    // unloads.
    EXPECT_TRUE(sessionState().logFilePath.isEmpty());
    EXPECT_TRUE(WindowInstance<FrmStart>::isLoaded());
}
