#pragma once
// The reviews started from the score report, in practice mode on the same question panel and a
// new editor window: the whole paper again, or only its wrong questions as the scratch
// question set 19 (a paper's wrong-question review, session mode 2).

#include "core/SessionState.h"

namespace review {

// Session state of a whole-paper review: practice mode, the panel's close guard shut, every
// question of 1..40 not yet done in the panel's title, question 1 current. Mode, paper, codes
// and statuses stay as the exam left them.
void preparePaperReview(SessionState& s);

// Session state of a review of the paper's wrong questions: builds set 19 of the data folder
// from the paper's wrong list (ksdata 1824NN), sets the paths, codes, count, first-step table,
// statuses (0, with the marked flag for codes in the marked book) and mode 2 with fileOffset
// 17; sourceIndex keeps the paper's slot. Returns false, with nothing written and the state
// left as it was, when the paper's list holds no question (a paper without wrong questions).
// Throws RunError when the set cannot be built (an invalid code, a unit file missing); the
// state is then left as it was.
bool prepareWrongReview(SessionState& s);

// The window side shared by both reviews, after the report is gone: the practice button set
// shown, the editor and the panel shown, picker buttons beyond questionCount hidden, the
// picker and the candidate-information frame closed (the time-out may have left them open),
// the unfinished list emptied, question currentQuestion armed for loading, the panel docked
// and the exam clock stopped.
void showReviewWindows();

} // namespace review
