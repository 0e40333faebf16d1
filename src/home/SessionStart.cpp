#include "SessionStart.h"

#include "core/ErrorGuard.h"
#include "core/SessionState.h"
#include "formats/Columns.h"
#include "formats/DataPaths.h"
#include "formats/NumericValue.h"
#include "formats/QuestionList.h"
#include "formats/RunError.h"
#include "formats/TextFile.h"
#include "formats/UserRecords.h"

namespace {

const QString kRoutine = QStringLiteral("startlianxi");

// Sets a session may play: papers 00-18, the scratch set 19, units 20-39.
constexpr int LastPlayableSet = 39;

int stepCountOf(const QString& questionLine)
{
    return numeric::int16Of(columns::mid(questionLine, 5, 2));
}

RunError refused(const QString& why)
{
    return RunError(RunError::InvalidCall, why);
}

} // namespace

FirstStepTable firstStepTable(const QStringList& lines)
{
    FirstStepTable t;
    t.first[0] = 1;
    for (int k = 1; k <= lines.size() && k <= MaxQuestions; ++k) {
        t.lastLineRead = lines.at(k - 1);
        if (columns::trim(t.lastLineRead).isEmpty())
            break;
        t.questions = k;
        if (k < MaxQuestions) {
            t.first[size_t(k)] = numeric::toInt16(double(t.first[size_t(k - 1)]) + stepCountOf(t.lastLineRead));
            t.entries = k + 1;
        }
    }
    return t;
}

QString startRefusedTitle()
{
    return QStringLiteral("无法开始练习");
}

QString startRefusedPrompt()
{
    return QStringLiteral("\r\n\r\n\r\n题库中本次练习的题目文件有误，无法开始。\r\n请升级或重新安装题库后再试。");
}

bool startLianXi(SessionLaunchWindows& windows)
{
    SessionState& s = sessionState();

    // Check the question set before anything of the session state changes.
    const int nn = int(s.sessionMode) + int(s.fileOffset);
    const QString questionFile = datapaths::setQuestionFilePath(s.dataPath, nn);
    FirstStepTable table;
    const bool usable = errors::guarded(kRoutine, [&] {
        if (nn < 0 || nn > LastPlayableSet)
            throw refused(QStringLiteral("Question set number %1 is outside 00-39").arg(nn));
        if (s.questionCount < 1 || s.questionCount > MaxQuestions)
            throw refused(QStringLiteral("A session of %1 questions").arg(s.questionCount));
        table = firstStepTable(textfile::readOrThrow(questionFile));
        if (table.questions < s.questionCount)
            throw refused(QStringLiteral("The question file %1 holds %2 of the session's %3 questions")
                              .arg(questionFile)
                              .arg(table.questions)
                              .arg(s.questionCount));
    });
    if (!usable) {
        windows.refuseStart(startRefusedTitle(), startRefusedPrompt());
        return false;
    }

    s.stepTextFilePath = datapaths::bankFilePath(s.dataPath, BankFile::StepTexts);
    s.stepFilePath = datapaths::setStepFilePath(s.dataPath, nn);
    s.questionFilePath = questionFile;
    s.currentQuestion = 1;
    s.currentStep = 1;
    s.minutesLeft = 50;
    for (int i = 0; i < table.entries; ++i)
        s.firstStepLine[size_t(i)] = table.first[size_t(i)];
    s.currentQuestionLine = table.lastLineRead;
    // The question panel refuses to unload during every session until it is left.
    s.panelCloseAllowed = false;

    // Marks: every question whose code the MarkedBook lists. A book that cannot be read is
    // reported and counts as empty.
    QString book;
    errors::guarded(kRoutine, [&] {
        book = columns::trim(records::readFirstLine(datapaths::userFilePath(s.programFolder, UserFile::MarkedBook)));
    });
    const QString set = questionlist::listSet(book);
    for (size_t i = 0; i < size_t(MaxQuestions); ++i) {
        if (questionlist::setHas(set, s.questionCodes[i]))
            s.questionStatus[i] = int16_t(s.questionStatus[i] | marked);
    }

    windows.unloadHomePage();
    if (s.sessionMode == fixedPaper || s.sessionMode == randomPaper) {
        s.minutesLeft = 50;
        windows.showLogon();
    } else {
        windows.showPanelAndEditor();
    }
    return true;
}
