// The question panel driving the real editor window on the sample bank, offscreen: a unit
// practice session from its start through questions, completion, navigation, redo, the hint
// and the docking after a drag of the editor.
#include "TestSupport.h"
#include "core/FrmPicture.h"
#include "core/SessionState.h"
#include "core/WindowInstance.h"
#include "editor/EditorEngine.h"
#include "editor/FrmMain.h"
#include "editor/SceneView.h"
#include "formats/QuestionSetNames.h"
#include "formats/StepLine.h"
#include "formats/TextFile.h"
#include "session/EditorForPanel.h"
#include "session/EditorLink.h"
#include "session/FrmTm.h"
#include "session/PanelForEditor.h"
#include "session/PanelHooks.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test starts from reset session state and empty panel hooks, on the built sample program at
// scale 1.0 with a fixed 1024×768 screen, the editor and panel joined; TearDown takes all of it
// down again.
class PanelWithEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSessionState();
        // Tests such as the demonstration one set hooks here, so they are cleared before each test
        // rather than carried over.
        panelHooks() = PanelHooks{};
        const QString program = testsupport::sampleProgramFolder();
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs without
        // the sample bank.
        if (program.isEmpty())
            FAIL() << "the sample bank is not built";
        s.programFolder = program;
        s.dataPath = program + QStringLiteral("/wydata/");
        s.scaleX = s.scaleY = 1.0;
        s.moduleName = QStringLiteral("网页制作");
        // With the screen fixed, the editor's placement is the same on every machine, which the
        // exact positions checked in the docking test rely on.
        FrmMain::setScreenProbe([] { return QRect(0, 0, 1024, 768); });
        joinEditorAndPanel();
    }

    void TearDown() override
    {
        // startUnitPractice clears this flag, so it is set back before the panel is unloaded.
        s.panelCloseAllowed = true;
        FrmTm::unload();
        FrmMain::unload();
        if (WindowInstance<FrmPicture>::isLoaded())
            WindowInstance<FrmPicture>::unload();
        // Windows deleted later are destroyed now, so no window of this test is still alive when
        // the next one starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The links and the screen probe are dropped only after both windows are gone.
        setEditorLink(nullptr);
        FrmMain::setPanelLink(nullptr);
        FrmMain::setScreenProbe({});
        resetSessionState();
    }

    // What the home page's unit practice start leaves: unit `unit`'s own question set, every
    // question not done, question 1 at step 1, then the panel set up and both windows shown.
    void startUnitPractice(int unit)
    {
        // buildSessionPaths reads the session state, so it runs after the offsets and
        // beginSession; questionFilePath, read next, comes from it.
        s.fileOffset = int16_t(unit);
        s.sourceIndex = int16_t(unit);
        beginSession(s, unitPractice, practice);
        buildSessionPaths(s);
        const QStringList lines = textfile::read(s.questionFilePath).lines;
        ASSERT_FALSE(lines.isEmpty());
        s.questionCount = int16_t(lines.size());
        for (int i = 0; i < lines.size(); ++i) {
            // Codes are unit×100 plus the 1-based question number: unit 0 gives 1 to 5, unit 2
            // would give 201 onwards.
            s.questionCodes[i] = int16_t(unit * 100 + i + 1);
            s.questionDone[i] = QStringLiteral("F");
            s.questionStatus[i] = 0;
        }
        const std::vector<int16_t> first = questionset::firstStepLines(lines);
        // Bounded by MaxQuestions as well, so a set with more first-step lines than the arrays
        // hold does not write past them.
        for (size_t i = 0; i < first.size() && i < size_t(MaxQuestions); ++i)
            s.firstStepLine[i] = first[i];
        s.currentQuestion = 1;
        s.currentStep = 1;
        s.minutesLeft = 50;
        s.panelCloseAllowed = false;
        // Window setup runs last, once the questions and step lines it shows are in place.
        panel = FrmTm::openForSession();
        panel->show();
        FrmMain::get()->Show();
    }

    FrmMain* editor() { return FrmMain::get(); }
    EditorEngine& engine() { return FrmMain::get()->engine(); }

    // The pending question load and step layout, as their timers would run them.
    void settleLoad()
    {
        // Each timer's handler runs only if it is armed, so calling this with nothing pending just
        // redraws the scene.
        if (panel->TimerREDO.isEnabled())
            panel->TimerREDO.onTick();
        if (engine().Timer2().isEnabled())
            engine().Timer2_Tick();
        editor()->drawScene();
    }

    // The current step's action, as a judge accepting it would pass it.
    void passStep()
    {
        EditorEngine& e = engine();
        // A step whose line names a tab gets that tab clicked first, unless Label1 already shows
        // or the menu bar is up.
        if (!e.scene.Label1.visible && StepLine(s.currentStepLine).tabSpec() && !e.menuBarShown)
            e.LblXXK_Click(e.targetTab);
        e.doNext();
        editor()->drawScene();
    }

    void completeCurrentQuestion()
    {
        const int q = s.currentQuestion;
        // At most 40 steps, so a question that never completes ends at the assertion instead of
        // looping forever.
        for (int i = 0; i < 40 && !isCompleted(s.questionStatus[q - 1]); ++i)
            passStep();
        ASSERT_TRUE(isCompleted(s.questionStatus[q - 1])) << "question " << q << " did not complete";
    }

    QRect panelRect() const { return panel->frameGeometry(); }
    QRect editorRect() { return editor()->frameGeometry(); }

    SessionState& s = sessionState();
    FrmTm* panel = nullptr;
};

} // namespace

TEST_F(PanelWithEditor, UnitPracticeLoadsQuestionOneAndCompletingItUpdatesTitleAndList)
{
    startUnitPractice(0);
    // The start protocol's timers load the question and lay out its first step.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel->TimerREDO.isEnabled() && !engine().Timer2().isEnabled(); },
                                testsupport::LongWaitMs));
    EXPECT_EQ(s.currentQuestion, 1);
    EXPECT_EQ(s.currentStep, 1);
    EXPECT_FALSE(s.currentStepLine.isEmpty());
    // The title reads unit 1, question 1 of 5, not yet completed; the list below names every
    // question still to do.
    EXPECT_EQ(panel->LblBiao->text(), QStringLiteral("网页 1单元1/5题(未完成)"));
    EXPECT_EQ(panel->LblUnit->text(), QStringLiteral("未完成的题目 1 2 3 4 5"));
    EXPECT_TRUE(panel->PicUnit->isVisible());     // the practice buttons
    EXPECT_TRUE(panel->button(panel::Command::Leave)->isVisible());
    EXPECT_FALSE(panel->button(panel::Command::HandIn)->isVisible());
    EXPECT_TRUE(editor()->isVisible());
    // The panel is docked with its bottom-right corner on the editor's.
    EXPECT_EQ(panelRect().bottomRight(), editorRect().bottomRight());

    completeCurrentQuestion();
    EXPECT_EQ(panel->LblBiao->text(), QStringLiteral("网页 1单元1/5题(已完成)"));
    EXPECT_EQ(panel->LblUnit->text(), QStringLiteral("未完成的题目 2 3 4 5"));
    EXPECT_TRUE(testsupport::inSight(editor()->LblSuccess));

    // Away and back: still completed, in the title too.
    panel->CmdGN_Click(panel::Command::Next);
    settleLoad();
    EXPECT_EQ(panel->LblBiao->text(), QStringLiteral("网页 1单元2/5题(未完成)"));
    panel->CmdGN_Click(panel::Command::Previous);
    settleLoad();
    EXPECT_EQ(panel->LblBiao->text(), QStringLiteral("网页 1单元1/5题(已完成)"));
    EXPECT_EQ(panel->LblUnit->text(), QStringLiteral("未完成的题目 2 3 4 5"));
}

// Moving between questions must bring each back at the step it had reached, not at step 1.
TEST_F(PanelWithEditor, EachQuestionKeepsItsReachedStep)
{
    startUnitPractice(0);
    settleLoad();
    passStep();
    passStep();
    ASSERT_EQ(s.currentStep, 3);
    const QString stepThree = s.currentStepLine;

    panel->CmdGN_Click(panel::Command::Next);
    settleLoad();
    EXPECT_EQ(s.currentQuestion, 2);
    EXPECT_EQ(s.currentStep, 1);
    passStep();
    ASSERT_EQ(s.currentStep, 2);

    panel->CmdGN_Click(panel::Command::Previous);
    settleLoad();
    EXPECT_EQ(s.currentQuestion, 1);
    EXPECT_EQ(s.currentStep, 3);
    EXPECT_EQ(s.currentStepLine, stepThree);

    // The picker takes the candidate to question 2 at its step 2.
    panel->CmdGN_Click(panel::Command::Picker);
    EXPECT_TRUE(panel->FrmSelect->isVisible());
    // Button index 2 stands for question 2; after the choice the picker closes on its own.
    QTest::mouseClick(panel->CmTNO[2], Qt::LeftButton);
    settleLoad();
    EXPECT_EQ(s.currentQuestion, 2);
    EXPECT_EQ(s.currentStep, 2);
    EXPECT_FALSE(panel->FrmSelect->isVisible());
}

TEST_F(PanelWithEditor, RedoRestartsACompletedQuestionAndKeepsItCompleted)
{
    startUnitPractice(0);
    settleLoad();
    const QString stepOne = s.currentStepLine;
    completeCurrentQuestion();
    ASSERT_NE(s.currentStepLine, stepOne);

    // Redo starts the question again from step 1 while its completion stays recorded.
    panel->CmdGN_Click(panel::Command::Redo);
    settleLoad();
    EXPECT_EQ(s.currentStep, 1);
    EXPECT_EQ(s.currentStepLine, stepOne);
    EXPECT_TRUE(isCompleted(s.questionStatus[0]));
    EXPECT_EQ(panel->LblUnit->text(), QStringLiteral("未完成的题目 2 3 4 5"));
    EXPECT_FALSE(testsupport::inSight(editor()->LblSuccess));
    // Working it again does not count it twice.
    completeCurrentQuestion();
    // The status after completing the question a second time is still 5.
    EXPECT_EQ(s.questionStatus[0], 5);
}

TEST_F(PanelWithEditor, HintShowsTheGuidesUntilTheNextLoad)
{
    startUnitPractice(0);
    settleLoad();
    EXPECT_FALSE(testsupport::inSight(editor()->LHelp));
    // The hint switches the guides on without leaving practice mode.
    panel->CmdGN_Click(panel::Command::Hint);
    EXPECT_TRUE(s.guidesShown);
    EXPECT_EQ(s.panelMode.value(), practice);
    EXPECT_TRUE(testsupport::inSight(editor()->LHelp));
    EXPECT_TRUE(testsupport::inSight(editor()->Shape1));
    passStep(); // the next step of the same question shows them too
    EXPECT_TRUE(testsupport::inSight(editor()->LHelp));

    panel->CmdGN_Click(panel::Command::Next);
    settleLoad();
    // Loading another question turns the guides off again.
    EXPECT_FALSE(s.guidesShown);
    EXPECT_FALSE(testsupport::inSight(editor()->LHelp));
    EXPECT_FALSE(testsupport::inSight(editor()->Shape1));
}

TEST_F(PanelWithEditor, PanelStaysDockedAfterADragOfTheEditor)
{
    startUnitPractice(0);
    settleLoad();
    // Starting corner of the editor on the fixed 1024×768 screen.
    ASSERT_EQ(editor()->pos(), QPoint(112, 84));
    EXPECT_EQ(panelRect().bottomRight(), editorRect().bottomRight());

    QWindow* win = editor()->windowHandle();
    const QPoint title = editor()->lblMove->geometry().center();
    QTest::mousePress(win, Qt::LeftButton, {}, title);
    // The pointer moves by (−60, +45) from the centre of the title label, so the editor should go
    // from (112, 84) to (52, 129).
    const QPoint pointer = editor()->mapToGlobal(title + QPoint(-60, 45));
    QTest::mouseMove(win, editor()->mapFromGlobal(pointer));
    QTest::mouseRelease(win, Qt::LeftButton, {}, editor()->mapFromGlobal(pointer));
    // Lets the panel follow the editor's move before its position is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(editor()->pos(), QPoint(52, 129));
    EXPECT_EQ(panelRect().bottomRight(), editorRect().bottomRight());
    // Following the editor moves the panel without resizing it.
    EXPECT_EQ(panel->size(), QSize(332, 242));

    // Minimised, then restored: back at the editor's new corner.
    panel->minimise();
    // Minimised, the panel docks by its bottom-left corner instead of its bottom-right.
    EXPECT_EQ(panelRect().bottomLeft(), editorRect().bottomLeft());
    panel->restore();
    EXPECT_EQ(panelRect().bottomRight(), editorRect().bottomRight());
}

TEST_F(PanelWithEditor, DemonstrationHidesBothWindowsAndTheReloadRestoresThem)
{
    int players = 0;
    // The hook counts player launches instead of opening a real player.
    panelHooks().showDemoPlayer = [&] { ++players; };
    startUnitPractice(0);
    settleLoad();
    passStep();
    panel->CmdGN_Click(panel::Command::Demonstration);
    // Two ticks of the start timer still give exactly one player.
    panel->TimStartYS.onTick();
    panel->TimStartYS.onTick();
    EXPECT_EQ(players, 1);
    EXPECT_FALSE(editor()->isVisible());
    EXPECT_FALSE(panel->isVisible());

    // The player's end: demoRunning off, the editor shown, TimerREDO armed, the panel shown.
    s.demoRunning = false;
    editor()->Show();
    panel->TimerREDO.setEnabled(true);
    panel->show();
    settleLoad();
    // The reload keeps the step reached before the demonstration (step 2 after one pass) and fills
    // the task box again.
    EXPECT_EQ(s.currentStep, 2);
    EXPECT_TRUE(editor()->isVisible());
    EXPECT_FALSE(panel->RtbTM->toPlainText().isEmpty());
}
