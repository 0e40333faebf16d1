#pragma once
// The timers of a study session on one list: the question panel's (the exam clock, the
// question load, the hand-over to the demonstration player), the editor's (the layout and the
// timed step) and the player's. A SessionTimer joins the list when it is made and leaves it when
// it goes, wherever it lives and whatever its parent, so that the one stop at every end of a
// session reaches every timer that could act for it.

#include "FormTimer.h"

#include <QList>

class SessionTimer : public FormTimer {
public:
    explicit SessionTimer(QObject* parent = nullptr, int intervalMs = 0, bool enabled = false);
    ~SessionTimer() override;
};

namespace sessiontimers {

// Every session timer alive, in the order they were made.
QList<FormTimer*> all();
// Switches every one of them off (each stays usable: enabling it again starts it afresh).
void stopAll();

} // namespace sessiontimers
