#include "QuestionSetBuilder.h"

#include "core/ErrorGuard.h"
#include "core/SessionState.h"
#include "formats/QuestionSetFiles.h"

bool InitShiTi(const QString& list, int setNumber)
{
    SessionState& s = sessionState();
    std::vector<int16_t> codes;
    if (!errors::guarded(QStringLiteral("initshiti"),
                         [&] { codes = questionset::build(s.dataPath, list, setNumber, s.unitCount); }))
        return false;
    s.questionCount = int16_t(codes.size());
    for (size_t i = 0; i < codes.size(); ++i)
        s.questionCodes[i] = codes[i];
    return true;
}
