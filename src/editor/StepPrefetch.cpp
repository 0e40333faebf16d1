// The pictures of the step that follows the current one, so that they can be decoded while
// the candidate reads the current step: the next step of the question, or after its last step
// the first step of the next question. Only lines of that question's block are read. And the
// pictures of the whole current question, which the cache keeps ahead of others: going back
// through the question (重做本题) finds them decoded.
#include "EditorEngine.h"

#include "formats/QuestionSetNames.h"
#include "formats/StepText.h"

namespace {

std::optional<StepLine> lineAt(const SessionState& s, int n)
{
    const std::optional<QString> text = n < 1 ? std::nullopt : stepfile::lookupLine(s.stepFilePath, n);
    if (!text)
        return std::nullopt;
    return StepLine(*text);
}

QStringList picturesOfLine(const SessionState& s, int n, bool backgroundOnly = false)
{
    const std::optional<StepLine> found = lineAt(s, n);
    if (!found)
        return {};
    const StepLine& line = *found;
    QStringList paths;
    const auto add = [&](const PictureId& id) {
        if (id.keepsCurrent())
            return;
        if (const std::optional<QString> p = id.fileIn(s.dataPath))
            paths << *p;
    };
    add(line.background());
    if (backgroundOnly)
        return paths;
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
    const int n = nextStepLine();
    return n < 1 ? QStringList() : picturesOfLine(s_, n);
}

QString EditorEngine::nextStepBackground() const
{
    const int n = nextStepLine();
    const QStringList paths = n < 1 ? QStringList() : picturesOfLine(s_, n, true);
    return paths.isEmpty() ? QString() : paths.first();
}

QStringList EditorEngine::nextStepTexts() const
{
    const std::optional<StepLine> line = lineAt(s_, nextStepLine());
    if (!line)
        return {};
    const auto text = [&](const QString& ref) {
        return steptext::isNone(ref) ? QString() : steptext::lookup(s_.stepTextFilePath, ref);
    };
    QStringList texts;
    if (line->showsTextBox())
        texts << text(line->initialTextRef());
    if (!line->hintKeepsPlace() && !steptext::isNone(line->hintTextRef()))
        texts << prompt(line->code(), text(line->hintTextRef()));
    texts.removeAll(QString());
    return texts;
}

int EditorEngine::nextStepLine() const
{
    if (!rowValid())
        return 0;
    const int q = s_.currentQuestion;
    const int count = questionStepCount();
    int n = 0;
    if (count > 0 && s_.currentStep >= 1 && s_.currentStep < count)
        n = questionset::stepLineNumber(s_.firstStepLine[size_t(row())], s_.currentStep + 1);
    else if (q < s_.questionCount && q < MaxQuestions && s_.firstStepLine[size_t(q)] > 0)
        n = s_.firstStepLine[size_t(q)];
    return n;
}
