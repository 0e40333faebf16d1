#pragma once
// The unit panel's start button as a plan: which session a chosen unit and filter give (all
// questions of the unit on its own question set, or the done / not-done questions as a list on
// the scratch set), or which message refuses the start.

#include "SessionLaunch.h"

#include "core/SessionState.h"

#include <QString>

namespace unitpractice {

// The unit panel's filter.
enum UnitFilter { filterAll = 0, filterDone = 1, filterNotDone = 2 };

struct Plan {
    enum class Kind {
        Message,    // show the message, start nothing
        WholeUnit,  // session mode 20 on the unit's own question set
        List,       // session mode 5 or 6 on the scratch set 19, built from `list`
    };
    Kind kind = Kind::Message;

    // Message.
    QString title;
    QString prompt;
    // Whether the session was begun as practice and currentQuestion and fileOffset were
    // written before the message (a unit was chosen).
    bool unitChosen = false;

    int unit = -1;
    int sessionMode = 0;
    int fileOffset = 0;
    // WholeUnit: the unit's question count and progress line; List: the question list.
    int questionCount = 0;
    QString progress;
    QString list;
    // List: the progress character the list takes ("T" done, "F" not done).
    QString listDone;
};

// The plan for the chosen unit (-1: none) and filter; unitCount is the bank's.
Plan planUnitPractice(const SessionState& s, int selectedUnit, int unitFilter);

// The session state a chosen unit writes first (also when a message then refuses the start):
// practice panel, question 1, fileOffset = the unit.
void applyUnitChoice(SessionState& s, const Plan& plan);

// The whole-unit session state: mode 20, the count, the done characters, statuses and codes.
void applyWholeUnit(SessionState& s, const Plan& plan);

// The launch plan of a List plan: mode, source unit, fileOffset, the list and its done
// character for every question.
launch::Plan listPlan(const Plan& plan);

} // namespace unitpractice
