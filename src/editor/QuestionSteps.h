#pragma once
// How many step lines the current question of the session has: the editor keeps the
// candidate's step within them, and the demonstration player plays no further.

#include "core/SessionState.h"

namespace questionsteps {

// Steps of question `currentQuestion` (0 when unknown): the distance to the next question's
// first step line in the first-step table, else the step count of its question line.
int count(const SessionState& s);

} // namespace questionsteps
