#include "SessionLaunch.h"

#include "QuestionSetBuilder.h"
#include "SessionStart.h"

#include "formats/Columns.h"
#include "formats/QuestionList.h"

namespace launch {

namespace {

Plan paper(int16_t mode, int16_t offset, int slot, const QString& list)
{
    Plan p;
    p.sessionMode = mode;
    p.fileOffset = offset;
    p.sourceIndex = int16_t(slot);
    p.panelMode = exam;
    p.list = columns::trim(list);
    p.setNumber = mode + offset;
    p.questionCount = 40;
    return p;
}

} // namespace

Plan fixedPaper(int slot, const QString& paperList)
{
    return paper(SessionMode::fixedPaper, int16_t(slot), slot, paperList);
}

Plan storedRandomPaper(int slot, const QString& paperList)
{
    return paper(randomPaper, 11, slot, paperList);
}

Plan newRandomPaper(const QString& paperList)
{
    return paper(randomPaper, 11, 20, paperList);
}

Plan paperWrongReview(int slot, const QString& wrongList)
{
    Plan p;
    p.sessionMode = SessionMode::paperWrongReview;
    p.fileOffset = 17;
    p.sourceIndex = int16_t(slot);
    p.panelMode = practice;
    p.list = columns::trim(wrongList);
    return p;
}

Plan reviewPractice(BookKind kind, int filter, const ReviewedBook& book)
{
    const bool isMarked = kind == BookKind::Marked;
    Plan p;
    p.panelMode = practice;
    const ReviewSplit split = splitByReviewFlags(book.codes, book.flags);
    switch (filter) {
    case 3:
        p.sessionMode = isMarked ? markedAll : wrongAll;
        p.list = book.codes;
        p.doneFlags = book.flags;
        p.doneDefault = QLatin1Char('F');
        break;
    case 1:
        p.sessionMode = isMarked ? markedNotReviewed : wrongNotReviewed;
        p.list = split.notReviewed;
        p.doneDefault = QLatin1Char('F');
        break;
    case 2:
        p.sessionMode = isMarked ? markedReviewed : wrongReviewed;
        p.list = split.reviewed;
        p.doneDefault = QLatin1Char('T');
        break;
    default:
        return p;
    }
    p.fileOffset = int16_t(19 - p.sessionMode);
    p.list = questionlist::listCut(columns::trim(p.list));
    return p;
}

void applyPlan(SessionState& s, const Plan& plan)
{
    beginSession(s, plan.sessionMode, plan.panelMode);
    s.fileOffset = plan.fileOffset;
    if (plan.sourceIndex)
        s.sourceIndex = *plan.sourceIndex;
    s.currentQuestion = 1;
    if (plan.questionCount)
        s.questionCount = *plan.questionCount;
    const int count = std::clamp<int>(s.questionCount, 0, MaxQuestions);
    for (int q = 1; q <= count; ++q) {
        const QChar flag = q <= plan.doneFlags.size() ? plan.doneFlags.at(q - 1) : plan.doneDefault;
        // questionDone holds "T" or "F": any flag other than "T" is a question not yet done.
        const bool done = flag == QLatin1Char('T');
        s.questionDone[size_t(q - 1)] = done ? QStringLiteral("T") : QStringLiteral("F");
        s.questionStatus[size_t(q - 1)] = done ? completed : 0;
    }
}

bool launchSession(const Plan& plan, SessionLaunchWindows& windows)
{
    if (!InitShiTi(plan.list, plan.setNumber)) {
        windows.refuseStart(startRefusedTitle(), startRefusedPrompt());
        return false;
    }
    applyPlan(sessionState(), plan);
    return startLianXi(windows);
}

} // namespace launch
