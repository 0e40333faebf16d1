#pragma once
// The launch table: what each home-page launcher sets before startLianXi, as pure plans.
// A plan names the session (mode, offset, source slot or unit, panel mode), the list its
// question set is built from and how each question starts (done "T" with status 4, or not
// done "F" with status 0). launchSession carries a plan out: the list against the bank,
// InitShiTi, the session state, startLianXi.
//
// A list kept in the user's records may name questions that a later bank no longer holds, or
// questions of a unit whose files cannot be read. A practice leaves them out and says which
// (and which unit file); the records keep them (the leave matches the
// session's questions to the list by code, LeavePlan.h). A stored random paper is not started
// as an exam of fewer questions. A paper of the bank itself that names one is a damaged bank.
//
// Unit practice has its own plans in UnitPracticeStart.h (the whole unit plays the unit's own
// set, without a list); its list modes become plans here.

#include "SessionLaunchWindows.h"

#include "core/SessionState.h"
#include "formats/ReviewedBook.h"

#include <QString>
#include <functional>
#include <optional>

namespace launch {

struct Plan {
    int16_t sessionMode = 0;
    int16_t fileOffset = 0;
    std::optional<int16_t> sourceIndex; // unchanged when empty
    PanelMode panelMode = practice;
    QString list;                       // the session's question list
    int setNumber = 19;                 // the question set it is written to
    std::optional<int16_t> questionCount; // papers: always 40; otherwise the list's count
    // Question q starts done when character q of doneFlags is "T"; past its end doneDefault
    // decides ("T" or "F").
    QString doneFlags;
    QChar doneDefault = QLatin1Char('F');

    // What becomes of the list's codes that the bank does not hold.
    enum class Missing {
        LeaveOut,     // a practice: left out, named in a notice before the start
        RefuseExam,   // a stored random paper: the exam is refused, naming them
        DamagedBank,  // a paper of the bank itself: the bank's files do not agree
    };
    Missing missing = Missing::LeaveOut;
    QString title;           // LeaveOut: the practice's title, for the notice
    QString nothingLeft;     // LeaveOut: the practice's message when no code is held
    // A unit whose files cannot be read: an exam or a practice of that unit is refused naming
    // the file; any other practice leaves the unit's questions out and names it.
    bool refusesUnreadable = false;
};

// A fixed paper in slot p (0-19): its line of the bank index, set p, exam, log-on.
Plan fixedPaper(int slot, const QString& paperList);
// A stored random paper in slot s (20-29): its line of RandomPapers, scratch set, exam.
Plan storedRandomPaper(int slot, const QString& paperList);
// A newly drawn random paper: slot 20.
Plan newRandomPaper(const QString& paperList);
// A list session of the unit panel: the done or not-done questions of unit u (mode 5 or 6,
// offset 14 or 13), every question starting with the list's done character. The caller
// gives it its title and message.
Plan unitList(int unit, int16_t mode, int16_t offset, const QString& list, QChar done);
// The wrong questions of paper slot p: practice of its PaperWrongList (trimmed).
Plan paperWrongReview(int slot, const QString& wrongList);
// The marked or wrong-answer book by review filter (1 not reviewed, 2 reviewed, 3 both):
// the chosen group in list order, cut to 500 codes. The list is empty when there is nothing
// to practise (the caller shows its message instead of launching); filter 0 chooses nothing
// and gives an empty plan.
Plan reviewPractice(BookKind kind, int filter, const ReviewedBook& book);

// The session state of a plan, once its question set is built (questionCount from the
// builder unless the plan fixes it): mode, offset, source, panel mode, question 1, and the
// done flag and status of questions 1 to questionCount.
void applyPlan(SessionState& s, const Plan& plan);

// Prepares the plan's question set, settles the codes the bank does not hold as plan.missing
// says (telling the user through windows.tell), writes the set (InitShiTi), runs beforeStart
// (a newly drawn paper is stored there), applies the plan and runs startLianXi. When the bank's
// files do not agree, a set cannot be written, or the plan refuses, the start is refused with
// a notice and false returned; no record has changed. When beforeStart returns false (it has
// told the user why), the session does not start and the session state is left as it was.
bool launchSession(const Plan& plan, SessionLaunchWindows& windows, const std::function<bool()>& beforeStart = {});

} // namespace launch
