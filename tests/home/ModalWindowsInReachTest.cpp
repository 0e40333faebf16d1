// Every modal window the program can open, minimised by the window manager while it waits for
// its answer: it comes back at once, and once answered the windows it blocked take clicks
// again. And the exam clock running out while a message box over the input-method setting is
// minimised: the paper is handed in and the score report takes clicks. Clicks go through the
// windows, as the window system delivers them: a window blocked by a modal one ignores them.
#include "../session/LeavePanelFixture.h"
#include "../session/ModalWatcher.h"
#include "core/FrmStart.h"
#include "core/FrmVQMSGBOX.h"
#include "core/ProgramEnd.h"
#include "core/WindowInstance.h"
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
        // The hand-in confirmations take a press only once they have been up a moment, on a
        // clock the test moves on before each press.
        HandInDialog::setClock([this] { return now; });
        s.productInfo[0] = QStringLiteral("全国");
        s.productInfo[9] = QStringLiteral("练习");
        s.moduleName = QStringLiteral("网页制作");
        behind.setObjectName(QStringLiteral("behind"));
        QObject::connect(&behind, &QPushButton::clicked, [this] { ++behindClicks; });
        behind.show();
    }
    void TearDown() override
    {
        behind.hide();
        HandInDialog::setClock(nullptr);
        FrmLogon::unload();
        if (WindowInstance<FrmStart>::isLoaded())
            WindowInstance<FrmStart>::unload();
        FrmStart::setPlatform({});
        if (WindowInstance<FrmIME>::isLoaded())
            WindowInstance<FrmIME>::unload();
        FrmChengji::unload();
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

    // Presses a hand-in confirmation's button once it could have been read.
    void pressConfirmation(VemoButton* button)
    {
        now += 1000;
        clickThroughWindow(button);
    }

    int homeShown = 0;
    qint64 now = 100000;
    QPushButton behind{QStringLiteral("a window behind")};
    int behindClicks = 0;
};

} // namespace

TEST_F(ModalWindows, EachMinimisedComesBackAndOnceAnsweredTheWindowsBehindTakeClicks)
{
    struct Case {
        const char* window;
        std::function<void()> open;          // returns once the window is answered
        std::function<void(QWidget*)> answer; // presses the window's way out
    };
    const auto pressNo = [](QWidget* m) { clickThroughWindow(boxButton(m, QMessageBox::No)); };
    const auto pressOk = [](QWidget* m) { clickThroughWindow(boxButton(m, QMessageBox::Ok)); };
    const auto pressBack = [this](QWidget* m) { pressConfirmation(static_cast<HandInDialog*>(m)->Command2); };
    const Case cases[] = {
        {"first hand-in confirmation",
         [] {
             FrmEnd1 first;
             first.exec();
         },
         pressBack},
        {"final hand-in confirmation",
         [] {
             FrmEnd2 final;
             final.exec();
         },
         pressBack},
        {"time-out message", [this] { runOutOfTime(openExam()); }, pressOk},
        {"answer-peek notice", [] { answerpeek::showFrmCZTS(); },
         [](QWidget* m) { clickThroughWindow(static_cast<FrmCZTS*>(m)->Command1); }},
        {"answer-peek question",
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
        {"platform box: a second copy",
         [] {
             FrmStart::Platform p;
             p.anotherCopyRunning = [] { return true; };
             FrmStart::setPlatform(p);
             WindowInstance<FrmStart>::get()->load();
         },
         pressOk},
        {"platform box: the bank update's question",
         [] { bankupdate::services().askYesNo(QStringLiteral("有新题库，现在升级吗？"), QStringLiteral("升级")); }, pressNo},
        {"About box", [] { showAbout(QStringLiteral("版本 1.0")); },
         [](QWidget* m) { clickThroughWindow(static_cast<FrmAbout*>(m)->LblClick[1]); }},
        {"log-on's quit question", [] { FrmLogon::showLogon()->CmdExit_Click(); }, pressNo},
        {"leave confirmation (a paper's wrong list)",
         [this] {
             startPaperWrongReview();
             openPanel();
             s.questionStatus[1] = 4;
             exitLianXi();
         },
         pressNo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        behindClicks = 0;
        bool minimised = false;
        bool cameBack = false;
        bool behindIgnoredAClick = false;
        bool answered = false;
        QPointer<QWidget> seen;
        {
            ModalWatcher watcher([&](QWidget* modal) {
                if (answered)
                    return;
                if (!minimised) {
                    // The window manager minimises it (a minimise button, Iconify in its menu).
                    minimised = true;
                    seen = modal;
                    modal->setWindowState(modal->windowState() | Qt::WindowMinimized);
                    return;
                }
                if (modal->isMinimized())
                    return;
                cameBack = modal == seen;
                clickThroughWindow(&behind);
                behindIgnoredAClick = behindClicks == 0;
                answered = true;
                c.answer(modal);
            });
            // A window that never comes back is answered all the same, so that the case ends.
            QTimer giveUp;
            giveUp.setSingleShot(true);
            QObject::connect(&giveUp, &QTimer::timeout, [&] {
                if (QWidget* modal = QApplication::activeModalWidget(); modal && !answered) {
                    answered = true;
                    c.answer(modal);
                }
            });
            giveUp.start(testsupport::LongWaitMs / 4);
            c.open();
        }
        EXPECT_TRUE(minimised);
        EXPECT_TRUE(cameBack);
        EXPECT_TRUE(behindIgnoredAClick);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        clickThroughWindow(&behind);
        EXPECT_EQ(behindClicks, 1);

        s.panelCloseAllowed = true;
        FrmTm::unload();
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
