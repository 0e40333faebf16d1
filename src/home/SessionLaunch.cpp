/*
 * Builds launch plans for each kind of session and carries one out. The plan builders only fill a
 * Plan. launchSession prepares the plan's list against the bank and lets settleMissing decide on
 * codes the bank lacks or cannot read. It then writes the set with InitShiTi and runs the caller's
 * beforeStart. Last, it narrows the plan to the kept codes with keptPlan, applies it to the shared
 * session state and hands over to startLianXi. Each refusal tells the user through the windows and
 * returns false before the plan is applied.
 */
#include "SessionLaunch.h"

#include "QuestionSetBuilder.h"
#include "SessionStart.h"
#include "StartMessages.h"

#include "core/ErrorGuard.h"
#include "formats/Columns.h"
#include "formats/QuestionList.h"

namespace launch {

namespace {

// The same key InitShiTi reports under, so every failure of building a session's set is logged
// under one name.
const QString kBuildKey = QStringLiteral("initshiti");

// Common plan of the three paper kinds: an exam of 40 questions written to set mode + offset.
// Codes the bank lacks count as a damaged bank, and an unreadable unit refuses the start.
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
    p.missing = Plan::Missing::DamagedBank;
    p.refusesUnreadable = true;
    return p;
}

} // namespace

Plan fixedPaper(int slot, const QString& paperList)
{
    return paper(SessionMode::fixedPaper, int16_t(slot), slot, paperList);
}

Plan storedRandomPaper(int slot, const QString& paperList)
{
    Plan p = paper(randomPaper, 11, slot, paperList);
    // Drawn from an earlier bank: a question the bank has lost since is the paper's, not the
    // bank's, fault.
    p.missing = Plan::Missing::RefuseExam;
    return p;
}

Plan newRandomPaper(const QString& paperList)
{
    // A fresh draw always takes slot 20, the slot historyAfterDraw gives the new paper.
    return paper(randomPaper, 11, 20, paperList);
}

Plan unitList(int unit, int16_t mode, int16_t offset, const QString& list, QChar done)
{
    // The list is used untrimmed and uncut, and doneFlags stays empty, so every question starts
    // with the one done character.
    Plan p;
    p.sessionMode = mode;
    p.fileOffset = offset;
    p.sourceIndex = int16_t(unit);
    p.panelMode = practice;
    p.list = list;
    p.doneDefault = done;
    p.refusesUnreadable = true;
    return p;
}

Plan paperWrongReview(int slot, const QString& wrongList)
{
    // No questionCount is set, so the count InitShiTi wrote stands. Missing codes are left out,
    // with the title and empty-list message below used in the notice.
    Plan p;
    p.sessionMode = SessionMode::paperWrongReview;
    p.fileOffset = 17;
    p.sourceIndex = int16_t(slot);
    p.panelMode = practice;
    p.list = columns::trim(wrongList);
    p.title = QStringLiteral("错题复习");
    p.nothingLeft = QStringLiteral("本套试卷没有可以复习的错题。");
    return p;
}

Plan reviewPractice(BookKind kind, int filter, const ReviewedBook& book)
{
    const bool isMarked = kind == BookKind::Marked;
    Plan p;
    p.panelMode = practice;
    const ReviewSplit split = splitByReviewFlags(book.codes, book.flags);
    // Filter 3 plays the whole book, keeping each code's own flag; 1 and 2 play one group under a
    // single default flag. Any other filter returns a plan with an empty list.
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
    // The offset makes mode + offset equal 19, the default setNumber. For example, a mode of 7
    // would get offset 12.
    p.fileOffset = int16_t(19 - p.sessionMode);
    // Trimmed and cut after the switch, so for filter 3 the book's flags still line up with the
    // list's first codes.
    p.list = questionlist::listCut(columns::trim(p.list));
    return p;
}

void applyPlan(SessionState& s, const Plan& plan)
{
    beginSession(s, plan.sessionMode, plan.panelMode);
    s.fileOffset = plan.fileOffset;
    // An empty sourceIndex keeps the slot or unit of the previous session.
    if (plan.sourceIndex)
        s.sourceIndex = *plan.sourceIndex;
    s.currentQuestion = 1;
    if (plan.questionCount)
        s.questionCount = *plan.questionCount;
    // Clamped so an out-of-range questionCount cannot index past the per-question arrays;
    // questions past the count keep their old flag and status.
    const int count = std::clamp<int>(s.questionCount, 0, MaxQuestions);
    for (int q = 1; q <= count; ++q) {
        // Example: doneFlags "TF" with default 'F' marks question 1 done, and questions 2 and 3
        // not done.
        const QChar flag = q <= plan.doneFlags.size() ? plan.doneFlags.at(q - 1) : plan.doneDefault;
        // questionDone holds "T" or "F": any flag other than "T" is a question not yet done.
        const bool done = flag == QLatin1Char('T');
        s.questionDone[size_t(q - 1)] = done ? QStringLiteral("T") : QStringLiteral("F");
        s.questionStatus[size_t(q - 1)] = done ? completed : 0;
    }
}

namespace {

// The plan for the codes of its list that the bank holds (places from 1 in plan.list, in
// order): their list, their done flags.
Plan keptPlan(const Plan& plan, const std::vector<int>& places)
{
    // places are 1-based positions in plan.list; each kept code takes the flag of its old
    // position, so flags follow their codes when gone ones drop out. E.g. list A B C, flags "TFT",
    // places 1 and 3 give list A C, flags "TT".
    Plan kept = plan;
    kept.list.clear();
    kept.doneFlags.clear();
    for (const int place : places) {
        kept.list += questionlist::listCode(plan.list, place);
        kept.doneFlags += place <= plan.doneFlags.size() ? plan.doneFlags.at(place - 1) : plan.doneDefault;
    }
    return kept;
}

// The codes the bank does not hold or whose unit files cannot be read, as the plan says:
// false when the start stops here.
bool settleMissing(const Plan& plan, const questionset::PreparedSet& set, SessionLaunchWindows& windows)
{
    const bool isExam = plan.panelMode == PanelMode::exam;
    // The session log names every file that cannot be read, whatever the start makes of it.
    for (const questionset::UnreadableUnit& u : set.unreadable)
        errors::report(kBuildKey, u.error);
    // An unreadable unit refuses before any missing code is considered, and the notice names only
    // the first unreadable file.
    if (!set.unreadable.empty() && plan.refusesUnreadable) {
        const questionset::UnreadableUnit& u = set.unreadable.front();
        windows.tell(startmessages::refusedTitle(isExam), startmessages::unreadableFilePrompt(isExam, u.file, u.unit));
        return false;
    }
    if (set.gone.isEmpty() && set.unreadable.empty())
        return true;
    // For the plans built here, DamagedBank and RefuseExam plans also refuse unreadable units, so
    // reaching them means gone is not empty.
    switch (plan.missing) {
    case Plan::Missing::DamagedBank: {
        const int16_t code = questionlist::codeValue(set.gone.first());
        errors::report(kBuildKey, RunError(RunError::InvalidCall,
                                           QStringLiteral("Invalid question set: code %1: the bank does not hold it")
                                               .arg(set.gone.first())));
        windows.tell(startmessages::refusedTitle(isExam), startmessages::damagedPrompt(isExam, code));
        return false;
    }
    case Plan::Missing::RefuseExam:
        windows.tell(startmessages::refusedTitle(isExam), startmessages::paperQuestionsGonePrompt(set.gone));
        return false;
    case Plan::Missing::LeaveOut:
        // Nothing left: no session of zero questions starts; the practice's own message is shown
        // instead.
        if (set.codes.empty()) {
            windows.tell(plan.title, startmessages::noneLeftPrompt(set.gone, plan.nothingLeft, set.unreadable));
            return false;
        }
        // Some kept: the notice names what was dropped, and the start goes on.
        windows.tell(plan.title, startmessages::leftOutPrompt(set.gone, int(set.codes.size()), set.unreadable));
        return true;
    }
    return false;
}

} // namespace

bool launchSession(const Plan& plan, SessionLaunchWindows& windows, const std::function<bool()>& beforeStart)
{
    SessionState& s = sessionState();
    const bool isExam = plan.panelMode == PanelMode::exam;
    questionset::PreparedSet set;
    std::optional<int16_t> damagedCode;
    const bool prepared = errors::guarded(kBuildKey, [&] {
        // The catch keeps the damaged code before rethrowing, so the guard still reports the
        // failure and the notice can name the question.
        try {
            set = questionset::prepare(s.dataPath, plan.list, s.unitCount);
        } catch (const questionset::DamagedQuestion& e) {
            damagedCode = e.code;
            throw;
        }
    });
    if (!prepared) {
        windows.tell(startmessages::refusedTitle(isExam), startmessages::damagedPrompt(isExam, damagedCode));
        return false;
    }
    if (!settleMissing(plan, set, windows))
        return false;
    // The set is written before beforeStart, so a refused write never lets a newly drawn paper be
    // stored.
    if (!InitShiTi(set, plan.setNumber)) {
        windows.tell(startmessages::refusedTitle(isExam), startmessages::damagedPrompt(isExam));
        return false;
    }
    // Runs before applyPlan, so a false result leaves mode, offset and done flags untouched.
    if (beforeStart && !beforeStart())
        return false;
    // Applied for the kept codes only, so flag q belongs to the q-th code of the written set.
    applyPlan(s, keptPlan(plan, set.places));
    // startLianXi checks the written files again and may still refuse; its result is the
    // launcher's.
    return startLianXi(windows);
}

} // namespace launch
