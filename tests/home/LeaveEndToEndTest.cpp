// The main road on the sample bank, offscreen, with the real windows: the home page starts a
// unit practice, the candidate completes two questions and marks one, leaves; the home page
// comes back on the unit panel with the progress saved, the marked question is in the marked
// book, and a practice of the unit's not-done questions no longer holds the two.
#include "SampleProgram.h"
#include "MainRoadTeardown.h"
#include "TestSupport.h"
#include "core/ErrorGuard.h"
#include "core/HomePageLink.h"
#include "core/FrmPicture.h"
#include "core/ProductInfo.h"
#include "core/ProgramEnd.h"
#include "core/SessionState.h"
#include "core/WindowInstance.h"
#include "editor/FrmMain.h"
#include "formats/StepLine.h"
#include "home/CommandTable.h"
#include "home/FrmFengmian.h"
#include "home/UnitPanel.h"
#include "platform/Registry.h"
#include "session/EditorForPanel.h"
#include "session/ExitLianXi.h"
#include "session/FrmTm.h"
#include "session/ImeMenu.h"
#include "session/PanelSessionStart.h"
#include "session/PanelHooks.h"

#include <QCoreApplication>
#include <QDir>
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using mainroad::settle;

class MainRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sample program folder with an empty ksdata: the user starts with no record.
        ASSERT_FALSE(testsupport::openSampleProgram(dir).isEmpty());
        errors::setReportHook([this](const QString& key, int n, const QString& d) {
            reports << QStringLiteral("%1 %2 %3").arg(key).arg(n).arg(d);
        });
        setEndProgramHandler([this] { ++ended; });
        program::WiringSeams seams;
        seams.homePage = &homeLink;
        seams.screen = [] { return QRect(0, 0, 1024, 768); };
        program::wireWindows(seams);
    }

    void TearDown() override
    {
        mainroad::tearDown();
    }

    FrmFengmian* home() { return WindowInstance<FrmFengmian>::get(); }

    // Starts a practice of unit 0 with the filter button given (37 all, 39 not done).
    void startUnit0(int filter)
    {
        FrmFengmian* p = home();
        p->ClickBotn_Click(commandtable::UnitTab);
        p->ClickBotn_Click(unitpanel::FirstUnitButton);
        p->ClickBotn_Click(filter);
        p->ClickBotn_Click(unitpanel::StartButton);
        settle();
        ASSERT_TRUE(FrmTm::isLoaded());
        ASSERT_TRUE(FrmMain::isLoaded());
        ASSERT_FALSE(WindowInstance<FrmFengmian>::isLoaded());
        FrmTm::get()->TimerREDO.onTick(); // the question load the timer would run
        FrmMain::get()->engine().Timer2_Tick();
    }

    // Performs every step of the current question through the editor until it is completed.
    void completeCurrentQuestion()
    {
        EditorEngine& e = FrmMain::get()->engine();
        const int q = s.currentQuestion;
        for (int guard = 0; guard < 200 && !isCompleted(s.questionStatus[q - 1]); ++guard) {
            if (!e.scene.Label1.visible && StepLine(s.currentStepLine).tabSpec() && !e.menuBarShown)
                e.LblXXK_Click(e.targetTab);
            e.doNext();
        }
        ASSERT_TRUE(isCompleted(s.questionStatus[q - 1])) << "question " << q;
    }

    QByteArray record(const QString& name) const
    {
        QFile f(dir.file("app/ksdata/" + name + ".mxy"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    SessionState& s = sessionState();
    FrmFengmianLink homeLink;
    testsupport::TempFolder dir;
    QStringList reports;
    int ended = 0;
};

} // namespace

TEST_F(MainRoad, PracticeLeaveAndThePanelCountsTheProgress)
{
    FrmFengmian* page = home();
    page->show();
    const int unitSize = s.unitTable[0][2].toInt();
    ASSERT_GE(unitSize, 3);
    ASSERT_EQ(s.unitTable[0][4], QString(unitSize, 'F'));

    ASSERT_NO_FATAL_FAILURE(startUnit0(37));
    EXPECT_EQ(s.sessionMode, unitPractice);
    EXPECT_EQ(s.questionCount, unitSize);

    FrmTm* panel = FrmTm::get();
    ASSERT_NO_FATAL_FAILURE(completeCurrentQuestion());
    panel->CmTNO_Click(2);
    FrmMain::get()->engine().Timer2_Tick();
    ASSERT_EQ(s.currentQuestion, 2);
    ASSERT_NO_FATAL_FAILURE(completeCurrentQuestion());
    panel->CmdGN_Click(panel::Command::Mark); // mark question 2
    ASSERT_TRUE(isMarked(s.questionStatus[1]));

    panel->CmdGN_Click(panel::Command::Leave); // leave
    EXPECT_FALSE(FrmTm::isLoaded());
    EXPECT_FALSE(FrmMain::isLoaded());
    ASSERT_TRUE(WindowInstance<FrmFengmian>::isLoaded());
    EXPECT_EQ(s.returnButton, 16);
    // The page comes back on the unit panel from its first moment: its return ran as it was
    // shown, before any event could reach it.
    page = home();
    EXPECT_TRUE(page->isVisible());
    EXPECT_TRUE(page->PicTiKu->isVisibleTo(page));
    EXPECT_FALSE(page->ClickBotn[commandtable::UnitTab]->isEnabled());
    EXPECT_FALSE(page->TimFH->isEnabled());
    page->ClickBotn_Click(unitpanel::FirstUnitButton);
    EXPECT_EQ(page->selectedUnit, 0);
    EXPECT_EQ(page->LblUnitDQCAP[2]->text(), QStringLiteral("%1题").arg(unitSize));
    EXPECT_EQ(page->LblUnitDQCAP[3]->text(), QStringLiteral("2题"));
    EXPECT_EQ(page->LblUnitDQCAP[4]->text(), QStringLiteral("%1题").arg(unitSize - 2));
    EXPECT_GT(page->ImgUnitD->height(), 0);
    EXPECT_TRUE(record("288893").startsWith("TT" + QByteArray(unitSize - 2, 'F') + "\r\n"));
    EXPECT_EQ(record("288862"), "0002\r\n");
    EXPECT_EQ(record("288872"), "F\r\n");

    // Not done: the two completed questions are not in the session.
    ASSERT_NO_FATAL_FAILURE(startUnit0(39));
    EXPECT_EQ(s.sessionMode, unitNotDone);
    ASSERT_EQ(s.questionCount, unitSize - 2);
    for (int i = 0; i < s.questionCount; ++i)
        EXPECT_GT(s.questionCodes[i], 2) << i;
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(reports, QStringList());
}

namespace {

class RecordingMethods : public InputMethods {
public:
    QList<InputMethodEntry> list() const override
    {
        return {{31, QStringLiteral("English (US)"), true}, {32, QStringLiteral("拼音"), false}};
    }
    bool activate(int32_t handle) override
    {
        activated << handle;
        return true;
    }
    QString describe(int32_t) const override { return {}; }
    QList<int32_t> activated;
};

} // namespace

TEST_F(MainRoad, TheChosenInputMethodIsActivatedWhenTheAnswerBoxGetsTheFocus)
{
    RecordingMethods methods;
    setInputMethods(&methods);
    home()->show();
    for (bool settingOn : {false, true}) {
        s.useInputMethod = settingOn;
        methods.activated.clear();
        ASSERT_NO_FATAL_FAILURE(startUnit0(37));
        // Question 1 of unit 0 expects typed text at its second step.
        FrmMain* editor = FrmMain::get();
        editor->engine().doNext();
        editor->drawScene();
        ASSERT_TRUE(testsupport::inSight(editor->Text1));

        FrmTm* panel = FrmTm::get();
        QMenu* menu = imemenu::imeMenuOf(*panel);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->findChild<QAction*>("mCn1")->text(), "拼音");
        QTest::mouseClick(panel->LblIME, Qt::LeftButton);
        EXPECT_EQ(menu->isVisible(), settingOn);
        menu->hide();

        // The item chosen (with the setting on, from the menu; the choice works the same way).
        menu->findChild<QAction*>("mCn1")->trigger();
        (void)QTest::qWaitFor([&] { return editor->Text1->hasFocus() && (!settingOn || !methods.activated.isEmpty()); },
                              testsupport::LongWaitMs);
        EXPECT_EQ(s.keyboardLayout, 32);
        EXPECT_TRUE(editor->Text1->hasFocus());
        if (settingOn) {
            // Every focus the box receives activates it (the window's activation brings one too).
            EXPECT_FALSE(methods.activated.isEmpty());
            EXPECT_EQ(methods.activated.count(32), methods.activated.size());
        } else
            EXPECT_TRUE(methods.activated.isEmpty());

        panel->CmdGN_Click(panel::Command::Leave);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !home()->TimFH->isEnabled(); }, testsupport::LongWaitMs));
    }
    setInputMethods(nullptr);
}
