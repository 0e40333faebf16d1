// Every question of the sample bank, walked from its first step to its last through the
// engine: each step advanced as its expected action would advance it.
#include "EngineFixture.h"

#include "formats/DigitPacked.h"
#include "formats/TextFile.h"

namespace {



} // namespace

// Fixture whose walkSet drives a question set through the engine's own actions and timers, used on
// the sample bank and on a small bank written by bank().
class BankWalk : public EngineTest {
protected:
    // Walks every question of set NN in the data folder; returns the number of questions.
    int walkSet(EditorEngine& e, const QString& dataPath, int nn)
    {
        // The casts are valid only when the engine was made with ManualTimer timers, which lets
        // the walk tick them by hand.
        ManualTimer& t2 = static_cast<ManualTimer&>(e.Timer2());
        ManualTimer& t3 = static_cast<ManualTimer&>(e.Timer3());
        SessionState& st = s();
        st.dataPath = dataPath;
        beginSession(st, SessionMode::unitPractice, practice);
        // NN is 20 plus the offset, so set 23 gives offset 3, the offset of the 288823 files that
        // bank() writes.
        st.fileOffset = int16_t(nn - 20);
        buildSessionPaths(st);
        const std::vector<int16_t> first = questionset::readFirstStepLines(st.questionFilePath);
        // Cleared first so that entries left by a longer earlier set do not linger past this set's
        // table.
        st.firstStepLine = {};
        for (size_t i = 0; i < first.size(); ++i)
            st.firstStepLine[i] = first[i];
        st.questionCount = int16_t(first.size() - 1);
        st.questionStatus = {};
        for (int q = 1; q <= st.questionCount; ++q) {
            SCOPED_TRACE(testing::Message() << "set " << nn << " question " << q);
            // The table holds one more entry than there are questions; for example, first = {1, 6,
            // 7} gives question 1 five step lines and question 2 one.
            const int steps = first[size_t(q)] - first[size_t(q - 1)];
            st.currentQuestion = int16_t(q);
            st.currentStep = 1;
            beginSession(st, st.sessionMode, practice);
            // Arming the layout timer and then ticking timer 2 lays out step 1 the way the layout
            // timer would in the running editor.
            e.armLayoutTimer();
            EXPECT_TRUE(t2.tick());
            // The guard caps the loop at the question's line count, so a question whose last-step
            // code is never reached cannot loop forever.
            for (int guard = 0; !StepLine(st.currentStepLine).code().isLastStep() && guard < steps; ++guard) {
                const StepLine line(st.currentStepLine);
                const int before = st.currentStep;
                EXPECT_EQ(st.questionStatus[size_t(q - 1)], 0) << "completed before its last step";
                // A dialog step that starts on another tab: select the target tab first.
                if (!e.scene.Label1.visible && line.tabSpec() && !e.menuBarShown) {
                    e.LblXXK_Click(e.targetTab);
                    EXPECT_TRUE(e.scene.Label1.visible) << "step " << before;
                }
                // Timed steps advance on a tick of timer 3, and every other step advances through
                // doNext.
                if (line.code().isTimed())
                    EXPECT_TRUE(t3.tick()) << "step " << before;
                else
                    e.doNext();
                // Each action must advance exactly one step; otherwise the set's walk stops and
                // reports 0 questions, since every later step would start from the wrong place.
                if (st.currentStep != before + 1) {
                    ADD_FAILURE() << "step " << before << " did not advance";
                    return 0;
                }
            }
            EXPECT_TRUE(StepLine(st.currentStepLine).code().isLastStep());
            EXPECT_EQ(st.currentStep, steps);
            EXPECT_TRUE(e.scene.LblSuccess.visible);
            // Completed exactly once: further advances and a reopening add nothing.
            e.doNext();
            e.setData();
            EXPECT_EQ(st.questionStatus[size_t(q - 1)], 4);
            // The unit caption, split at spaces, must no longer list the completed question's
            // number.
            EXPECT_FALSE(panel.unit.split(QLatin1Char(' ')).contains(QString::number(q)));
        }
        return st.questionCount;
    }
};

TEST_F(BankWalk, EveryQuestionOfTheSampleBankReachesItsLastStepAndCompletesOnce)
{
    const QString dataPath = testsupport::sampleDataPath();
    // With an empty data path the folder is not scanned, and the empty list then fails the test.
    const std::vector<int> sets = dataPath.isEmpty() ? std::vector<int>{} : testsupport::questionSetsIn(dataPath);
    if (sets.empty())
        FAIL() << "the sample bank has no question sets";
    FilePictureStore files;
    // One engine walks every set, so each set starts from whatever state the previous walk left
    // behind.
    EditorEngine e(files, &panel);
    int walked = 0;
    for (const int nn : sets)
        walked += walkSet(e, dataPath, nn);
    EXPECT_GT(walked, 0);
}

TEST_F(BankWalk, MixedStepKindsOfASmallBank)
{
    const QString tabOther = StepLineBuilder().code("0001").image(2, 600, 900, "711300").hotSpot(2000, 3000, 600, 300).at(125, "XE142").str();
    const QString tabSame = StepLineBuilder().code("0002").image(1, 600, 900, "711300").hotSpot(2000, 3000, 600, 300).at(125, "XC221").str();
    // There are three questions of 5, 1 and 5 lines, with set 23 being the pair bank() writes;
    // tabOther and tabSame differ in their image index and in the text at column 125.
    bank({{clickStep(), StepLineBuilder().code("8888").str(), tabOther, clickStep("A215"), lastStep()},
          {lastStep()},
          {tabSame, StepLineBuilder().code("0020").textBox(1, 1, 900, 300).str(), StepLineBuilder().code("8888").str(),
           StepLineBuilder().code("8001").image(5, 100, 100, "711500").dragTarget(3000, 0).str(), lastStep()}});
    EXPECT_EQ(walkSet(*engine, s().dataPath, 23), 3);
}
