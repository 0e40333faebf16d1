// Unit practice plans: all, done and not-done questions of a unit, and the refusals.
#include "home/UnitPracticeStart.h"

#include <gtest/gtest.h>

using namespace unitpractice;

namespace {

// Fills one unit's row: column 2 gets the progress length, column 3 the number of 'F' places and
// column 4 the progress itself, so "TFTF" gives a count of 4 with 2 not done.
SessionState unitState(int unit, const QString& progress, int unitCount = 12)
{
    SessionState s;
    s.unitCount = int16_t(unitCount);
    s.unitTable[size_t(unit)][2] = QString::number(progress.size());
    s.unitTable[size_t(unit)][3] = QString::number(progress.count('F'));
    s.unitTable[size_t(unit)][4] = progress;
    return s;
}

} // namespace

TEST(UnitPracticeTest, AllQuestionsOfAUnit)
{
    SessionState s = unitState(2, "TFTF");
    s.sourceIndex = 7;
    s.questionStatus[4] = 99; // after the session's questions: left as it was
    // The all-questions filter yields a whole-unit plan, which is applied in two steps: the unit's
    // choice, then the session itself.
    const Plan p = planUnitPractice(s, 2, filterAll);
    ASSERT_EQ(p.kind, Plan::Kind::WholeUnit);
    applyUnitChoice(s, p);
    applyWholeUnit(s, p);
    EXPECT_EQ(s.panelMode.value(), practice);
    EXPECT_EQ(s.currentQuestion, 1);
    EXPECT_EQ(s.sessionMode, unitPractice);
    EXPECT_EQ(s.fileOffset, 2); // question set 22
    EXPECT_EQ(s.sourceIndex, 7);
    EXPECT_EQ(s.questionCount, 4);
    // A 'T' place becomes status 4 and an 'F' place status 0.
    EXPECT_EQ((std::vector<int>{s.questionStatus[0], s.questionStatus[1], s.questionStatus[2], s.questionStatus[3]}),
              (std::vector<int>{4, 0, 4, 0}));
    // Codes are the unit times 100 plus the question's place, so unit 2's four questions give 201
    // to 204.
    EXPECT_EQ((std::vector<int>{s.questionCodes[0], s.questionCodes[1], s.questionCodes[2], s.questionCodes[3]}),
              (std::vector<int>{201, 202, 203, 204}));
    EXPECT_EQ(s.questionDone[1], "F");
    EXPECT_EQ(s.questionDone[2], "T");
    EXPECT_EQ(s.questionStatus[4], 99);
}

// The done and not-done filters yield lists of two-digit unit and question pairs: for "TFTF",
// questions 1 and 3 are done and questions 2 and 4 are not.
TEST(UnitPracticeTest, DoneAndNotDoneQuestionsAsLists)
{
    struct Case {
        int filter;
        QString list;
        int mode;
        int offset;
        QString done;
        int status;
    } cases[] = {
        {filterDone, "02010203", unitDone, 14, "T", 4},
        {filterNotDone, "02020204", unitNotDone, 13, "F", 0},
    };
    for (const Case& c : cases) {
        SessionState s = unitState(2, "TFTF");
        const Plan p = planUnitPractice(s, 2, c.filter);
        ASSERT_EQ(p.kind, Plan::Kind::List);
        EXPECT_EQ(p.list, c.list);
        applyUnitChoice(s, p);
        s.questionCount = 2; // as the question-set builder sets it
        launch::applyPlan(s, listPlan(p));
        EXPECT_EQ(s.sessionMode, c.mode);
        EXPECT_EQ(s.fileOffset, c.offset);
        // The two filters pair a different mode with a different offset, but their sum is 19
        // either way.
        EXPECT_EQ(s.sessionMode + s.fileOffset, 19);
        EXPECT_EQ(s.sourceIndex, 2);
        EXPECT_EQ(s.panelMode.value(), practice);
        for (int q = 0; q < 2; ++q) {
            EXPECT_EQ(s.questionDone[size_t(q)], c.done);
            EXPECT_EQ(s.questionStatus[size_t(q)], c.status);
        }
    }
}

TEST(UnitPracticeTest, RefusalsShowTheirMessages)
{
    SessionState s = unitState(0, "TTTT", 12);
    // A unit of -1 means none was chosen, and the prompt quotes the bank's unit count of 12.
    Plan p = planUnitPractice(s, -1, filterAll);
    EXPECT_EQ(p.kind, Plan::Kind::Message);
    EXPECT_FALSE(p.unitChosen);
    EXPECT_EQ(p.title, "单元练习");
    EXPECT_EQ(p.prompt, "\r\n本模块共有12单元\r\n\r\n请先点击左边单元名称选择您要学习的单元，再点开始学习！");

    // "TTTT" has no 'F', so the not-done filter is refused, under a different title from the
    // no-unit refusal.
    p = planUnitPractice(s, 0, filterNotDone);
    EXPECT_EQ(p.kind, Plan::Kind::Message);
    EXPECT_EQ(p.title, "章节练习");
    EXPECT_EQ(p.prompt, "\r\n\r\n\r\n您本部分没有未学题！");

    s = unitState(3, "FF");
    p = planUnitPractice(s, 3, filterDone);
    EXPECT_EQ(p.prompt, "\r\n\r\n\r\n您本部分没有已学题！");
    // The unit's choice is written before the message, as the start does.
    beginSession(s, 8, practice);
    applyUnitChoice(s, p);
    EXPECT_EQ(s.fileOffset, 3);
    EXPECT_EQ(s.panelMode.value(), practice);
    EXPECT_EQ(s.sessionMode, 8);

    // A unit without questions does not start an empty session.
    s = unitState(4, "");
    // Progress that is empty gives a count of 0, so even the all-questions filter is refused.
    p = planUnitPractice(s, 4, filterAll);
    EXPECT_EQ(p.kind, Plan::Kind::Message);
    EXPECT_EQ(p.title, "单元练习");
    EXPECT_TRUE(p.prompt.startsWith("\r\n\r\n\r\n"));
}
