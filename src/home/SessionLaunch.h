#pragma once
// The launch table: what each home-page launcher sets before startLianXi, as pure plans.
// A plan names the session (mode, offset, source slot or unit, panel mode), the list its
// question set is built from and how each question starts (done "T" with status 4, or not
// done "F" with status 0). launchSession carries a plan out: InitShiTi, the session state,
// startLianXi.
//
// Unit practice has its own plans in UnitPracticeStart.h (the whole unit plays the unit's own
// set, without a list); its list modes go through InitShiTi and startLianXi the same way.

#include "SessionLaunchWindows.h"

#include "core/SessionState.h"
#include "formats/ReviewedBook.h"

#include <QString>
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
};

// A fixed paper in slot p (0-19): its line of the bank index, set p, exam, log-on.
Plan fixedPaper(int slot, const QString& paperList);
// A stored random paper in slot s (20-29): its line of RandomPapers, scratch set, exam.
Plan storedRandomPaper(int slot, const QString& paperList);
// A newly drawn random paper: slot 20.
Plan newRandomPaper(const QString& paperList);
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

// InitShiTi(plan.list, plan.setNumber), applyPlan, startLianXi. When the set cannot be built
// the start is refused (windows.refuseStart) and false returned.
bool launchSession(const Plan& plan, SessionLaunchWindows& windows);

} // namespace launch
