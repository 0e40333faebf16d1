// The exam dialogs on a question panel with a fake editor: the log-on's screens and its end,
// the hand-in confirmations, the score report's buttons and the answer-peek warning.
#include "ExamDialogsFixture.h"

#include <QStyle>

TEST_F(ExamDialogs, LogonTakesTheCandidateDataAndStartsTheExamWhenTheBarIsFull)
{
    int started = 0;
    FrmLogon::setStartExam([&] { ++started; });
    FrmLogon* w = FrmLogon::showLogon();
    w->Timer1_Timer();
    EXPECT_TRUE(w->Picture1->isVisible());
    EXPECT_FALSE(w->Picture2->isVisible());

    w->TxtSFZ->clear();
    QTest::keyClicks(w->TxtSFZ, QStringLiteral("12a- 3x"));
    EXPECT_EQ(w->TxtSFZ->text(), QStringLiteral("123"));
    w->TxtZwh->setText(QStringLiteral("7"));
    w->CmdLog_Click();
    EXPECT_EQ(s.seatNumber, QStringLiteral("07"));
    EXPECT_EQ(s.idCardNumber, logon::defaultIdCardNumber().left(15) + QStringLiteral("123"));
    EXPECT_EQ(s.examSitting, QStringLiteral("18"));
    EXPECT_EQ(s.archiveNumber, QStringLiteral("888888"));
    EXPECT_EQ(w->LblName->text(), QStringLiteral("张三"));
    EXPECT_EQ(w->LblKm->text(), QStringLiteral("网页制作"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}年\\d\\d月\\d\\d日$")).match(w->LblDate->text()).hasMatch());
    EXPECT_TRUE(w->Picture2->isVisible());
    EXPECT_TRUE(w->Timer2.isEnabled());

    s.examStartTime.clear();
    s.currentQuestion = 9;
    int ticks = 0;
    QPointer<FrmLogon> guard(w);
    while (FrmLogon::isLoaded() && ticks < 20) {
        w->Timer2_Timer();
        ++ticks;
    }
    EXPECT_EQ(ticks, 7);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(s.currentQuestion, 1);
    EXPECT_EQ(s.examStartTime.size(), 19);
    settleEvents();
    EXPECT_TRUE(guard.isNull());
}

// Every value of the confirmation screen shows whole on its label's line in the fonts here,
// whose bold digits and letters are wider and whose lines are taller than the design's sizes:
// the text as the label draws it lies inside the label, its line centred on the design label's
// (where the picture has the caption), at the design's left edge.
TEST_F(ExamDialogs, LogonConfirmationShowsEveryValueWholeOnItsLabelsLine)
{
    struct Case {
        const char* what;
        const char* name;
        const char* module;
        const char* seat;
        const char* id;
        QDate date;
    } cases[] = {
        {"the sample's candidate", "Veqo1", "网页制作", "18", "110101199001011234", QDate(2026, 12, 28)},
        {"wide letters and digits", "WWMMWW", "网页制作员", "88", "888888888888888888", QDate(2028, 10, 30)},
        {"a Chinese name and an X", "欧阳娜娜", "网页", "7", "11010119900101123X", QDate(2027, 1, 31)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s.candidateName = QString::fromUtf8(c.name);
        s.moduleName = QString::fromUtf8(c.module);
        setLocalClock([&] { return QDateTime(c.date, QTime(15, 0)); });
        FrmLogon* w = FrmLogon::showLogon();
        w->Timer1_Timer();
        const QList<QLabel*> values{w->LblName, w->LblZwh, w->LblCC, w->LblKm, w->LblSfz, w->LblDah, w->LblDate};
        QList<QRect> designPlaces;
        for (QLabel* l : values)
            designPlaces << l->geometry();
        w->TxtZwh->setText(QString::fromUtf8(c.seat));
        w->TxtSFZ->setText(QString::fromUtf8(c.id));
        w->CmdLog_Click();
        EXPECT_EQ(w->LblSfz->text().size(), 18);
        EXPECT_EQ(w->LblDah->text(), QStringLiteral("888888"));
        EXPECT_EQ(w->LblDate->text(), c.date.toString(QStringLiteral("yyyy年MM月dd日")));
        for (qsizetype k = 0; k < values.size(); ++k) {
            QLabel* l = values.at(k);
            SCOPED_TRACE(l->objectName().toStdString() + " \"" + l->text().toStdString() + "\"");
            const QRect text = l->style()->itemTextRect(l->fontMetrics(), l->contentsRect(), int(l->alignment()), true, l->text());
            EXPECT_TRUE(l->rect().contains(text)) << "text " << text.width() << "x" << text.height() << " in a label of "
                                                  << l->width() << "x" << l->height();
            const QRect design = designPlaces.at(k);
            EXPECT_EQ(l->x(), design.x());
            EXPECT_NEAR(l->y() + text.y() + text.height() / 2.0, design.y() + design.height() / 2.0, 1.0);
        }
        FrmLogon::unload();
        settleEvents();
    }
}

// The screens that fill the screen show their design picture in its middle, at the first
// placing and again when the window's size changes: the log-on screen's two panels as the score
// report's picture.
TEST_F(ExamDialogs, FullScreenScreensKeepTheirPictureInTheMiddle)
{
    struct Case {
        const char* name;
        std::function<QWidget*()> show;
        std::function<void(QWidget*)> place; // the one-shot placing after the load
        std::function<QList<QWidget*>(QWidget*)> pictures;
    };
    const Case cases[] = {
        {"log-on", [] { return FrmLogon::showLogon(); }, [](QWidget* w) { static_cast<FrmLogon*>(w)->Timer1_Timer(); },
         [](QWidget* w) {
             auto* l = static_cast<FrmLogon*>(w);
             return QList<QWidget*>{l->Picture1, l->Picture2};
         }},
        {"score report", [] { return FrmChengji::showReport(); },
         [](QWidget* w) { static_cast<FrmChengji*>(w)->Timer1_Timer(); },
         [](QWidget* w) { return QList<QWidget*>{static_cast<FrmChengji*>(w)->Picture1}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* w = c.show();
        for (const QSize size : {QSize(1280, 1024), QSize(1024, 768)}) {
            w->resize(size);
            c.place(w);
            for (QWidget* p : c.pictures(w)) {
                EXPECT_EQ(p->size(), QSize(800, 600));
                EXPECT_EQ(p->geometry().center(), w->rect().center()) << size.width();
            }
        }
        // Resized after the placing.
        w->resize(1600, 1200);
        for (QWidget* p : c.pictures(w))
            EXPECT_EQ(p->geometry().center(), w->rect().center());
    }
}

// The screens that fill the screen are maximised where a window manager maximises windows;
// where none would (X without a window manager), they take the whole screen themselves.
TEST_F(ExamDialogs, FullScreenScreensFillTheScreenAlsoWithoutAWindowManager)
{
    struct Case {
        const char* name;
        std::function<QWidget*()> show;
        std::function<void()> unload;
    };
    const Case cases[] = {
        {"log-on", [] { return FrmLogon::showLogon(); }, [] { FrmLogon::unload(); }},
        {"score report", [] { return FrmChengji::showReport(); }, [] { FrmChengji::unload(); }},
    };
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    for (const Case& c : cases) {
        for (const bool managed : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (managed ? ", maximised by the window manager" : ", no window manager"));
            windows::setManagerMaximises([managed] { return managed; });
            QWidget* w = c.show();
            EXPECT_EQ(w->isMaximized(), managed);
            EXPECT_TRUE(QTest::qWaitFor([&] { return w->geometry().size() == screen.size(); }, testsupport::LongWaitMs))
                << w->width() << "x" << w->height();
            if (!managed) {
                EXPECT_EQ(w->geometry(), screen);
            }
            c.unload();
        }
    }
    windows::setManagerMaximises({});
}

// Only what the key filter lets through reaches the ID box, whichever way it is entered: an
// input method's commit passes the filter character by character, and pasting does nothing.
TEST_F(ExamDialogs, LogonIdBoxTakesOnlyFilteredCharactersFromInputMethodsAndPastes)
{
    FrmLogon* w = FrmLogon::showLogon();
    w->Timer1_Timer();
    IdCardBox* box = w->TxtSFZ;
    struct Case {
        const char* before;
        const char* commit;
        const char* after;
    };
    const Case cases[] = {
        {"", "ab中-", ""},
        {"12", "ab中-", "12"},
        {"", "12", "12"},
        {"", "1a2中3-", "123"},
        {"1234567890123456", "x", "1234567890123456"},
        {"12345678901234567", "x", "12345678901234567x"},
        {"12345678901234567", "89", "123456789012345678"},
        {"", "\b1", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commit);
        box->setText(QString::fromUtf8(c.before));
        QInputMethodEvent composing(QStringLiteral("中"), {});
        QApplication::sendEvent(box, &composing);
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8(c.commit));
        QApplication::sendEvent(box, &commit);
        EXPECT_EQ(box->text(), QString::fromUtf8(c.after));
    }

    QGuiApplication::clipboard()->setText(QStringLiteral("ab中-"));
    box->setText(QStringLiteral("12"));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("12"));
}

TEST_F(ExamDialogs, LogonQuitAsksAndReturnsHomeOnlyOnYes)
{
    bool answer = false;
    QString title;
    FrmLogon::setAskQuit([&](const QString& t, const QString& prompt) {
        title = t;
        EXPECT_EQ(prompt, QStringLiteral("确实要退出考试系统吗？"));
        return answer;
    });
    s.productInfo[0] = QStringLiteral("模拟");
    FrmLogon* w = FrmLogon::showLogon();
    EXPECT_FALSE(w->close()); // no way out but the quit area
    w->CmdExit_Click();
    EXPECT_TRUE(FrmLogon::isLoaded());
    EXPECT_EQ(home.shown, 0);
    EXPECT_EQ(title, QStringLiteral("模拟Dorvan"));
    answer = true;
    w->CmdExit_Click();
    EXPECT_FALSE(FrmLogon::isLoaded());
    EXPECT_EQ(home.shown, 1);
}

TEST_F(ExamDialogs, HandInDialogsCloseOnlyByTheirButtons)
{
    for (int i = 0; i < 40; ++i)
        s.questionStatus[i] = 1;
    FrmEnd1 first;
    EXPECT_EQ(first.Label1->text(), QStringLiteral("\r\n您是否确定交卷?"));
    EXPECT_EQ(first.windowTitle(), QStringLiteral("重要提示"));
    first.show();
    EXPECT_FALSE(first.close());
    emit first.Command1->Click(-1);
    EXPECT_EQ(first.result(), QDialog::Accepted);

    FrmEnd2 final;
    EXPECT_TRUE(final.Label1->text().startsWith(QStringLiteral("按“交卷”后您将退出本场考试")));
    final.show();
    emit final.Command2->Click(-1);
    EXPECT_EQ(final.result(), QDialog::Rejected);
}

TEST_F(ExamDialogs, BackDocksThePanelAgainAfterTheHandInButtonMovedIt)
{
    FrmTm* panel = openPanel();
    panel->CmdGN_Click(panel::Command::HandIn); // no hand-in hook installed: moved and hidden only
    EXPECT_EQ(panel->pos(), QPoint(0, 0));
    EXPECT_FALSE(panel->isVisible());
    handin::backToExam();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->geometry().topLeft(), panel::dockedRect(editor.rect, panel->size()).topLeft());
}

TEST_F(ExamDialogs, HandInResetsTheClockKeepsThePanelAndShowsTheReport)
{
    FrmTm* panel = openPanel();
    for (int i = 0; i < 40; ++i)
        s.questionStatus[i] = i < 30 ? 5 : 1;
    folder.writeLines(QStringLiteral("bank/288891.mxy"), {QStringLiteral("0102"), QStringLiteral("40")});
    handin::handIn();
    EXPECT_EQ(s.minutesLeft, 50);
    EXPECT_EQ(panel->LblTime->text(), QStringLiteral("剩余50分钟"));
    EXPECT_EQ(panel->LblTimeJD->width(), 0);
    EXPECT_TRUE(FrmTm::isLoaded());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(panel->TimeKS.isEnabled());
    ASSERT_TRUE(FrmChengji::isLoaded());
    FrmChengji* report = FrmChengji::showReport();
    EXPECT_EQ(report->Label1->text(), QStringLiteral("第1套得分：75分"));
    EXPECT_EQ(s.examStartTime, QStringLiteral("-1"));

    report->CmTNO_Click(3);
    EXPECT_EQ(report->LblTiMuYQ->text(), QStringLiteral("第3题： 第三题"));

    // Back home: the papers tab is pressed once the home page is up.
    bool armed = false;
    leaveHooks().armHomeReturn = [&] { armed = true; };
    report->Command2_Click();
    settleEvents();
    EXPECT_FALSE(FrmChengji::isLoaded());
    EXPECT_EQ(s.returnButton, 17);
    EXPECT_TRUE(armed);
    EXPECT_EQ(home.shown, 1);
}

// The window manager's close (Alt+F4) on the report is its return button: the home page comes
// up on the papers tab, so the program is never left running without a window.
TEST_F(ExamDialogs, ReportClosedFromOutsideReturnsToTheHomePage)
{
    openPanel();
    handin::handIn();
    FrmChengji* report = FrmChengji::showReport();
    ASSERT_TRUE(report->windowHandle());
    int armed = 0;
    leaveHooks().armHomeReturn = [&] { ++armed; };
    QPointer<FrmChengji> gone(report);

    // A spontaneous close, twice in a row, as an impatient candidate may press it.
    report->windowHandle()->close();
    report->windowHandle()->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return gone.isNull(); }, testsupport::LongWaitMs));
    EXPECT_FALSE(FrmChengji::isLoaded());
    EXPECT_EQ(home.shown, 1);
    EXPECT_EQ(armed, 1);
    EXPECT_EQ(s.returnButton, 17);
}

// The same close in a program of its own (this test program, run again on the case below):
// the candidate, back on the home page, leaves the program there, and a second start then
// finds the single-copy lock free. A report that hid itself would keep that program running
// with no window and the lock held.
TEST(ReportCloseRestart, ASecondStartIsAcceptedAfterTheReportWasClosedFromOutside)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QProcess first;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    // The first copy ends the program on its own, so its fixture's temporary folder is never
    // removed there: it goes inside this test's folder, which is.
    env.insert(QStringLiteral("TMPDIR"), runtime.path());
    first.setProcessEnvironment(env);
    first.setProcessChannelMode(QProcess::MergedChannels);
    first.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=ExamDialogs.DISABLED_FirstCopyClosesItsReportFromOutside")});
    // The copy's own wait for its home page, and its start.
    ASSERT_TRUE(first.waitForFinished(2 * testsupport::LongWaitMs));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0) << first.readAll().toStdString();

    SingleInstanceLock second(runtime.path() + QStringLiteral("/webeditor-trainer.lock"));
    EXPECT_TRUE(second.tryAcquire());
}

// The first copy of the case above: it holds the program's lock, reaches the score report,
// closes it from outside and, once the home page is up, leaves the program there.
TEST_F(ExamDialogs, DISABLED_FirstCopyClosesItsReportFromOutside)
{
    ASSERT_FALSE(anotherCopyRunning());
    openPanel();
    handin::handIn();
    FrmChengji* report = FrmChengji::showReport();
    struct LeavingHome : HomePageLink {
        void show() override { endProgram(); }
    } leavingHome;
    setHomePageLink(&leavingHome);
    report->windowHandle()->close();
    QTest::qWait(testsupport::LongWaitMs);
    FAIL() << "the home page never came up";
}

TEST_F(ExamDialogs, PaperReviewRunsTheSamePaperInPracticeWithTheClockStopped)
{
    FrmTm* panel = openPanel();
    handin::handIn();
    FrmChengji* report = FrmChengji::showReport();
    s.questionDone[4] = QStringLiteral("T");
    s.currentQuestion = 12;
    report->Command1_Click();
    settleEvents();
    EXPECT_FALSE(FrmChengji::isLoaded());
    EXPECT_EQ(s.panelMode.value(), practice);
    EXPECT_EQ(s.sessionMode, fixedPaper);
    EXPECT_EQ(s.questionDone[4], QStringLiteral("F"));
    EXPECT_EQ(s.currentQuestion, 1);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->TimerREDO.isEnabled());
    EXPECT_FALSE(panel->TimeKS.isEnabled());
    EXPECT_EQ(panel->geometry().topLeft(), panel::dockedRect(editor.rect, panel->size()).topLeft());
}

TEST_F(ExamDialogs, AnswerPeekNeedsAYesAndThenTurnsTheExamIntoPractice)
{
    FrmTm* panel = openPanel();
    bool answer = false;
    FrmCZTS::setAskPeek([&](const QString& title, const QString&) {
        EXPECT_EQ(title, QStringLiteral("不建议您立即看答案"));
        return answer;
    });
    s.currentStep = 4;
    panel->FrmKSXX->show();
    FrmCZTS warning;
    warning.show();
    warning.Command2_Click();
    EXPECT_TRUE(warning.isVisible());
    EXPECT_EQ(s.examStartTime, QStringLiteral("2026-01-02 03:04:05"));
    EXPECT_TRUE(panel->TimeKS.isEnabled());

    answer = true;
    warning.Command2_Click();
    EXPECT_FALSE(warning.isVisible());
    EXPECT_EQ(s.panelMode.value(), practice);
    EXPECT_FALSE(isExam(s));
    // Nothing of the exam stays: its clock and its candidate information.
    EXPECT_FALSE(panel->TimeKS.isEnabled());
    EXPECT_FALSE(panel->FrmKSXX->isVisible());
    EXPECT_EQ(s.examStartTime, QStringLiteral("-1"));
    EXPECT_EQ(s.currentStep, 1);
    EXPECT_TRUE(s.demoRunning);
    EXPECT_TRUE(panel->PicUnit->isVisible());
    for (panel::Command c : panel::BottomRow)
        EXPECT_EQ(panel->button(c)->isVisible(), !examOnly(c)) << int(c);
    EXPECT_TRUE(panel->TimStartYS.isEnabled());
    s.demoRunning = false;
    panel->TimStartYS.setEnabled(false);
}

TEST_F(ExamDialogs, AnyOtherClickClosesTheWarning)
{
    FrmCZTS warning;
    warning.show();
    QTest::mouseClick(warning.Label2, Qt::LeftButton);
    EXPECT_FALSE(warning.isVisible());
    EXPECT_EQ(s.panelMode.value(), exam);
}

// The wrong-question review refused on the report: a full-score paper has nothing to review, and
// a wrong list that cannot be built is reported. Either way the candidate is told and the
// report stays, with the exam's session untouched and no scratch set written.
TEST_F(ExamDialogs, WrongReviewThatCannotStartSaysWhyAndStaysOnTheReport)
{
    struct Case {
        const char* name;
        const char* wrongList; // the paper's list after the report, null: as the report wrote it
        QString title;
        QString prompt;
        QStringList reports;
    };
    const QList<Case> cases = {
        {"full score", nullptr, QStringLiteral("没有生成错题"),
         QStringLiteral("\r\n\r\n\r\n本次考试没有错题，不需要错题复习。"), {}},
        {"blank list", "    ", QStringLiteral("没有生成错题"),
         QStringLiteral("\r\n\r\n\r\n本次考试没有错题，不需要错题复习。"), {}},
        {"unit file missing", "0105", applicationTitle(s),
         QStringLiteral("\r\n\r\n\r\n错题复习无法开始：错题文件或题库文件无法读取，请检查题库。"),
         {QStringLiteral("initshiti:53")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList reports;
        errors::setReportHook([&](const QString& key, int number, const QString&) {
            reports << key + QStringLiteral(":") + QString::number(number);
        });
        // Each case an exam of its own: the refused review of the case before left practice.
        startExamPaper();
        FrmTm* panel = openPanel();
        s.sourceIndex = 0;
        for (int i = 0; i < 40; ++i)
            s.questionStatus[i] = 5;
        handin::handIn();
        if (c.wrongList)
            folder.writeLines(QStringLiteral("ksdata/182400.mxy"), {QString::fromUtf8(c.wrongList)});
        FrmChengji* report = FrmChengji::showReport();

        QStringList boxes;
        {
            ModalWatcher answer([&](QWidget* modal) {
                if (auto* box = qobject_cast<FrmVQMSGBOX*>(modal)) {
                    boxes << box->LblTitle->text() + QStringLiteral("|") + box->LblPrompt->text();
                    QTest::mouseClick(box->LblClick[1], Qt::LeftButton);
                }
            });
            report->Command3_Click();
        }
        // The box shows the prompt's CR LF as line breaks.
        EXPECT_EQ(boxes, QStringList{c.title + QStringLiteral("|") + QString(c.prompt).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))});
        EXPECT_EQ(reports, c.reports);
        EXPECT_TRUE(FrmChengji::isLoaded());
        EXPECT_TRUE(report->isVisible());
        EXPECT_EQ(s.sessionMode, fixedPaper);
        EXPECT_EQ(s.fileOffset, 0);
        EXPECT_EQ(s.questionCount, 40);
        EXPECT_FALSE(panel->isVisible());
        EXPECT_FALSE(panel->TimerREDO.isEnabled());
        EXPECT_TRUE(folder.readBytes(QStringLiteral("bank/288869.mxy")).isEmpty());

        errors::setReportHook({});
        FrmChengji::unload();
        settleEvents();
    }
}
