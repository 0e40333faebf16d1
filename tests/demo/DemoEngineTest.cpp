// The player's step loop on hand-ticked timers: where the pointer aims for each kind of step,
// what each arrival does, typing, drags, pauses, tab choices and the end sequence.
#include "DemoEngineFixture.h"
#include "VirtualClock.h"
#include "demo/DemoMotion.h"

#include <algorithm>

namespace {

// One row of the aiming table: a step's action code and the point the pointer should head for once
// that step alone is loaded.
struct AimCase {
    const char* code;
    QPoint target;
};

} // namespace

// Label1 (1000, 1000, 600, 300), Label4 (3000, 3000, 400, 200), Text1 (2000, 5000, 3000, 300),
// Image5 a 40 x 20 pixel picture at (6000, 6000), menu bar at (100, 400).
TEST_F(DemoEngineTest, AimsAtTheControlOfEachKindOfStep)
{
    // Hot-spot codes aim at the centre of their control: Label1 gives 1000 + 600 / 2, 1000 + 300 /
    // 2 = (1300, 1150), Label4 (3200, 3100). The text codes aim 300 twips in from the box's left,
    // 2000 + 300, at its middle height 5150. The picture code aims 300 and 150 twips in from the
    // picture's corner.
    const AimCase cases[] = {
        {"0001", {1300, 1150}}, {"0002", {1300, 1150}}, {"0003", {1300, 1150}}, {"0030", {1300, 1150}},
        {"3121", {1300, 1150}}, {"T001", {1300, 1150}}, {"9101", {1300, 1150}}, {"0042", {3200, 3100}},
        {"0050", {3200, 3100}}, {"0020", {2300, 5150}}, {"0026", {2300, 5150}}, {"8001", {6300, 6150}},
    };
    // Each code gets a fresh demo state, so no target or step from the previous case carries over;
    // every case writes the same step line holding every kind of control, so only the code decides
    // which one is aimed at.
    for (const AimCase& c : cases) {
        SCOPED_TRACE(c.code);
        resetDemoState();
        play({StepLineBuilder()
                  .code(c.code)
                  .hotSpot(1000, 1000, 600, 300)
                  .secondHotSpot(3000, 3000, 400, 200)
                  .textBox(2000, 5000, 3000, 300)
                  .image(5, 6000, 6000, "pic001")
                  .str()});
        EXPECT_EQ(target(), c.target);
        EXPECT_TRUE(e->Timer2().isEnabled());
        EXPECT_EQ(demoState().pointerX, 6000) << "the pointer starts in the middle";
    }
}

TEST_F(DemoEngineTest, MenuStepsAimAtTheirTitleAndUncoveredCodesKeepTheTarget)
{
    // Seed a target that no rule would compute, so a kept target can be told apart from a newly
    // computed one.
    demoState().targetX = 77;
    demoState().targetY = 88;
    play({StepLineBuilder().code("0000").str(), StepLineBuilder().code("A321").at(125, "0010000400").str()});
    EXPECT_EQ(target(), QPoint(77, 88)) << "a code no rule covers keeps the previous target";
    // Leaving step 1 by hand loads the menu step; with this field 125 value it aims at the centre
    // of menu bar title index 2.
    e->doNext();
    ASSERT_EQ(demoState().demoStep, 2);
    const SceneControl& title = e->scene.LMenu[2];
    EXPECT_TRUE(title.visible);
    EXPECT_EQ(title.caption, QStringLiteral("查看(&V)"));
    EXPECT_EQ(target().x(), qRound(title.left + title.width / 2));
}

TEST_F(DemoEngineTest, KeyStepPausesOneSecondWhereThePointerIs)
{
    // A key step (6013) does not move the pointer: its target is the pointer's own start (6000,
    // 4500), the movement timer stays off and the pause timer runs instead.
    play({StepLineBuilder().code("6013").hotSpot(1000, 1000, 600, 300).str()});
    EXPECT_EQ(target(), QPoint(6000, 4500));
    EXPECT_TRUE(e->Timer4().isEnabled());
    EXPECT_FALSE(e->Timer2().isEnabled());
    // Four pause ticks leave the step in place, so the pause is exactly five ticks long.
    for (int i = 0; i < 4; ++i)
        m(e->Timer4()).tick();
    EXPECT_EQ(demoState().demoStep, 1);
    m(e->Timer4()).tick();
    EXPECT_EQ(demoState().demoStep, 2) << "the fifth tick goes on";
    EXPECT_TRUE(e->TimEnd().isEnabled()) << "the next step is the last";
}

TEST_F(DemoEngineTest, ClickArrivalBlinksAndGoesOn)
{
    // The hot spot's centre is (7500, 4500), 1500 twips right of the start; at 100 twips a tick
    // the pointer arrives on the fourteenth tick, 100 short, as the motion rules give.
    play({StepLineBuilder().code("0002").hotSpot(7000, 4000, 1000, 1000).str()});
    EXPECT_EQ(moveUntilArrival(), 14);
    EXPECT_EQ(demoState().demoStep, 2);
    // 0x00FF00 is the marker colour for code 0002, and the marker is placed 180 twips left of the
    // pointer.
    EXPECT_EQ(e->scene.shape5Colour, 0x00FF00u);
    EXPECT_TRUE(e->Timer5().isEnabled());
    EXPECT_EQ(e->scene.Shape5.left, demoState().pointerX - 180);
    // Blink: shown, hidden, then off.
    m(e->Timer5()).tick();
    EXPECT_TRUE(e->scene.Shape5.visible);
    m(e->Timer5()).tick();
    EXPECT_FALSE(e->scene.Shape5.visible);
    m(e->Timer5()).tick();
    EXPECT_FALSE(e->scene.Shape5.visible);
    EXPECT_FALSE(e->Timer5().isEnabled());
}

TEST_F(DemoEngineTest, TypingShowsOneCharacterATickThenGoesOn)
{
    play({StepLineBuilder().code("0020").textBox(2000, 5000, 3000, 300).at(106, "003").at(109, "001").str()});
    EXPECT_EQ(e->scene.Text1.caption, "x") << "the initial text";
    moveUntilArrival();
    EXPECT_FALSE(e->Timer2().isEnabled());
    ASSERT_TRUE(e->Timer1().isEnabled());
    EXPECT_EQ(demoState().typedText, "ab") << "the first alternative";
    // Each typing tick shows one more character of the typed text; the tick that completes it also
    // moves the step on and resets the typed count to zero.
    m(e->Timer1()).tick();
    EXPECT_EQ(e->scene.Text1.caption, "a");
    EXPECT_EQ(demoState().demoStep, 1);
    m(e->Timer1()).tick();
    EXPECT_EQ(e->scene.Text1.caption, "ab");
    EXPECT_EQ(demoState().demoStep, 2);
    EXPECT_EQ(demoState().typedCount, 0);
}

TEST_F(DemoEngineTest, SelectionAndEmptyTextsEndAtTheFirstTick)
{
    for (const char* code : {"0023", "0020"}) {
        SCOPED_TRACE(code);
        resetDemoState();
        play({StepLineBuilder().code(code).textBox(2000, 5000, 3000, 300).at(109, code[3] == '3' ? "001" : "000").str()});
        moveUntilArrival();
        ASSERT_TRUE(e->Timer1().isEnabled());
        m(e->Timer1()).tick();
        EXPECT_EQ(demoState().demoStep, 2);
        EXPECT_FALSE(e->Timer1().isEnabled());
    }
}

TEST_F(DemoEngineTest, TypeThenClickFliesToTheHotSpot)
{
    play({StepLineBuilder().code("0026").textBox(2000, 5000, 3000, 300).hotSpot(8000, 2000, 400, 200).at(109, "003").str()});
    moveUntilArrival();
    m(e->Timer1()).tick();
    EXPECT_TRUE(e->doneMarkerSet());
    EXPECT_TRUE(e->Timer2().isEnabled());
    EXPECT_EQ(target(), QPoint(8200, 2100));
    // The step stays at 1 after typing: the pointer flies on with the done marker set, and only
    // the second arrival advances the step.
    EXPECT_EQ(demoState().demoStep, 1);
    moveUntilArrival();
    EXPECT_EQ(demoState().demoStep, 2) << "the parked marker completes the step";
}

TEST_F(DemoEngineTest, DragFromSecondHotSpotRunsTwoLegs)
{
    // The first leg heads for the second hot spot's centre (3200, 3100), where the drag starts;
    // the second leg carries the cursor picture to the hot spot centre (9200, 2100).
    play({StepLineBuilder().code("0050").hotSpot(9000, 2000, 400, 200).secondHotSpot(3000, 3000, 400, 200).at(101, "S0001").str()});
    EXPECT_EQ(target(), QPoint(3200, 3100));
    moveUntilArrival();
    EXPECT_TRUE(demoState().secondLeg);
    EXPECT_TRUE(e->doneMarkerSet());
    EXPECT_EQ(target(), QPoint(9200, 2100));
    EXPECT_TRUE(e->scene.ImgICO.visible) << "the second leg drags the cursor picture";
    EXPECT_FALSE(e->scene.arrowShown);
    moveUntilArrival();
    EXPECT_EQ(demoState().demoStep, 2);
    EXPECT_FALSE(e->scene.Shape6.visible);
}

TEST_F(DemoEngineTest, MarkerDragStretchesTheSelectionFrame)
{
    // Code 0040 also starts at the second hot spot, but stretches the frame Shape6 from its left
    // edge 3000 to 120 twips past the pointer, and the frame stays visible once the step ends,
    // unlike with 0050.
    play({StepLineBuilder().code("0040").hotSpot(9000, 6000, 400, 200).secondHotSpot(3000, 3000, 400, 200).at(101, "S0001").str()});
    m(e->Timer2()).tick();
    EXPECT_TRUE(e->scene.ImgICO.visible) << "a marker drag shows the picture from the first tick";
    moveUntilArrival();
    ASSERT_TRUE(demoState().secondLeg);
    EXPECT_EQ(e->scene.Shape6.left, 3000);
    EXPECT_EQ(e->scene.Shape6.width, demoState().pointerX - 3000 + 120);
    moveUntilArrival();
    EXPECT_EQ(demoState().demoStep, 2);
    EXPECT_TRUE(e->scene.Shape6.visible);
}

TEST_F(DemoEngineTest, ImageDragCarriesImage5ToTheDropPoint)
{
    // The picture at (2000, 2000) is aimed at 300 and 150 twips in, (2300, 2150); on arrival the
    // drop point replaces the target's x with 5000.
    play({StepLineBuilder().code("8001").image(5, 2000, 2000, "pic001").dragTarget(5000, 0).str()});
    moveUntilArrival();
    ASSERT_TRUE(e->Timer3().isEnabled());
    EXPECT_EQ(demoState().targetX, 5000);
    EXPECT_EQ(demoState().targetY, 2150) << "a zero drop y keeps the target's y";
    int ticks = 0;
    // The cap of 30 ticks makes a drag timer that never stops fail the bound below instead of
    // hanging the test.
    while (e->Timer3().isEnabled() && ticks < 30) {
        m(e->Timer3()).tick();
        ++ticks;
    }
    EXPECT_LE(ticks, 15);
    EXPECT_EQ(demoState().demoStep, 2);
    // Image5 travels with the pointer, kept 300 twips to its left.
    EXPECT_EQ(e->scene.Image5.left, demoState().pointerX - 300);
}

TEST_F(DemoEngineTest, TabStepVisitsTheTabFirst)
{
    // Layout "A" on picture layer 1: tab 1 open, tab 2 to choose.
    play({StepLineBuilder().code("0001").image(1, 1000, 1000, "pic001").hotSpot(2000, 2000, 400, 200).at(125, "XA121").str()});
    // Field 125's "XA121" holds the step until its tab is chosen: Label1 stays hidden, the help
    // line asks for tab 2, and the pointer aims at the centre of tab label 2 first.
    EXPECT_TRUE(e->tabPending());
    EXPECT_FALSE(e->scene.Label1.visible);
    EXPECT_EQ(e->scene.LHelp.caption, QStringLiteral("请选择第2个选项卡"));
    const SceneControl& tab = e->scene.LblXXK[2];
    EXPECT_EQ(target(), QPoint(qRound(tab.left + tab.width / 2), qRound(tab.top + tab.height / 2)));
    // Reaching the tab shows Label1 and re-aims at the hot spot centre (2200, 2100) without
    // advancing the step; the second arrival advances it.
    moveUntilArrival();
    EXPECT_TRUE(e->doneMarkerSet());
    EXPECT_TRUE(e->scene.Label1.visible);
    EXPECT_EQ(target(), QPoint(2200, 2100));
    EXPECT_EQ(demoState().demoStep, 1);
    moveUntilArrival();
    EXPECT_EQ(demoState().demoStep, 2);
}

TEST_F(DemoEngineTest, TimedStepFollowedByTheLastEndsAtOnce)
{
    // A timed step (8888) waits for no timer: loading it passes straight to step 2, the last,
    // which starts the end timer and shows the success caption.
    play({StepLineBuilder().code("8888").str()});
    EXPECT_EQ(demoState().demoStep, 2);
    EXPECT_TRUE(e->TimEnd().isEnabled());
    EXPECT_EQ(e->scene.LHelp.caption, QStringLiteral("操作成功！"));
}

TEST_F(DemoEngineTest, EndSequenceHandsBackOnItsFourthTick)
{
    play({StepLineBuilder().code("0001").hotSpot(7000, 4000, 1000, 1000).str()});
    beginSession(sessionState(), sessionState().sessionMode, practice);
    moveUntilArrival();
    ASSERT_TRUE(e->TimEnd().isEnabled()) << "the last step starts the end";
    // The end timer counts three ticks without handing back; only the fourth calls onEnd once,
    // clears demoRunning and resets the step to 1 and the end tick count to 0.
    for (int i = 1; i <= 3; ++i) {
        m(e->TimEnd()).tick();
        EXPECT_EQ(ends, 0) << "tick " << i;
        EXPECT_TRUE(sessionState().demoRunning);
    }
    m(e->TimEnd()).tick();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(sessionState().demoRunning);
    EXPECT_EQ(demoState().demoStep, 1);
    EXPECT_EQ(demoState().endTicks, 0);
    EXPECT_FALSE(e->TimEnd().isEnabled());
    EXPECT_EQ(sessionState().currentStep, 0) << "the candidate's step is not touched";
}

TEST_F(DemoEngineTest, CancelStopsThePlayAndEndsAfterFourTicks)
{
    play({StepLineBuilder().code("0001").hotSpot(7000, 4000, 1000, 1000).str()});
    EXPECT_TRUE(sessionState().guidesShown) << "the player shows the guides while it runs";
    EXPECT_EQ(sessionState().panelMode.value(), practice) << "and leaves the session's kind alone";
    // One movement tick comes first, so the cancel lands mid-flight; after it the movement timer
    // stays off while the end timer runs its four ticks.
    m(e->Timer2()).tick();
    e->cancel();
    for (int i = 0; i < 3; ++i) {
        m(e->TimEnd()).tick();
        EXPECT_FALSE(e->Timer2().isEnabled());
        EXPECT_EQ(ends, 0);
    }
    m(e->TimEnd()).tick();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(sessionState().demoRunning);
}

TEST_F(DemoEngineTest, NothingMovesOnceDemoRunningIsCleared)
{
    play({StepLineBuilder().code("0001").hotSpot(7000, 4000, 1000, 1000).str()});
    // With demoRunning cleared from outside, the next movement tick stops its own timer without
    // moving the pointer, and doNext does not advance the step.
    sessionState().demoRunning = false;
    m(e->Timer2()).tick();
    EXPECT_FALSE(e->Timer2().isEnabled());
    EXPECT_EQ(demoState().pointerX, 6000);
    e->doNext();
    EXPECT_EQ(demoState().demoStep, 1);
}

TEST_F(DemoEngineTest, StateRecordSurvivesFromOneDemonstrationToTheNext)
{
    play({StepLineBuilder().code("0001").hotSpot(7000, 4000, 1000, 1000).str()});
    // Play to the end, then build a new engine without resetting the demo state, so the state
    // record must outlive the engine.
    runToEnd();
    const int32_t tx = demoState().targetX;
    e = std::make_unique<DemoEngine>([](int) { return std::make_unique<ManualTimer>(); });
    sessionState().demoRunning = true;
    dir.writeLines(QStringLiteral("288823.mxy"), {StepLineBuilder().code("0000").str(), StepLineBuilder().code("9999").str()});
    // The reload reads the same question file play writes, now holding an uncovered 0000 step and
    // the last step.
    e->load({});
    EXPECT_EQ(demoState().targetX, tx) << "an uncovered first step keeps the last target";
}

TEST_F(DemoEngineTest, CaptionBoxGrowsOneLineEveryFourteenCharacters)
{
    dir.writeLines(QStringLiteral("288823.mxy"), {StepLineBuilder().code("9999").str()});
    // Heights follow 195 plus 180 for each full 14 characters: 13 characters give 195, 14 give
    // 375, 27 still 375 and 28 give 555.
    const struct {
        int length;
        double height;
    } cases[] = {{0, 195}, {13, 195}, {14, 375}, {27, 375}, {28, 555}};
    for (const auto& c : cases) {
        e->load(QString(c.length, QLatin1Char('x')) + "  ");
        EXPECT_EQ(e->scene.ImgLogo.height, c.height) << c.length;
    }
}

// --- How far a demonstration plays, and runs of timed steps ---------------------------------

namespace {

QString click(int left = 7000) { return StepLineBuilder().code("0001").hotSpot(left, 4000, 1000, 1000).str(); }
QString timed() { return StepLineBuilder().code("8888").str(); }

} // namespace

TEST_F(DemoEngineTest, PlaysNoFurtherThanTheQuestionsOwnSteps)
{
    // The question's lines run out without a last step: ending in a timed step (which used to
    // replay the file's last line without end, each time one call deeper), ending in a click
    // (which replayed that click for ever), or followed by the next question's lines.
    const struct {
        const char* name;
        QStringList lines;
        int16_t nextQuestionLine; // 0: the step count comes from the file's lines
        int lastStep;
    } cases[] = {
        {"ends in a timed step, file cut there", {click(), timed()}, 0, 2},
        {"ends in timed steps, file cut there", {click(), timed(), timed(), timed()}, 0, 4},
        {"no last step at all", {click(), click(8000)}, 0, 2},
        {"the next question follows", {click(), timed(), click(), StepLineBuilder().code("9999").str()}, 3, 2},
    };
    // Each case builds a new engine and clears the end count, so no earlier case's timers, step
    // limit or hand-back leak into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetDemoState();
        ends = 0;
        sessionState().demoRunning = true;
        // firstStepLine[1] is the line where the next question starts; 3 cuts the fourth case to
        // its first two lines, so stepLimit is 2 though the file holds four.
        sessionState().firstStepLine[1] = c.nextQuestionLine;
        e = std::make_unique<DemoEngine>([](int) { return std::make_unique<ManualTimer>(); });
        e->onEnd = [this] { ++ends; };
        int highest = 0;
        // Keep the highest step ever left, so a replay past the limit would show as a step number
        // above lastStep.
        e->onStepLeft = [&] { highest = std::max<int>(highest, demoState().demoStep); };
        dir.writeLines(QStringLiteral("288823.mxy"), c.lines);
        e->load(QStringLiteral("任务"));
        EXPECT_EQ(e->stepLimit(), c.lastStep);
        EXPECT_GT(runToEnd(), 0) << "the demonstration ends";
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(highest, c.lastStep) << "every step of the question is played, none beyond";
        EXPECT_FALSE(sessionState().demoRunning);
    }
}

TEST_F(DemoEngineTest, ARunOfTimedStepsKeepsTheStackFlat)
{
    // Each timed step is left from the same depth: the run is walked, not nested.
    std::vector<const char*> depths;
    // The address of a local taken inside the callback stands for the stack depth at which a step
    // is left: equal addresses mean the steps were left from the same depth, not from nested
    // calls.
    e->onStepLeft = [&] {
        const char here = 0;
        depths.push_back(&here);
    };
    // Click, five timed steps, then a click at 8000: the first click's arrival walks through all
    // five timed steps at once, landing on step 7 and aiming at (8500, 4500).
    play({click(), timed(), timed(), timed(), timed(), timed(), click(8000)});
    ASSERT_EQ(demoState().demoStep, 1);
    moveUntilArrival();
    ASSERT_EQ(demoState().demoStep, 7) << "the run goes on at once to the step after it";
    // Six steps are left: the click, from the movement tick, at index 0, and the five timed steps
    // at indices 1 to 5, which must all share one depth.
    ASSERT_EQ(depths.size(), 6u);
    for (size_t i = 2; i < depths.size(); ++i)
        EXPECT_EQ(depths[i], depths[1]) << "timed step " << i;
    EXPECT_TRUE(e->Timer2().isEnabled()) << "the step after the run aims and moves";
    EXPECT_EQ(target(), QPoint(8500, 4500));
}

TEST_F(DemoEngineTest, ATimedStepBeforeAKeyStepKeepsThePauseAndTheNextStepWhole)
{
    VirtualClock clock;
    // Timers from the virtual clock's factory fire on simulated time, so the test can read when
    // each step was left.
    e = std::make_unique<DemoEngine>(clock.factory());
    e->onEnd = [this] { ++ends; };
    struct Left {
        int step;
        int64_t at;
        bool arrived;
        bool marked;
    };
    std::vector<Left> left;
    // Each record keeps the step left, the clock time, whether the pointer was within the arrival
    // limit, and whether the click marker sat 180 twips left of the pointer with its blink timer
    // running.
    e->onStepLeft = [&] {
        const DemoState& d = demoState();
        left.push_back({d.demoStep, clock.now(), demo::arrived(d.pointerX, d.pointerY, d.targetX, d.targetY, d.stepLength),
                        e->scene.Shape5.left == d.pointerX - 180 && e->Timer5().isEnabled()});
    };
    play({timed(), StepLineBuilder().code("6013").hotSpot(1000, 1000, 600, 300).str(), click()});
    EXPECT_EQ(demoState().demoStep, 2);
    EXPECT_TRUE(e->Timer4().isEnabled());
    EXPECT_FALSE(e->Timer2().isEnabled()) << "the pointer rests during the pause";
    // Step the clock until onEnd has run, bounded at 200 steps; a false result from clock.step()
    // also stops the loop.
    for (int i = 0; i < 200 && !ends && clock.step(); ++i) {
    }
    ASSERT_EQ(ends, 1);
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(left[0].step, 1);
    EXPECT_EQ(left[0].at, 0) << "the timed step goes on at once";
    EXPECT_EQ(left[1].step, 2);
    EXPECT_EQ(left[1].at, 1000) << "the key step pauses one second";
    EXPECT_EQ(left[2].step, 3);
    EXPECT_TRUE(left[2].arrived) << "the click after the pause reaches its hot spot";
    EXPECT_TRUE(left[2].marked) << "and shows its click marker";
    EXPECT_GE(left[2].at - left[1].at, 1300) << "its movement is not cut short";
    e.reset(); // its timers run on this test's clock
}

TEST_F(DemoEngineTest, EveryTypingStartsAtItsFirstCharacterAfterACancel)
{
    const QString typing = StepLineBuilder().code("0020").textBox(2000, 5000, 3000, 300).at(109, "002").str();
    play({typing});
    moveUntilArrival();
    ASSERT_TRUE(e->Timer1().isEnabled());
    for (int i = 0; i < 3; ++i)
        m(e->Timer1()).tick();
    EXPECT_EQ(e->scene.Text1.caption, "hin");
    e->cancel();
    for (int i = 0; i < 4; ++i)
        m(e->TimEnd()).tick();
    ASSERT_EQ(ends, 1);

    // A new engine over the same demo state must type from "h" again, so the typed count must not
    // carry over from the cancelled run.
    e = std::make_unique<DemoEngine>([](int) { return std::make_unique<ManualTimer>(); });
    sessionState().demoRunning = true;
    e->load(QStringLiteral("任务"));
    moveUntilArrival();
    ASSERT_TRUE(e->Timer1().isEnabled());
    m(e->Timer1()).tick();
    EXPECT_EQ(e->scene.Text1.caption, "h") << "the next demonstration types from the start";
}

TEST_F(DemoEngineTest, AKeyStepsPauseEndsWithItsStep)
{
    // However the key step is left, its pause timer does not run on into the next step.
    play({StepLineBuilder().code("6013").str(), click()});
    // This key step has no hot spot and pauses at once; leaving it by doNext must stop Timer4, or
    // its remaining ticks would advance step 2.
    ASSERT_TRUE(e->Timer4().isEnabled());
    e->doNext();
    ASSERT_EQ(demoState().demoStep, 2);
    EXPECT_FALSE(e->Timer4().isEnabled());
}

TEST_F(DemoEngineTest, AKeyPauseKeepsItsLengthWhileTheClickBeforeItStillBlinks)
{
    // The click's arrival starts the blink; the key step after it starts its pause at once.
    play({click(), StepLineBuilder().code("6013").str(), click()});
    // Arriving at the click starts its three-tick blink and moves on to the key step, whose
    // five-tick pause starts at the same moment; the loop ticks both timers in lockstep.
    moveUntilArrival();
    ASSERT_EQ(demoState().demoStep, 2);
    ASSERT_TRUE(e->Timer4().isEnabled());
    ASSERT_TRUE(e->Timer5().isEnabled());
    // Expected Shape5 visibility after blink ticks one to three: shown, then hidden twice, as in
    // the click arrival test.
    const bool blink[] = {true, false, false};
    for (int i = 0; i < 4; ++i) {
        if (i < 3) {
            m(e->Timer5()).tick();
            EXPECT_EQ(e->scene.Shape5.visible, blink[i]) << "blink tick " << i + 1;
        }
        m(e->Timer4()).tick();
        EXPECT_EQ(demoState().demoStep, 2) << "pause tick " << i + 1;
    }
    EXPECT_FALSE(e->Timer5().isEnabled()) << "the blink ends after its own three ticks";
    m(e->Timer4()).tick();
    EXPECT_EQ(demoState().demoStep, 3) << "the fifth tick of the pause goes on";
}

TEST_F(DemoEngineTest, EndNowStopsEverythingAndHandsBack)
{
    // The menu file lets the menu step open its drop-down, so TimerRM is still running when endNow
    // comes, after one blink tick.
    dir.writeLines("sMenu.sys", menuFile());
    play({StepLineBuilder().code("A132").at(125, "0010000400").str()});
    moveUntilArrival();
    ASSERT_TRUE(e->TimerRM().isEnabled());
    m(e->Timer5()).tick();
    // endNow calls onEnd at once, without the four end ticks, and zeroes the blink, pause and end
    // counters.
    e->endNow();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(sessionState().demoRunning);
    EXPECT_EQ(demoState().demoStep, 1);
    EXPECT_EQ(demoState().blinkTicks, 0);
    EXPECT_EQ(demoState().pauseTicks, 0);
    EXPECT_EQ(demoState().endTicks, 0);
    for (EditorTimer* t : {&e->TimEnd(), &e->Timer1(), &e->Timer2(), &e->Timer3(), &e->Timer4(), &e->Timer5(),
                           &e->TimerRM(), &e->TimerRS()})
        EXPECT_FALSE(t->isEnabled());
}
