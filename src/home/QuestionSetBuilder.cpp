/*
 * Writes the prepared set under the "initshiti" error guard and only then copies its code count
 * and codes into the shared session state, so a failed write changes nothing.
 */
#include "QuestionSetBuilder.h"

#include "core/ErrorGuard.h"
#include "core/SessionState.h"

bool InitShiTi(const questionset::PreparedSet& set, int setNumber)
{
    SessionState& s = sessionState();
    if (!errors::guarded(QStringLiteral("initshiti"), [&] { questionset::write(s.dataPath, set, setNumber); }))
        return false;
    s.questionCount = int16_t(set.codes.size());
    for (size_t i = 0; i < set.codes.size() && i < size_t(MaxQuestions); ++i)
        s.questionCodes[i] = set.codes[i];
    return true;
}
