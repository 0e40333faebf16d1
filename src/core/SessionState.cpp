/*
 * Keeps the one program-wide SessionState and the helpers over it: starting or resetting a
 * session, switching an exam to practice, listing unfinished questions, building the session's
 * file paths and the window title.
 */
#include "SessionState.h"

#include <algorithm>

#include "formats/QuestionList.h"
#include "formats/QuestionSetNames.h"

namespace {
SessionState& instance()
{
    static SessionState s;
    return s;
}
} // namespace

SessionState& sessionState()
{
    return instance();
}

void resetSessionState()
{
    // Assigns a fresh default state into the same object, so references already taken from
    // sessionState() stay valid.
    instance() = SessionState{};
}

void beginSession(SessionState& s, int sessionMode, PanelMode mode)
{
    s.sessionMode.mode_ = int16_t(sessionMode);
    s.panelMode.mode_ = mode;
    s.guidesShown = false;
}

void turnExamIntoPractice(SessionState& s)
{
    s.panelMode.mode_ = practice;
}

QString unfinishedList(const SessionState& s)
{
    QString list = QStringLiteral("未完成的题目");
    // Questions are numbered from 1, with status i - 1; clamping keeps the index in range. With a
    // count of 3 and questions 1 and 3 unfinished, the result is "未完成的题目 1 3".
    const int count = std::clamp(int(s.questionCount), 0, MaxQuestions);
    for (int i = 1; i <= count; ++i) {
        if (isUnfinished(s.questionStatus[size_t(i - 1)]))
            list += QStringLiteral(" ") + QString::number(i);
    }
    return list;
}

QString codeText(int code)
{
    return questionlist::codeText(code);
}

QString stepFilePathOf(const SessionState& s)
{
    return questionset::stepFilePath(s.dataPath, s.fileOffset, s.sessionMode);
}

QString questionFilePathOf(const SessionState& s)
{
    return questionset::questionFilePath(s.dataPath, s.fileOffset, s.sessionMode);
}

QString stepTextFilePathOf(const SessionState& s)
{
    return questionset::stepTextFilePath(s.dataPath);
}

void buildSessionPaths(SessionState& s)
{
    // These paths depend on dataPath, fileOffset and sessionMode, so set those first.
    s.stepFilePath = stepFilePathOf(s);
    s.questionFilePath = questionFilePathOf(s);
    s.stepTextFilePath = stepTextFilePathOf(s);
}

QString applicationTitle(const SessionState& s)
{
    return s.productInfo[0] + s.productInfo[9] + QStringLiteral("——") + s.moduleName + QStringLiteral("模块");
}
