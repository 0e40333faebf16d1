// Step advance, the two timers and question completion.
#include "EngineFixture.h"

TEST_F(EngineTest, LayoutTimerLaysOutOncePerArming)
{
    bank({{clickStep(), lastStep()}});
    int changes = 0;
    engine->hooks.sceneChanged = [&] { ++changes; };
    engine->armLayoutTimer();
    EXPECT_TRUE(timer2().tick());
    EXPECT_EQ(s().currentStepLine, clickStep());
    EXPECT_FALSE(engine->Timer2().isEnabled());
    EXPECT_FALSE(timer2().tick());
    EXPECT_GE(changes, 1);
}

TEST_F(EngineTest, DoNextAdvancesAndLaysOutTheNextStep)
{
    const QString second = StepLineBuilder().code("0002").hotSpot(50, 60, 70, 80).str();
    bank({{clickStep(), second, lastStep()}});
    layout(1, 1);
    engine->doNext();
    EXPECT_EQ(s().currentStep, 2);
    EXPECT_EQ(s().savedStep[0], 2);
    EXPECT_EQ(s().currentStepLine, second);
    EXPECT_EQ(engine->expectedCode, 2);
    EXPECT_EQ(scene().Label1.rect(), QRectF(50, 60, 70, 80));
}

TEST_F(EngineTest, CompletionOnceWithListAndTitle)
{
    bank({{clickStep(), lastStep()}, {clickStep(), lastStep()}, {clickStep(), lastStep()}});
    s().questionStatus = {};
    s().questionStatus[0] = 3; // visited and marked
    s().questionStatus[2] = 5; // already completed
    panel.biao = QStringLiteral("第1题(未完成) 复习(未完成)");
    layout(1, 1);
    engine->doNext();
    EXPECT_EQ(s().questionStatus[0], 7); // the marked flag survives
    EXPECT_TRUE(scene().LblSuccess.visible);
    EXPECT_FALSE(scene().LHelp.visible);
    EXPECT_FALSE(scene().Shape1.visible);
    EXPECT_EQ(panel.unit, QStringLiteral("未完成的题目 2"));
    EXPECT_EQ(panel.biao, QStringLiteral("第1题(已完成) 复习(已完成)"));
    // doNext on the last step adds nothing more, lays nothing out, leaves the success label.
    engine->doNext();
    EXPECT_EQ(s().questionStatus[0], 7);
    EXPECT_EQ(s().currentStep, 2);
    EXPECT_TRUE(scene().LblSuccess.visible);
    // Reopening the completed question on its last step shows the completion again, no second +4.
    panel.unit.clear();
    layout(1, 2);
    EXPECT_EQ(s().questionStatus[0], 7);
    EXPECT_EQ(panel.unit, QStringLiteral("未完成的题目 2"));
    // The next layout hides the success label.
    layout(2, 1);
    EXPECT_FALSE(scene().LblSuccess.visible);
}

TEST_F(EngineTest, UnfinishedListCountsEveryQuestionNotCompleted)
{
    std::vector<QStringList> qs(12, QStringList{clickStep(), lastStep()});
    bank(qs);
    for (int i = 0; i < 12; ++i)
        s().questionStatus[size_t(i)] = 4;
    s().questionStatus[1] = 0; // untouched
    s().questionStatus[4] = 2; // marked
    s().questionStatus[10] = 1; // visited
    layout(12, 2);
    EXPECT_EQ(panel.unit, QStringLiteral("未完成的题目 2 5 11"));
    s().questionStatus[1] = s().questionStatus[4] = s().questionStatus[10] = 4;
    layout(12, 2);
    EXPECT_EQ(panel.unit, QStringLiteral("未完成的题目"));
}

TEST_F(EngineTest, ExamModeShowsNoSuccess)
{
    bank({{StepLineBuilder(lastStep()).hint(1, 1, "001").str()}}, {"提示"});
    // A paper in exam mode on the same question set 23.
    s().fileOffset = 23;
    beginSession(s(), SessionMode::fixedPaper, exam);
    scene().LHelp.visible = true;
    panel.biao = QStringLiteral("(未完成)");
    layout(1, 1); // a first step "9999" completes the question at once
    EXPECT_FALSE(scene().LblSuccess.visible);
    EXPECT_EQ(s().questionStatus[0], 4);
    EXPECT_EQ(panel.unit, QStringLiteral("未完成的题目"));
    EXPECT_EQ(panel.biao, QStringLiteral("(已完成)"));
}

TEST_F(EngineTest, QuestionWithoutLastStepEndsAtItsLastLine)
{
    const QString other = StepLineBuilder().code("0002").str();
    bank({{clickStep(), clickStep("0003")}, {other, lastStep()}});
    layout(1, 2);
    engine->doNext();
    EXPECT_EQ(s().currentStep, 2);
    EXPECT_EQ(s().currentStepLine, clickStep("0003"));
    EXPECT_EQ(s().questionStatus[0], 0);
    // A step past the count is laid out as the question's last line.
    layout(1, 5);
    EXPECT_EQ(s().currentStep, 2);
    EXPECT_EQ(s().currentStepLine, clickStep("0003"));
}

TEST_F(EngineTest, TimedStepsAdvanceOnePerTick)
{
    const QString timed = StepLineBuilder().code("8888").str();
    bank({{timed, timed, clickStep(), lastStep()}});
    layout(1, 1);
    EXPECT_TRUE(engine->Timer3().isEnabled());
    EXPECT_TRUE(timer3().tick());
    EXPECT_EQ(s().currentStep, 2);
    EXPECT_TRUE(engine->Timer3().isEnabled());
    EXPECT_TRUE(timer3().tick());
    EXPECT_EQ(s().currentStep, 3);
    EXPECT_FALSE(engine->Timer3().isEnabled()); // the click step stops it
    EXPECT_FALSE(timer3().tick());
}

// A code too large for a number leaves the stored expected code at the timed step's 8888; the
// step itself is not timed, so the timer stops as the player's does.
TEST_F(EngineTest, ACodeThatDoesNotFitAfterATimedStepIsNotTimed)
{
    bank({{StepLineBuilder().code("8888").str(), clickStep("9E99"), lastStep()}});
    layout(1, 1);
    ASSERT_TRUE(engine->Timer3().isEnabled());
    EXPECT_TRUE(timer3().tick());
    EXPECT_EQ(s().currentStep, 2);
    EXPECT_EQ(engine->expectedCode, 8888);
    EXPECT_FALSE(engine->Timer3().isEnabled());
}

TEST_F(EngineTest, TimedStepStopsWhenAQuestionLoadsOrTheEditorHides)
{
    const QString timed = StepLineBuilder().code("8888").str();
    bank({{clickStep(), timed, lastStep()}, {clickStep(), timed, lastStep()}});
    layout(1, 2);
    ASSERT_TRUE(engine->Timer3().isEnabled());
    // The panel loads question 2, restoring its step before the layout tick.
    s().currentQuestion = 2;
    s().currentStep = 2;
    engine->armLayoutTimer();
    EXPECT_FALSE(engine->Timer3().isEnabled());
    EXPECT_TRUE(engine->Timer2().isEnabled());

    layout(1, 2);
    engine->editorHidden();
    EXPECT_FALSE(engine->Timer3().isEnabled());

    // A tick armed for another step does nothing and stops the timer.
    layout(1, 2);
    s().currentQuestion = 2;
    s().currentStep = 2;
    EXPECT_TRUE(timer3().tick());
    EXPECT_EQ(s().currentStep, 2);
    EXPECT_EQ(s().currentQuestion, 2);
    EXPECT_FALSE(engine->Timer3().isEnabled());
}

TEST_F(EngineTest, NothingTheLayoutDoesIsJudged)
{
    bank({{clickStep(), StepLineBuilder().code("0001").at(125, "0012000060").str(), clickStep(), lastStep()}});
    // A judge called while the layout runs (as a text box's change handler would be) changes nothing.
    engine->hooks.setMenuPos = [&] { engine->doNext(); };
    layout(1, 2);
    EXPECT_EQ(s().currentStep, 2);
    EXPECT_FALSE(engine->isLayingOut());
}

TEST_F(EngineTest, ALayoutThatFailsMidwayLeavesTheJudgesOn)
{
    bank({{clickStep(), clickStep(), clickStep(), lastStep()}});
    layout(1, 1);
    // A failure raised from inside the layout (here through the window-order hook it calls).
    engine->hooks.raiseEditor = [] { throw RunError(5); };
    s().currentStep = 2;
    EXPECT_THROW(engine->setData(), RunError);
    EXPECT_FALSE(engine->isLayingOut());
    engine->hooks.raiseEditor = nullptr;
    engine->doNext();
    EXPECT_EQ(s().currentStep, 3);
}

TEST_F(EngineTest, DoNextRunsFormClickForQuotient99)
{
    int clicks = 0;
    engine->hooks.formClick = [&] { ++clicks; };
    bank({{clickStep("99E3"), clickStep("A215"), lastStep()}});
    layout(1, 1);
    EXPECT_EQ(engine->expectedCode, 99000);
    engine->doNext();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(engine->expectedCode, 10215);
    engine->doNext(); // quotient 10: no click
    EXPECT_EQ(clicks, 1);
}

TEST_F(EngineTest, QuestionNumbersOutsideTheArraysChangeNothing)
{
    bank({{clickStep(), lastStep()}});
    layout(1, 1);
    s().currentQuestion = 600;
    s().currentStep = 2;
    EXPECT_NO_THROW(engine->setData());
    EXPECT_EQ(s().currentStepLine, clickStep()); // the line stays
    EXPECT_NO_THROW(engine->doNext());
    s().currentQuestion = 0;
    EXPECT_NO_THROW(engine->setData());
    s().questionCount = 700;
    s().currentQuestion = 1;
    EXPECT_NO_THROW(layout(1, 2));
    EXPECT_EQ(s().questionStatus[0], 4);
}

TEST_F(EngineTest, RememberedPicturesComeBackWhenAQuestionReopens)
{
    pictures.missing = {"711199"};
    bank({{StepLineBuilder().code("0001").background("711100").image(1, 10, 10, "711101").image(5, 10, 10, "711105").str(),
           lastStep()},
          {StepLineBuilder().code("0001").background("711200").image(1, 10, 10, "711199").str(), lastStep()}});
    layout(1, 1);
    layout(2, 1);
    EXPECT_EQ(scene().picture, pic("711200"));
    s().currentQuestion = 1;
    engine->showRememberedPictures();
    EXPECT_EQ(scene().picture, pic("711100"));
    EXPECT_EQ(scene().Image1.picture, pic("711101"));
    EXPECT_EQ(scene().Image5.picture, pic("711105"));
    // A name that does not load leaves that picture.
    s().currentQuestion = 2;
    engine->showRememberedPictures();
    EXPECT_EQ(scene().Image1.picture, pic("711101"));
}
