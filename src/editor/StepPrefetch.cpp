// The pictures of the step that follows the current one, so that they can be decoded while
// the candidate reads the current step: the next step of the question, or after its last step
// the first step of the next question. Only lines of that question's block are read. And the
// pictures of the whole current question, which the cache keeps ahead of others: going back
// through the question (重做本题) finds them decoded.
#include "EditorEngine.h"

#include "formats/QuestionSetNames.h"
#include "formats/StepText.h"

namespace {

QStringList picturesOfLine(const SessionState& s, int n)
{
    const std::optional<QString> text = stepfile::lookupLine(s.stepFilePath, n);
    if (!text)
        return {};
    const StepLine line(*text);
    QStringList paths;
    const auto add = [&](const PictureId& id) {
        if (id.keepsCurrent())
            return;
        if (const std::optional<QString> p = id.fileIn(s.dataPath))
            paths << *p;
    };
    add(line.background());
    for (int k = 1; k <= 5; ++k) {
        const ImagePlacement p = line.image(k);
        if (!p.hidden)
            add(p.picture);
    }
    return paths;
}

} // namespace

QStringList EditorEngine::questionPictures() const
{
    if (!rowValid())
        return {};
    QStringList paths;
    const int first = s_.firstStepLine[size_t(row())];
    const int count = questionStepCount();
    for (int step = 1; first > 0 && step <= count; ++step) {
        for (const QString& p : picturesOfLine(s_, questionset::stepLineNumber(first, step))) {
            if (!paths.contains(p))
                paths << p;
        }
    }
    return paths;
}

QStringList EditorEngine::nextStepPictures() const
{
    if (!rowValid())
        return {};
    const int q = s_.currentQuestion;
    const int count = questionStepCount();
    int n = 0;
    if (count > 0 && s_.currentStep >= 1 && s_.currentStep < count)
        n = questionset::stepLineNumber(s_.firstStepLine[size_t(row())], s_.currentStep + 1);
    else if (q < s_.questionCount && q < MaxQuestions && s_.firstStepLine[size_t(q)] > 0)
        n = s_.firstStepLine[size_t(q)];
    if (n < 1)
        return {};
    return picturesOfLine(s_, n);
}
