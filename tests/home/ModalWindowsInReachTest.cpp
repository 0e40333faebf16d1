// Every window of the program that blocks the others until it is answered (each modal window,
// and the update window while it downloads from a server that sends slowly): it belongs to the
// window it blocks and carries the program's window class; shown while that window is
// minimised, it brings it back; minimised by the window manager, it comes back at once;
// minimised with the window it belongs to, the two come back; once answered the windows it
// blocked take clicks again. A box opened from the question panel belongs to the editor the
// panel floats over, and opens over it. And the exam clock running out while a message box over the input-method setting is
// minimised: the paper is handed in and the score report takes clicks. Clicks go through the
// windows, as the window system delivers them: a window blocked by a modal one ignores them.
#include "../session/LeavePanelFixture.h"
#include "ModalWatcher.h"
#include "core/Endpoints.h"
#include "core/ErrorGuard.h"
#include "core/FrmStart.h"
#include "core/FrmVQMSGBOX.h"
#include "core/HttpGet.h"
#include "core/ProgramEnd.h"
#include "core/WindowInstance.h"
#include "core/WindowRules.h"
#include "home/DamagedRecords.h"
#include "platform/LinkOpener.h"
#include "session/ExitLianXi.h"
#include "session/FrmCZTS.h"
#include "session/FrmChengji.h"
#include "session/FrmEnd1.h"
#include "session/FrmEnd2.h"
#include "session/FrmIME.h"
#include "session/FrmLogon.h"
#include "session/ImeMenu.h"
#include "update/BankUpdate.h"
#include "update/FrmAbout.h"
#include "update/FrmUpdata.h"
#include "update/UpdateManifest.h"
#include "LocalHttpServer.h"

#include <QCheckBox>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

namespace {

// A left click on target, delivered to its window by the window system.
void clickThroughWindow(QWidget* target)
{
    QWidget* top = target->window();
    ASSERT_NE(top->windowHandle(), nullptr);
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, target->mapTo(top, target->rect().center()));
}

QAbstractButton* boxButton(QWidget* modal, QMessageBox::StandardButton which)
{
    auto* box = qobject_cast<QMessageBox*>(modal);
    return box ? box->button(which) : nullptr;
}

// The modal window that waits for its answer now.
QWidget* modalWindow()
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->isVisible() ? modal : nullptr;
}

// The shown window of class W, if any.
template <class W>
QWidget* shown()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<W*>(w) && w->isVisible())
            return w;
    return nullptr;
}

class ModalWindows : public PanelSession {
protected:
    void SetUp() override
    {
        PanelSession::SetUp();
        setEndProgramHandler([] {});
        leaveHooks() = LeaveHooks{};
        leaveHooks().unloadEditor = [] {};
        leaveHooks().armHomeReturn = [] {};
        leaveHooks().showHomePage = [this] { ++homeShown; };
        leaveHooks().tellUnsaved = [](const QStringList&) {};
        bankupdate::resetServices();
        errors::setReportHook([](const QString&, int, const QString&) {});
        s.productInfo[0] = QStringLiteral("全国");
        s.productInfo[9] = QStringLiteral("练习");
        s.moduleName = QStringLiteral("网页制作");
        behind.setObjectName(QStringLiteral("behind"));
        QObject::connect(&behind, &QPushButton::clicked, [this] { ++behindClicks; });
        // As large as an editor, under the middle of the screen where the boxes open.
        QRect editorArea(QPoint(0, 0), QSize(600, 440));
        editorArea.moveCenter(QGuiApplication::primaryScreen()->geometry().center());
        behind.setGeometry(editorArea);
        behind.show();
        page.setObjectName(QStringLiteral("page"));
    }
    void TearDown() override
    {
        page.hide();
        behind.hide();
        FrmLogon::unload();
        if (WindowInstance<FrmStart>::isLoaded())
            WindowInstance<FrmStart>::unload();
        FrmStart::setPlatform({});
        if (WindowInstance<FrmIME>::isLoaded())
            WindowInstance<FrmIME>::unload();
        FrmChengji::unload();
        WindowInstance<FrmUpdata>::unload();
        bankupdate::resetServices();
        endpoints::setUpdateServer({});
        errors::setReportHook({});
        leaveHooks() = LeaveHooks{};
        setEndProgramHandler({});
        PanelSession::TearDown();
    }

    // An exam paper of 40 questions with its panel up and its clock running.
    FrmTm* openExam()
    {
        startExamPaper();
        return openPanel();
    }

    void runOutOfTime(FrmTm* panel)
    {
        s.minutesLeft = 1;
        panel->TimeKS.onTick();
    }

    // A newer bank of one file, which the server sends a byte every 200 ms: the download goes
    // on until it is cancelled. The update's question and closing message are cases of their
    // own; here the candidate says yes.
    void serveAnUpdateThatSendsSlowly()
    {
        s.bankVersion = QStringLiteral("201201010000");
        endpoints::setUpdateServer(server.baseUrl());
        server.setHandler([](const testsupport::HttpRequestRecord& r) {
            if (r.path.endsWith("/288895.txt"))
                return testsupport::HttpAnswer::ok("201206010000\r\nD209901010000u1.mxy\r\n");
            if (r.path.endsWith("/u1.rar"))
                return testsupport::HttpAnswer::trickle(QByteArray(1000, 'x'), 200);
            return testsupport::HttpAnswer::ok("banner\r\n");
        });
        bankupdate::services().httpGet = [](const QString& address, int16_t) {
            return getHtmlStr(address, int16_t(testsupport::LongWaitMs / 1000));
        };
        bankupdate::services().askYesNo = [](const QString&, const QString&) { return true; };
        bankupdate::services().tell = [](const QString&, const QString&) {};
        bankupdate::services().bankFile = {1 << 20, 0, 30000, 0, 0}; // nothing but the cancel ends it
    }

    // Presses a hand-in confirmation's button once it could have been read: the test library's
    // clock, which times its clicks a double-click interval apart, moves on by the reading time.
    void pressConfirmation(VemoButton* button)
    {
        QTest::lastMouseTimestamp += HandInDialog::ReadingMs;
        clickThroughWindow(button);
    }

    // The question panel of an exam, up and worked in.
    FrmTm* workInTheExamPanel()
    {
        FrmTm* panel = openExam();
        panel->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(panel));
        return panel;
    }

    int homeShown = 0;
    QPushButton behind{QStringLiteral("a window behind")};
    QWidget page; // a page shown without being activated
    int behindClicks = 0;
    testsupport::LocalHttpServer server;
};

} // namespace

TEST_F(ModalWindows, EachBelongsToTheWindowItBlocksStaysInReachWithItAndOnceAnsweredLetsClicksThrough)
{
    struct Case {
        const char* window;
        std::function<void()> open;          // returns once the window is answered
        std::function<void(QWidget*)> answer; // presses the window's way out
        // The window it belongs to (null: the window behind, the one worked in when it opened).
        std::function<QWidget*()> owner = {};
        // The window once it blocks the others (null: the modal window).
        std::function<QWidget*()> find = modalWindow;
        // The window behind (the editor) is minimised before the window opens.
        bool editorMinimised = false;
        // The window opens within the window behind (the editor).
        bool overTheEditor = false;
        // It may belong to a window that belongs to the one expected (a confirmation over it).
        bool orToOneOverIt = false;
    };
    const auto pressNo = [](QWidget* m) { clickThroughWindow(boxButton(m, QMessageBox::No)); };
    const auto pressOk = [](QWidget* m) { clickThroughWindow(boxButton(m, QMessageBox::Ok)); };
    const auto pressBack = [this](QWidget* m) { pressConfirmation(static_cast<HandInDialog*>(m)->Command2); };
    const Case cases[] = {
        // The two boxes of the start come before any other window of the program.
        {"platform box: a second copy",
         [] {
             FrmStart::Platform p;
             p.anotherCopyRunning = [] { return true; };
             FrmStart::setPlatform(p);
             WindowInstance<FrmStart>::get()->load();
         },
         pressOk},
        {"platform box: the start check (no product file)",
         [this] {
             WindowInstance<FrmStart>::unload();
             FrmStart::Platform p;
             p.anotherCopyRunning = [] { return false; };
             p.programFolder = folder.path(); // no ver.txt there
             FrmStart::setPlatform(p);
             WindowInstance<FrmStart>::get()->load();
         },
         pressOk},
        {"first hand-in confirmation",
         [] {
             FrmEnd1 first;
             first.exec();
         },
         pressBack},
        {"first hand-in confirmation, from the panel that steps aside for it",
         [this] {
             handin::installHandIn();
             FrmTm* panel = openExam();
             ASSERT_TRUE(QTest::qWaitForWindowActive(panel));
             panel->CmdGN_Click(int(panel::Command::HandIn));
             panelHooks().showHandIn = {};
         },
         pressBack},
        {"final hand-in confirmation",
         [] {
             FrmEnd2 final;
             final.exec();
         },
         pressBack},
        {"time-out message", [this] { runOutOfTime(openExam()); }, pressOk},
        // Boxes opened from the question panel, which floats over the editor, the editor minimised.
        {"time-out message, from the panel worked in",
         [this] { runOutOfTime(workInTheExamPanel()); }, pressOk, {}, modalWindow, true, true},
        {"first hand-in confirmation, from the panel worked in",
         [this] {
             handin::installHandIn();
             workInTheExamPanel()->CmdGN_Click(int(panel::Command::HandIn));
             panelHooks().showHandIn = {};
         },
         pressBack, {}, modalWindow, true, true},
        {"answer-peek notice, from the panel worked in",
         [this] {
             workInTheExamPanel();
             answerpeek::showFrmCZTS();
         },
         [](QWidget* m) { clickThroughWindow(static_cast<FrmCZTS*>(m)->Command1); }, {}, modalWindow, true, true},
        {"input-method dialog, from the panel worked in",
         [this] {
             workInTheExamPanel();
             WindowInstance<FrmIME>::get()->exec();
             WindowInstance<FrmIME>::unload();
         },
         [](QWidget* m) { clickThroughWindow(static_cast<FrmIME*>(m)->LblClick[1]); }, {}, modalWindow, true, true},
        {"save failure at a leave, from the panel worked in",
         [this] {
             ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("ksdata/288893.mxy")));
             startSession(unitPractice, {201, 202, 203});
             s.panelCloseAllowed = true;
             s.questionStatus[0] = 4;
             FrmTm* panel = openPanel();
             panel->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(panel));
             leaveHooks().tellUnsaved = {};
             exitLianXi();
             leaveHooks().tellUnsaved = [](const QStringList&) {};
         },
         [](QWidget* m) { clickThroughWindow(static_cast<FrmVQMSGBOX*>(m)->LblClick[1]); }, {}, modalWindow, true, true},
        // The time-out while the first confirmation is open: its message opens over the editor.
        {"time-out message over an open hand-in confirmation",
         [this] {
             handin::installHandIn();
             FrmTm* panel = workInTheExamPanel();
             // The candidate answers the confirmations once the message is answered.
             ModalWatcher confirmations([](QWidget* modal) {
                 if (auto* confirmation = qobject_cast<HandInDialog*>(modal); confirmation && FrmTm::get()->timeUp())
                     clickThroughWindow(confirmation->Command1);
             });
             QTimer::singleShot(0, panel, [panel] {
                 (void)QTest::qWaitFor([] { return shown<FrmEnd1>() != nullptr; }, testsupport::LongWaitMs);
                 panel->TimeKS.onTick();
             });
             s.minutesLeft = 1;
             panel->CmdGN_Click(int(panel::Command::HandIn));
             panelHooks().showHandIn = {};
         },
         pressOk, {},
         [] {
             QWidget* m = modalWindow();
             return m && m->objectName() == QStringLiteral("TimeOutMessage") ? m : nullptr;
         },
         false, true, true},
        // At start the first page is shown and no window has been activated yet.
        {"a box at start, over the page not yet activated (damaged records)",
         [this] {
             QApplication::setActiveWindow(nullptr);
             page.setGeometry(behind.geometry());
             page.show();
             showMsgBox(damagedrecords::title(), MsgBoxIcon::Notice,
                        damagedrecords::message({QStringLiteral("ksdata/288892.mxy")}));
             page.hide();
         },
         [](QWidget* m) { clickThroughWindow(static_cast<FrmVQMSGBOX*>(m)->LblClick[1]); }, [this] { return &page; }},
        {"answer-peek notice", [] { answerpeek::showFrmCZTS(); },
         [](QWidget* m) { clickThroughWindow(static_cast<FrmCZTS*>(m)->Command1); }},
        {"answer-peek question (its notice not shown)",
         [] {
             FrmCZTS warning;
             warning.Command2_Click();
         },
         pressNo},
        {"input-method dialog",
         [] {
             WindowInstance<FrmIME>::get()->exec();
             WindowInstance<FrmIME>::unload();
         },
         [](QWidget* m) { clickThroughWindow(static_cast<FrmIME*>(m)->LblClick[1]); }},
        {"own message box (the home page's quit question)",
         [] { showMsgBox(QStringLiteral("退出系统"), MsgBoxIcon::Question, QStringLiteral("确定要退出吗？")); },
         [](QWidget* m) { clickThroughWindow(static_cast<FrmVQMSGBOX*>(m)->LblClick[0]); }},
        {"platform box: a link without a browser", [] { links::open(QStringLiteral("http://example.com/help")); },
         pressOk},
        {"platform box: the bank update's question",
         [] { bankupdate::services().askYesNo(QStringLiteral("有新题库，现在升级吗？"), QStringLiteral("升级")); }, pressNo},
        {"platform box: the bank update's closing message",
         [] { bankupdate::services().tell(bankupdate::cancelledMessage(), QStringLiteral("升级")); }, pressOk},
        {"update window, downloading from a server that sends slowly",
         [this] {
             serveAnUpdateThatSendsSlowly();
             openUpdateWindow();
             ASSERT_TRUE(QTest::qWaitFor([] { return !WindowInstance<FrmUpdata>::isLoaded(); }, testsupport::LongWaitMs));
         },
         [](QWidget* m) { clickThroughWindow(static_cast<FrmUpdata*>(m)->Command1); }, {},
         [] {
             auto* w = static_cast<FrmUpdata*>(shown<FrmUpdata>());
             return w && w->LblProgress->text().startsWith(QStringLiteral("正在下载第1/1个文件")) ? w : nullptr;
         }},
        {"About box", [] { showAbout(QStringLiteral("版本 1.0")); },
         [](QWidget* m) { clickThroughWindow(static_cast<FrmAbout*>(m)->LblClick[1]); }},
        {"log-on's quit question", [] { FrmLogon::showLogon()->CmdExit_Click(); }, pressNo, shown<FrmLogon>},
        {"leave confirmation (a paper's wrong list)",
         [this] {
             startPaperWrongReview();
             // The candidate works in the panel: its 退出练习 asks.
             ASSERT_TRUE(QTest::qWaitForWindowActive(openPanel()));
             s.questionStatus[1] = 4;
             exitLianXi();
         },
         pressNo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        setEndProgramHandler([] {});
        // The user works in the window behind.
        behind.raise();
        behind.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&behind));
        behindClicks = 0;
        if (c.editorMinimised)
            behind.setWindowState(behind.windowState() | Qt::WindowMinimized);
        enum class Step { Waiting, Minimised, OwnerMinimised, Answered } step = Step::Waiting;
        QPointer<QWidget> seen; // the window, while it lives
        QPointer<QWidget> owner;
        bool sawIt = false;
        bool ownedAsExpected = false;
        QString owners; // the owner seen and the one expected, by name
        QString windowClass;
        bool cameBack = false;
        bool cameBackWithOwner = false;
        bool editorCameBack = false;
        QString where; // the window's place, where it is not over the editor
        bool behindIgnoredAClick = false;
        {
            QTimer look;
            look.setInterval(10);
            QObject::connect(&look, &QTimer::timeout, [&] {
                QWidget* blocking = c.find();
                switch (step) {
                case Step::Waiting:
                    if (!blocking)
                        return;
                    if (!sawIt) {
                        seen = blocking;
                        sawIt = true;
                        owner = windowrules::ownerOf(blocking);
                        if (QWidget* expected = c.owner ? c.owner() : &behind) {
                            ownedAsExpected = owner == expected
                                || (c.orToOneOverIt && owner && windowrules::ownerOf(owner) == expected);
                            owners = (owner ? owner->objectName() : QStringLiteral("none")) + QStringLiteral(", not ")
                                + expected->objectName();
                        }
                        if (c.overTheEditor && !behind.geometry().contains(blocking->geometry())) {
                            const QRect r = blocking->geometry();
                            where = QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
                        }
                    }
                    // Shown while the editor is minimised, it brings the editor back.
                    if (c.editorMinimised && (behind.isMinimized() || !behind.isVisible()))
                        return;
                    editorCameBack = true;
                    windowClass = QCoreApplication::applicationName();
                    clickThroughWindow(&behind);
                    behindIgnoredAClick = behindClicks == 0;
                    // The window manager minimises it (a minimise button, Iconify in its menu).
                    step = Step::Minimised;
                    blocking->setWindowState(blocking->windowState() | Qt::WindowMinimized);
                    return;
                case Step::Minimised:
                    if (!seen || seen->isMinimized() || !seen->isVisible())
                        return;
                    cameBack = true;
                    step = Step::OwnerMinimised;
                    // The user minimises the window it belongs to; the window manager minimises
                    // the windows that belong to it with it.
                    if (owner) {
                        owner->setWindowState(owner->windowState() | Qt::WindowMinimized);
                        seen->setWindowState(seen->windowState() | Qt::WindowMinimized);
                    }
                    return;
                case Step::OwnerMinimised:
                    if (!seen || !owner || seen->isMinimized() || owner->isMinimized())
                        return;
                    cameBackWithOwner = seen->isVisible() && owner->isVisible();
                    step = Step::Answered;
                    c.answer(seen);
                    return;
                case Step::Answered:
                    return;
                }
            });
            look.start();
            // A window that never comes back is answered all the same, so that the case ends.
            QTimer giveUp;
            giveUp.setSingleShot(true);
            QObject::connect(&giveUp, &QTimer::timeout, [&] {
                if (seen && step != Step::Answered) {
                    step = Step::Answered;
                    c.answer(seen);
                }
            });
            giveUp.start(testsupport::LongWaitMs / 4);
            c.open();
        }
        ASSERT_TRUE(sawIt);
        EXPECT_EQ(windowClass, QString::fromLatin1(windowrules::kWindowClass));
        EXPECT_TRUE(ownedAsExpected) << owners.toStdString();
        EXPECT_TRUE(editorCameBack);
        EXPECT_TRUE(where.isEmpty()) << "not over the editor: " << where.toStdString();
        EXPECT_TRUE(behindIgnoredAClick);
        EXPECT_TRUE(cameBack);
        EXPECT_TRUE(cameBackWithOwner);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        clickThroughWindow(&behind);
        EXPECT_EQ(behindClicks, 1);

        s.panelCloseAllowed = true;
        FrmTm::unload();
        FrmChengji::unload();
        if (behind.isMinimized())
            behind.setWindowState(behind.windowState() & ~Qt::WindowMinimized);
        settleEvents();
    }
}

// The input method's "not saved" notice, over the input-method setting of an exam, minimised;
// the clock runs out. The time-out closes both; the candidate confirms the hand-in twice and
// the score report answers its buttons: 返回 leaves it for the home page.
TEST_F(ModalWindows, TheTimeOutOverAMinimisedMessageBoxReachesAReportThatTakesClicks)
{
    FrmTm* panel = openExam();
    handin::installHandIn();
    imemenu::installImeMenu();
    // The setting cannot be saved: its record's name is taken by a folder.
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("ksdata/288890.mxy")));

    QStringList steps;
    bool timeOutAsked = false;
    {
        ModalWatcher watcher([&](QWidget* modal) {
            if (modal->objectName() == QStringLiteral("FrmIME")) {
                if (steps.isEmpty()) {
                    steps << QStringLiteral("setting");
                    auto* ime = static_cast<FrmIME*>(modal);
                    QTimer::singleShot(0, ime, [ime] { clickThroughWindow(ime->Check1); });
                }
                return;
            }
            if (qobject_cast<FrmVQMSGBOX*>(modal)) {
                if (!timeOutAsked) {
                    timeOutAsked = true;
                    steps << QStringLiteral("not saved, minimised");
                    modal->setWindowState(Qt::WindowMinimized);
                    QTimer::singleShot(0, panel, [&] { runOutOfTime(panel); });
                }
                return; // the candidate leaves it alone
            }
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                if (box->objectName() == QStringLiteral("TimeOutMessage")) {
                    steps << QStringLiteral("time-out message");
                    clickThroughWindow(box->button(QMessageBox::Ok));
                }
                return;
            }
            if (auto* confirmation = qobject_cast<HandInDialog*>(modal)) {
                steps << confirmation->objectName();
                pressConfirmation(confirmation->Command1);
            }
        });
        // A message box that the time-out left open would keep the report blocked: it is
        // named and closed, so that the test ends.
        QTimer giveUp;
        giveUp.setSingleShot(true);
        QObject::connect(&giveUp, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->isModal() && !qobject_cast<HandInDialog*>(w)) {
                    steps << QStringLiteral("left open: ") + w->objectName();
                    w->close();
                }
        });
        giveUp.start(testsupport::LongWaitMs / 4);
        imemenu::imeSettingClicked(*panel);
    }
    EXPECT_EQ(steps.join(QStringLiteral(" | ")).toStdString(),
              "setting | not saved, minimised | time-out message | FrmEnd1 | FrmEnd2");
    ASSERT_TRUE(FrmChengji::isLoaded());
    FrmChengji* report = WindowInstance<FrmChengji>::get();
    EXPECT_TRUE(report->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    clickThroughWindow(report->Command2);
    EXPECT_FALSE(FrmChengji::isLoaded());
    EXPECT_EQ(homeShown, 1);
}
