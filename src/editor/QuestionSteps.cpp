/*
 * Counts the current question's steps from the first-step table's gap to the next question, else
 * from its line in the question file; 0 otherwise.
 */
#include "QuestionSteps.h"

#include "formats/QuestionLine.h"
#include "formats/TextFile.h"

#include <algorithm>

int questionsteps::count(const SessionState& s)
{
    const int q = s.currentQuestion;
    if (q < 1 || q > MaxQuestions)
        return 0;
    if (q < MaxQuestions) {
        const int first = s.firstStepLine[size_t(q - 1)];
        const int next = s.firstStepLine[size_t(q)];
        // An equal or earlier entry for the next question falls through to reading the question
        // file.
        if (next > first)
            return next - first;
    }
    const TextFile f = textfile::read(s.questionFilePath);
    if (!f.ok() || q > f.count())
        return 0;
    return std::max(0, QuestionLine(f.line(q)).stepCount());
}
