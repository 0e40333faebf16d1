#pragma once
// startLianXi: the last step of every session launch from the home page. The launcher has set
// the session state (mode, offset, source, panel mode, questionCount, codes, done flags and
// statuses) and, for list sessions, written the question set with InitShiTi.
//
// It points the session at question set NN = sessionMode + fileOffset, checks that the set's
// question file holds the session's questions, sets question 1, step 1 and the 50-minute clock,
// builds firstStepLine from the question file, closes the question panel's guard, adds the
// marked flag to every question that the MarkedBook lists, and hands over through the windows:
// the simulated log-on for papers (modes 0 and 8), else the question panel and the editor.

#include "SessionLaunchWindows.h"

#include <QString>

// Returns true when the session was handed over. A question-set number outside 00-39, a
// question count outside 1-500, a question file that cannot be read or holds fewer
// questions than questionCount, a step file that cannot be read, ends before a question's
// step block does or holds a block whose lines are not its question's own (isOwnStepLine of
// the question's code), or a first-step picture that is missing, empty or no picture is
// reported under "startlianxi" and refused with the notice that names the question where one
// fails (windows.tell): the session state and the home page are left as they were.
bool startLianXi(SessionLaunchWindows& windows);
