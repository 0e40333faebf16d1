// The exam clock running out while a window is open over the paper, on the real question
// panel, editor window, hand-in confirmations, answer-peek warning, input-method setting and
// demonstration player, in a copy of the sample program, the clock driven by hand. Whatever
// is open, the paper ends with one hand-in, the score report alone on screen and nothing left
// that leads back into the scored paper.
#include "ModalWatcher.h"
#include "SampleSession.h"
#include "TestSupport.h"
#include "core/ErrorGuard.h"
#include "core/FrmPicture.h"
#include "core/HomePageLink.h"
#include "core/SessionState.h"
#include "core/WindowInstance.h"
#include "demo/FrmYanShi.h"
#include "editor/FrmMain.h"
#include "formats/BankIndex.h"
#include "formats/QuestionSetFiles.h"
#include "formats/QuestionSetNames.h"
#include "home/ProgramWiring.h"
#include "platform/SystemBox.h"
#include "session/EditorForPanel.h"
#include "session/ExitLianXi.h"
#include "session/FrmCZTS.h"
#include "session/FrmChengji.h"
#include "session/FrmEnd1.h"
#include "session/FrmIME.h"
#include "session/FrmTm.h"
#include "session/ImeMenu.h"
#include "session/PanelForDemo.h"
#include "session/PanelHooks.h"
#include "session/PanelSessionStart.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using samplesession::settle;

namespace {

class FakeHome : public HomePageLink {
public:
    void show() override {}
};

// What is open over the paper when the time runs out.
enum class Opening {
    Nothing,
    HandInConfirmation,
    PeekWarning,
    PeekQuestion,
    CandidateInformation,
    QuestionPicker,
    InputMethodSetting,
};

struct Case {
    const char* name;
    Opening opening;
};

const QString kPeekTitle = QStringLiteral("不建议您立即看答案");

QStringList visibleWindows()
{
    QStringList names;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            names << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    names.sort();
    return names;
}

class ExamTimeOut : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSessionState();
        program = samplesession::useSampleCopy(folder);
        ASSERT_FALSE(program.isEmpty());
        paper1 = bankfiles::readBankIndex(s.dataPath).paper(0);

        errors::setReportHook([this](const QString& key, int number, const QString&) {
            reports << key + QStringLiteral(":") + QString::number(number);
        });
        samplesession::wireProgram(&home);
    }

    void TearDown() override
    {
        samplesession::closeWindows();
        program::unwireWindows();
        errors::setReportHook({});
        resetSessionState();
    }

    // Fixed paper 1 of the sample bank after the log-on: the panel and the editor up, question 1
    // laid out, the exam buttons shown, the clock running.
    FrmTm* startExam()
    {
        samplesession::prepare(fixedPaper, 0, 0, exam, paper1);
        s.moduleName = QStringLiteral("网页制作");
        showPanelAndEditorForSession();
        FrmTm* panel = FrmTm::get();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !panel->TimerREDO.isEnabled() && panel->button(panel::Command::HandIn)->isVisible(); }, testsupport::LongWaitMs));
        EXPECT_TRUE(panel->TimeKS.isEnabled());
        return panel;
    }

    SessionState& s = sessionState();
    testsupport::TempFolder folder;
    QString program;
    QString paper1;
    FakeHome home;
    QStringList reports;
};

// Plays the candidate: answers each modal window that comes up and, at the window named by
// the case, lets the clock run out (from a fresh event, since the time-out opens modal windows
// of its own).
struct Candidate {
    Opening opening = Opening::Nothing;
    FrmTm* panel = nullptr;
    bool timeOutRequested = false;
    bool timeUp = false;
    bool peekAsked = false;
    int firstConfirmations = 0;
    int finalConfirmations = 0;
    int mostConfirmationsOpen = 0;
    bool backOfferedAfterTimeUp = false;
    QStringList timeOutMessages;
    // Windows found still open over the paper after the time-out (closed by the candidate).
    QStringList leftOpenWindows;

    void leftOpen(QWidget* w)
    {
        leftOpenWindows << (w->objectName().isEmpty() ? w->windowTitle() : w->objectName());
    }

    void runOutOfTime()
    {
        timeOutRequested = timeUp = true;
        sessionState().minutesLeft = 1;
        ASSERT_TRUE(panel->TimeKS.isEnabled());
        panel->TimeKS.onTick();
    }

    void deferTimeOut()
    {
        timeOutRequested = true;
        QTimer::singleShot(0, panel, [this] { runOutOfTime(); });
    }

    void answer(QWidget* modal)
    {
        if (timeOutRequested && !timeUp)
            return;
        int open = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && qobject_cast<HandInDialog*>(w))
                ++open;
        mostConfirmationsOpen = qMax(mostConfirmationsOpen, open);

        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (box->objectName() == QStringLiteral("TimeOutMessage")) {
                timeOutMessages << box->windowTitle() + QStringLiteral("|") + box->text()
                        + (box->icon() == QMessageBox::NoIcon ? QStringLiteral("|no icon") : QStringLiteral("|icon"))
                        + (box->standardButtons() == QMessageBox::Ok ? QStringLiteral("|OK") : QStringLiteral("|buttons"));
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            } else if (timeUp) {
                leftOpen(box);
                box->done(QMessageBox::No);
            } else if (box->windowTitle() == kPeekTitle) {
                if (opening == Opening::PeekQuestion)
                    deferTimeOut();
                else
                    QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
            }
            return;
        }
        if (auto* warning = qobject_cast<FrmCZTS*>(modal)) {
            if (timeUp) {
                leftOpen(warning);
                warning->reject();
            } else if (opening == Opening::PeekWarning) {
                deferTimeOut();
            } else if (!peekAsked) {
                peekAsked = true;
                QTimer::singleShot(0, warning, [warning] { warning->Command2_Click(); });
            }
            return;
        }
        if (modal->objectName() == QStringLiteral("FrmIME")) {
            if (timeUp) {
                leftOpen(modal);
                modal->close();
            } else {
                deferTimeOut();
            }
            return;
        }
        if (auto* confirmation = qobject_cast<HandInDialog*>(modal)) {
            if (!timeUp) {
                if (opening == Opening::HandInConfirmation)
                    deferTimeOut();
                return;
            }
            if (!confirmation->property("answered").toBool()) {
                confirmation->setProperty("answered", true);
                ++(confirmation->objectName() == QStringLiteral("FrmEnd1") ? firstConfirmations : finalConfirmations);
                backOfferedAfterTimeUp = backOfferedAfterTimeUp || confirmation->Command2->isVisible();
                // The back button, withdrawn, does nothing.
                QTest::mouseClick(confirmation->Command2, Qt::LeftButton);
            }
            if (confirmation->isVisible())
                QTest::mouseClick(confirmation->Command1, Qt::LeftButton);
        }
    }
};

} // namespace

TEST_F(ExamTimeOut, WhateverIsOpenThePaperEndsWithOneHandInAndTheReportAlone)
{
    const Case cases[] = {
        {"nothing open", Opening::Nothing},
        {"hand-in confirmation", Opening::HandInConfirmation},
        {"answer-peek warning", Opening::PeekWarning},
        {"answer-peek question", Opening::PeekQuestion},
        {"candidate information", Opening::CandidateInformation},
        {"question picker", Opening::QuestionPicker},
        {"input-method setting", Opening::InputMethodSetting},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        FrmTm* panel = startExam();
        Candidate candidate;
        candidate.opening = c.opening;
        candidate.panel = panel;
        {
            ModalWatcher watcher([&](QWidget* modal) { candidate.answer(modal); });
            switch (c.opening) {
            case Opening::Nothing:
                candidate.runOutOfTime();
                break;
            case Opening::HandInConfirmation:
                panel->CmdGN_Click(panel::Command::HandIn);
                break;
            case Opening::PeekWarning:
            case Opening::PeekQuestion:
                panel->CmdGN_Click(panel::Command::AnswerPeek);
                break;
            case Opening::CandidateInformation:
                panel->CmdGN_Click(panel::Command::CandidateInfo);
                ASSERT_TRUE(panel->FrmKSXX->isVisible());
                candidate.runOutOfTime();
                break;
            case Opening::QuestionPicker:
                panel->CmdGN_Click(panel::Command::Picker);
                ASSERT_TRUE(panel->FrmSelect->isVisible());
                candidate.runOutOfTime();
                break;
            case Opening::InputMethodSetting:
                emit panel->CmdEn->Click(0);
                break;
            }
            ASSERT_TRUE(QTest::qWaitFor([] { return FrmChengji::isLoaded() && FrmChengji::showReport()->isVisible(); }, testsupport::LongWaitMs));
            settle();
        }

        // One message without icon and with one OK button, one confirmation pair without back.
        EXPECT_EQ(candidate.timeOutMessages, QStringList{QStringLiteral("网页制作|时间已到，自动交卷！|no icon|OK")});
        EXPECT_EQ(candidate.firstConfirmations, 1);
        EXPECT_EQ(candidate.finalConfirmations, 1);
        EXPECT_EQ(candidate.mostConfirmationsOpen, 1);
        EXPECT_FALSE(candidate.backOfferedAfterTimeUp);
        EXPECT_EQ(candidate.leftOpenWindows, QStringList{});

        // The report alone on screen; the panel loaded for the reviews but hidden and idle.
        EXPECT_EQ(visibleWindows(), QStringList{QStringLiteral("FrmChengji")});
        EXPECT_FALSE(FrmMain::isLoaded());
        EXPECT_FALSE(FrmYanShi::isLoaded());
        EXPECT_FALSE(WindowInstance<FrmIME>::isLoaded());
        EXPECT_EQ(FrmCZTS::openWarning(), nullptr);
        ASSERT_TRUE(FrmTm::isLoaded());
        EXPECT_FALSE(panel->isVisible());
        EXPECT_TRUE(panel->FrmKSXX->isHidden());
        EXPECT_TRUE(panel->FrmSelect->isHidden());
        EXPECT_FALSE(panel->TimeKS.isEnabled());
        EXPECT_FALSE(panel->TimerREDO.isEnabled());
        EXPECT_FALSE(panel->TimStartYS.isEnabled());
        EXPECT_FALSE(s.demoRunning);
        EXPECT_EQ(s.examStartTime, QStringLiteral("-1"));

        // Leftovers arriving late: a back from a confirmation, the player's hand-back, another
        // hand-in. None of them brings the paper back.
        {
            ModalWatcher watcher([&](QWidget* modal) { candidate.answer(modal); });
            handin::backToExam();
            demoHooks().armPanelReload();
            demoHooks().showPanel();
            handin::showFrmEnd1();
            settle();
        }
        EXPECT_EQ(candidate.firstConfirmations, 1);
        EXPECT_EQ(visibleWindows(), QStringList{QStringLiteral("FrmChengji")});
        EXPECT_FALSE(panel->TimerREDO.isEnabled());
        EXPECT_FALSE(FrmMain::isLoaded());

        // The whole-paper review starts clean: no candidate frame or picker left over.
        FrmChengji::showReport()->Command1_Click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !panel->TimerREDO.isEnabled(); }, testsupport::LongWaitMs));
        EXPECT_FALSE(FrmChengji::isLoaded());
        EXPECT_TRUE(panel->isVisible());
        EXPECT_TRUE(FrmMain::isLoaded());
        EXPECT_FALSE(panel->FrmKSXX->isVisible());
        EXPECT_FALSE(panel->FrmSelect->isVisible());
        EXPECT_EQ(s.panelMode.value(), practice);
        EXPECT_FALSE(reports.contains(QStringLiteral("dqexam:53")));

        samplesession::closeWindows();
    }
}

namespace {

// What the candidate opens while the question picture is shown.
enum class OverPicture {
    HandInThenBack,
    HandInByButton,
    TimeOut,
    PeekWarning,
    PeekQuestion,
    InputMethodSetting,
    MessageBox,
};

struct PictureCase {
    const char* name;
    OverPicture opening;
};

FrmPicture* picturePopup()
{
    return WindowInstance<FrmPicture>::isLoaded() ? WindowInstance<FrmPicture>::get() : nullptr;
}

bool pictureShown()
{
    FrmPicture* popup = picturePopup();
    return popup && popup->isVisible();
}

QString nameOf(QWidget* w)
{
    return w->objectName().isEmpty() ? w->windowTitle() : w->objectName();
}

} // namespace

// Question 23 of fixed paper 1 has a picture. Shown, the picture stays above every window; a
// modal window opening under it could neither be seen nor answered, and the paper could never
// be handed in. Whatever modal window opens, the picture is out of its way (hidden, the
// picture button offering to show it again), and it never outlives the paper.
TEST_F(ExamTimeOut, AModalWindowNeverOpensUnderTheQuestionPictureAndThePictureEndsWithThePaper)
{
    const PictureCase cases[] = {
        {"hand-in confirmation, then back", OverPicture::HandInThenBack},
        {"hand-in by the button", OverPicture::HandInByButton},
        {"time-out", OverPicture::TimeOut},
        {"answer-peek warning", OverPicture::PeekWarning},
        {"answer-peek question", OverPicture::PeekQuestion},
        {"input-method setting", OverPicture::InputMethodSetting},
        {"message box", OverPicture::MessageBox},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        FrmTm* panel = startExam();
        s.currentQuestion = 23;
        panel->DqExam();
        ASSERT_TRUE(panel->Image2->isVisible());
        panel->Image2_Click();
        ASSERT_TRUE(pictureShown());
        ASSERT_EQ(panel->Image2->caption(), QStringLiteral("隐藏图片"));

        // Each modal window as it first comes up: the picture shown or not, the button's caption.
        QStringList seen;
        bool timeUp = false;
        {
            ModalWatcher watcher([&](QWidget* modal) {
                if (!modal->property("seen").toBool()) {
                    modal->setProperty("seen", true);
                    seen << nameOf(modal) + (pictureShown() ? QStringLiteral(": under the picture") : QString())
                            + QStringLiteral(" | ") + panel->Image2->caption();
                }
                if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                    if (box->objectName() == QStringLiteral("TimeOutMessage"))
                        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
                    else
                        box->done(QMessageBox::No);
                } else if (auto* warning = qobject_cast<FrmCZTS*>(modal)) {
                    if (c.opening == OverPicture::PeekQuestion && !warning->property("asked").toBool()) {
                        warning->setProperty("asked", true);
                        QTimer::singleShot(0, warning, [warning] { warning->Command2_Click(); });
                    } else {
                        warning->reject();
                    }
                } else if (auto* confirmation = qobject_cast<HandInDialog*>(modal)) {
                    // Pressed again at each tick until the press counts.
                    const bool back = c.opening == OverPicture::HandInThenBack;
                    QTest::mouseClick(back ? confirmation->Command2 : confirmation->Command1, Qt::LeftButton);
                } else if (modal->objectName() == QStringLiteral("FrmIME")) {
                    modal->close();
                }
            });
            switch (c.opening) {
            case OverPicture::HandInThenBack:
            case OverPicture::HandInByButton:
                panel->CmdGN_Click(panel::Command::HandIn);
                break;
            case OverPicture::TimeOut:
                timeUp = true;
                s.minutesLeft = 1;
                panel->TimeKS.onTick();
                break;
            case OverPicture::PeekWarning:
            case OverPicture::PeekQuestion:
                panel->CmdGN_Click(panel::Command::AnswerPeek);
                break;
            case OverPicture::InputMethodSetting:
                emit panel->CmdEn->Click(0);
                break;
            case OverPicture::MessageBox: {
                QMessageBox box(QMessageBox::Question, QStringLiteral("系统提示"), QStringLiteral("?"),
                                QMessageBox::Yes | QMessageBox::No);
                systembox::prepare(box);
                box.exec();
                break;
            }
            }
            const bool handedIn = timeUp || c.opening == OverPicture::HandInByButton;
            if (handedIn) {
                ASSERT_TRUE(QTest::qWaitFor([] { return FrmChengji::isLoaded() && FrmChengji::showReport()->isVisible(); },
                                            testsupport::LongWaitMs));
            }
            settle();
        }
        ASSERT_FALSE(seen.isEmpty());
        for (const QString& line : seen)
            EXPECT_FALSE(line.contains(QStringLiteral("under the picture"))) << line.toStdString();
        for (const QString& line : seen)
            EXPECT_TRUE(line.endsWith(QStringLiteral("| 显示图片"))) << line.toStdString();
        EXPECT_FALSE(pictureShown());

        if (FrmChengji::isLoaded()) {
            // The score report alone, and nothing after the return to the home page.
            EXPECT_EQ(visibleWindows(), QStringList{QStringLiteral("FrmChengji")});
            FrmChengji::showReport()->Command2_Click();
            settle();
            EXPECT_FALSE(pictureShown());
            EXPECT_EQ(visibleWindows(), QStringList{});
        } else {
            // Back in the paper the button shows the picture again, at its place on top.
            EXPECT_EQ(panel->Image2->caption(), QStringLiteral("显示图片"));
            panel->Image2_Click();
            EXPECT_TRUE(pictureShown());
            panel->Image2_Click();
        }
        samplesession::closeWindows();
    }
}
