#pragma once
// InitShiTi: the home page's question-set builder. Writes question set setNumber (0-19) of the
// data folder from a question list and sets questionCount and questionCodes (entries 1 to
// questionCount) of the session state; nothing else.

#include <QString>

// Returns true when the set was written. When the list names a question that the bank does not
// hold, or a file cannot be read or written, the failure is reported under "initshiti",
// nothing is written, the session state is unchanged and the result is false: the launcher
// then refuses the start.
bool InitShiTi(const QString& list, int setNumber);
