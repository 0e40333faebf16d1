#include "SessionStart.h"

#include "StartMessages.h"

#include "core/ErrorGuard.h"
#include "core/PictureCache.h"
#include "core/PictureLoader.h"
#include "core/SessionState.h"
#include "formats/Columns.h"
#include "formats/DataPaths.h"
#include "formats/QuestionLine.h"
#include "formats/QuestionList.h"
#include "formats/QuestionSetNames.h"
#include "formats/ReviewedBook.h"
#include "formats/RunError.h"
#include "formats/StepLine.h"
#include "formats/TextFile.h"
#include "formats/UserRecords.h"
#include "session/PanelClock.h"

#include <QSet>
#include <optional>

namespace {

const QString kRoutine = QStringLiteral("startlianxi");

// Sets a session may play: papers 00-18, the scratch set 19, units 20-39.
constexpr int FirstUnitSet = 20;
constexpr int LastPlayableSet = 39;

RunError refused(const QString& why)
{
    return RunError(RunError::InvalidCall, why);
}

// The lines of a file of the set; one that is missing or cannot be opened is kept in
// `unreadable` before the failure goes on, so that the refusal can name it.
QStringList setFileLines(const QString& path, std::optional<QString>& unreadable)
{
    try {
        return textfile::readOrThrow(path);
    } catch (const RunError&) {
        unreadable = path;
        throw;
    }
}

// What the session start takes from its question file: the first-step table, the number of
// question lines before the first blank one (at most 500), and the last line read.
struct QuestionFileScan {
    std::vector<int16_t> firstStep;
    int questions = 0;
    QString lastLineRead;
};

QuestionFileScan scanQuestionFile(const QStringList& lines)
{
    QuestionFileScan scan;
    scan.firstStep = questionset::firstStepLines(lines);
    for (int k = 1; k <= lines.size() && k <= MaxQuestions; ++k) {
        scan.lastLineRead = lines.at(k - 1);
        if (QuestionLine(scan.lastLineRead).isBlank())
            break;
        scan.questions = k;
    }
    return scan;
}

// Every question of the session has its whole step block in the step file, each line of it the
// question's own, and the pictures of its first step are there and are pictures. Otherwise the
// editor would lay out another question's lines (a block cut short reads past it, a question
// file whose step counts differ from the step file's places it on its neighbour's) or a blank
// screen with no word. failing is set to the question's code before the refusal is thrown.
void checkStepBlocks(const QuestionFileScan& scan, const QStringList& questionLines, const QStringList& steps,
                     const QString& stepFile, const QString& dataPath, const SessionState& s,
                     std::optional<int16_t>& failing)
{
    QSet<QString> checked;
    for (int k = 1; k <= s.questionCount; ++k) {
        failing = s.questionCodes[size_t(k - 1)];
        const int first = scan.firstStep.at(size_t(k - 1));
        const int count = QuestionLine(questionLines.at(k - 1)).stepCount();
        const QString problem = questionset::stepBlockProblem(steps, first, count, *failing);
        if (!problem.isEmpty())
            throw refused(QStringLiteral("Question %1 of %2: %3").arg(k).arg(stepFile).arg(problem));
        const StepLine step1(steps.at(first - 1));
        QList<PictureId> pictures{step1.background()};
        for (int layer = 1; layer <= 5; ++layer) {
            const ImagePlacement p = step1.image(layer);
            if (!p.hidden)
                pictures << p.picture;
        }
        for (const PictureId& id : pictures) {
            const std::optional<QString> path = id.fileIn(dataPath);
            if (!path || checked.contains(*path))
                continue;
            if (!pictures::looksLoadable(*path))
                throw refused(QStringLiteral("Picture %1 of question %2 does not load").arg(*path).arg(k));
            checked.insert(*path);
        }
    }
    failing.reset();
}

} // namespace

bool startLianXi(SessionLaunchWindows& windows)
{
    SessionState& s = sessionState();

    // Check the question set before anything of the session state changes.
    const int nn = int(s.sessionMode) + int(s.fileOffset);
    const QString questionFile = questionset::questionFilePath(s.dataPath, s.fileOffset, s.sessionMode);
    QuestionFileScan scan;
    std::optional<int16_t> failing;
    std::optional<QString> unreadable;
    const bool usable = errors::guarded(kRoutine, [&] {
        if (nn < 0 || nn > LastPlayableSet)
            throw refused(QStringLiteral("Question set number %1 is outside 00-39").arg(nn));
        if (s.questionCount < 1 || s.questionCount > MaxQuestions)
            throw refused(QStringLiteral("A session of %1 questions").arg(s.questionCount));
        const QStringList questionLines = setFileLines(questionFile, unreadable);
        scan = scanQuestionFile(questionLines);
        if (scan.questions < s.questionCount)
            throw refused(QStringLiteral("The question file %1 holds %2 of the session's %3 questions")
                              .arg(questionFile)
                              .arg(scan.questions)
                              .arg(s.questionCount));
        // A table cut short by a line number beyond 32767 would misplace every later question.
        if (int(scan.firstStep.size()) < std::min<int>(s.questionCount, MaxQuestions))
            throw RunError(RunError::Overflow, QStringLiteral("Step lines of %1 pass 32767").arg(questionFile));
        const QString stepFile = questionset::stepFilePath(s.dataPath, s.fileOffset, s.sessionMode);
        checkStepBlocks(scan, questionLines, setFileLines(stepFile, unreadable), stepFile, s.dataPath, s, failing);
    });
    if (!usable) {
        const bool exam = isPaper(s.sessionMode);
        if (unreadable) {
            // A unit's own set is the unit's files in the bank.
            const std::optional<int> unit = nn >= FirstUnitSet ? std::optional<int>(nn - FirstUnitSet) : std::nullopt;
            windows.tell(startmessages::refusedTitle(exam),
                         startmessages::unreadableFilePrompt(exam, datapaths::shownBankFileName(s.dataPath, *unreadable), unit));
        } else {
            windows.tell(startmessages::refusedTitle(exam), startmessages::damagedPrompt(exam, failing));
        }
        return false;
    }

    buildSessionPaths(s);
    s.currentQuestion = 1;
    s.currentStep = 1;
    s.minutesLeft = panel::ExamMinutes;
    // Entries after the last one computed keep their earlier values.
    for (size_t i = 0; i < scan.firstStep.size() && i < size_t(MaxQuestions); ++i)
        s.firstStepLine[i] = scan.firstStep[i];
    s.currentQuestionLine = scan.lastLineRead;
    // The question panel refuses to unload during every session until it is left.
    s.panelCloseAllowed = false;

    // Marks: every question whose code the MarkedBook lists. A book that cannot be read or is
    // damaged is reported and counts as empty. The book's codes are gathered once, so the
    // look-ups cost the book's length plus one step per question.
    QString book;
    errors::guarded(kRoutine, [&] { book = records::readBook(s.programFolder, BookKind::Marked).codes; });
    const questionlist::ListSet set = questionlist::listSet(book);
    for (size_t i = 0; i < size_t(MaxQuestions); ++i) {
        if (questionlist::setHas(set, s.questionCodes[i]))
            s.questionStatus[i] = int16_t(s.questionStatus[i] | marked);
    }

    // A practice returns to the home page, which then finds its pictures still decoded; a
    // paper gives their memory back to the session (they are kept compressed meanwhile).
    const bool paper = isPaper(s.sessionMode);
    pictures::PictureCache::shared().holdKept(!paper);
    windows.unloadHomePage();
    if (paper) {
        s.minutesLeft = panel::ExamMinutes;
        windows.showLogon();
    } else {
        windows.showPanelAndEditor();
    }
    return true;
}
