#pragma once
// The starts of the paper panel's cards: the exam of a paper (its start button, 70 + slot) and
// the practice of the questions answered wrongly in its last exam (its "错题复习" link). Each
// reads the paper's list and gives the launch plan; the home page carries the plan out.

#include "SessionLaunch.h"

#include <QString>
#include <optional>

namespace paperstart {

// The question list of paper slot s: line s + 3 of the bank index for slots 0-19, line s - 19
// of the stored random papers for 20-29; a file shorter than that gives its last line, a
// missing or empty file the empty list. A bank index that cannot be read is reported under
// "clickbotn" and gives the empty list.
QString paperList(int slot);

// The exam of slot s (0-29): a fixed paper in its own set, a random paper in the scratch set.
launch::Plan paperPlan(int slot);

// The review of the wrong questions of slot s: empty when the paper's wrong list is missing or
// empty after trimming (the caller shows the message below instead).
std::optional<launch::Plan> wrongReviewPlan(int slot);

QString noWrongQuestionsTitle();
QString noWrongQuestionsPrompt();

} // namespace paperstart
