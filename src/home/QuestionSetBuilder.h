#pragma once
// InitShiTi: the home page's question-set builder. Writes a prepared question set
// (questionset::prepare: the codes of the session's list that the bank holds) as set
// setNumber (0-19) of the data folder and sets questionCount and questionCodes (entries 1 to
// questionCount) of the session state; nothing else.

#include "formats/QuestionSetFiles.h"

// Returns true when the set was written. When a file cannot be written the failure is reported
// under "initshiti", the session state is unchanged and the result is false: the launcher then
// refuses the start.
bool InitShiTi(const questionset::PreparedSet& set, int setNumber);
