#pragma once
// Puts a set of questions into the session as a session's start does: their codes and count,
// none done, the session's file paths and the first step line of each question.

#include "core/SessionState.h"
#include "formats/QuestionSetNames.h"

#include <vector>

namespace testsupport {

inline void putQuestions(SessionState& s, const std::vector<int16_t>& codes)
{
    s.questionCount = int16_t(codes.size());
    for (size_t i = 0; i < codes.size(); ++i) {
        s.questionCodes[i] = codes[i];
        s.questionDone[i] = QStringLiteral("F");
    }
    buildSessionPaths(s);
    const auto first = questionset::readFirstStepLines(s.questionFilePath);
    for (size_t i = 0; i < first.size(); ++i)
        s.firstStepLine[i] = first[i];
}

} // namespace testsupport
