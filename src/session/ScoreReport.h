#pragma once
// The display-free side of ending an exam: the hand-in prompts, the scoring of the 40
// questions of a paper, the records the score report writes (marked book, the paper's wrong
// list, wrong-answer book, exam history) and the requirement texts of the result buttons.

#include "core/SessionState.h"

#include <QString>
#include <QStringList>
#include <array>

namespace scoring {

// Questions 1 to 40 are always judged, whatever questionCount holds.
constexpr int PaperQuestions = 40;

// A question is settled when it was visited and is not marked (status 1 or 5). Any unsettled
// question of 1..40 makes the first hand-in confirmation warn.
bool isSettled(int16_t status);
bool hasUnsettledQuestion(const SessionState& s);

// The text of the first confirmation (with or without the warning) and of the final one.
QString handInPrompt(const SessionState& s);
QString finalHandInPrompt();

struct ExamResult {
    std::array<bool, PaperQuestions + 1> completed{}; // 1..40
    double score = 0;                                 // 2.5 per completed question
    QString paperList;                                // the paper's question list as read
    QString wrongList;                                // codes of the incomplete questions, in order
    QString scoreCaption;                             // Label1
};

// The paper's list: line sourceIndex - 19 of the RandomPapers record for a random paper, the
// BankIndex's list of fixed paper fileOffset otherwise. A missing or unreadable file gives "".
QString paperListOf(const SessionState& s);

// Scores the exam over the given paper list (no file is touched).
ExamResult scoreExam(const SessionState& s, const QString& paperList);

// "第" & (fileOffset + 1) & "套得分：" & score & "分", or for a random paper "随机题得分：" & score & "分".
QString scoreCaption(const SessionState& s, double score);

// Writes the exam's records as one set replaced together (a record that cannot be read is left
// out and named, never overwritten; a write that fails keeps them all): marked questions into
// the marked book, the paper's wrong list,
// the wrong questions into the wrong-answer book, the exam into the history (time and best
// score of slot sourceIndex, the best only when examStartTime is not "-1"). Then
// examStartTime becomes "-1". now is the time of the report, "yyyy-MM-dd hh:mm:ss". A session
// that is not an exam (isExam) writes nothing and keeps its state.
// Returns the names of the records that could not be saved (savefailure), empty when all were.
QStringList recordExam(SessionState& s, const ExamResult& result, const QString& now);

// The requirement text of questions 1..40 from the question file: from column 7, or from
// column 20 when columns 7-13 read "picture"; "|" kept as it stands. A missing file or line
// gives an empty text.
std::array<QString, PaperQuestions + 1> requirementTexts(const QString& questionFilePath);

// "第" & i & "题： " & text.
QString requirementCaption(int question, const QString& text);

} // namespace scoring
