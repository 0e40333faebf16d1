#pragma once
// What the home page tells the user when a session start is refused or leaves questions out.
// Each is a one-answer notice: three line breaks (two before a longer text), then the text.

#include "formats/QuestionSetFiles.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace startmessages {

// A question as the user knows it, units counted from 1 and its code as the question panel
// shows it: "第12单元第4题（1204）" for the code 1104. A code no bank can hold (question 00, or
// a unit whose shown code would need a fifth digit) is named by its own digits:
// "无效的题目编号（0000）".
QString questionName(const QString& code);
// The names of the codes joined by "、", each code once however often it is listed; past the
// eighth name, "等" ends the list.
QString questionNames(const QStringList& codes);
// The codes in the order of their first occurrence, each once.
QStringList distinctCodes(const QStringList& codes);

// "无法开始考试" for a paper's exam, "无法开始练习" for every other session.
QString refusedTitle(bool exam);

// The bank's own files do not agree (or cannot be read): upgrade or reinstall the bank. Names
// the question when one is known.
QString damagedPrompt(bool exam, std::optional<int16_t> code = std::nullopt);

// A file of the bank cannot be read (missing, or it cannot be opened): names it, and the unit
// whose file it is when it is one; upgrade or reinstall the bank.
QString unreadableFilePrompt(bool exam, const QString& file, std::optional<int> unit = std::nullopt);

// A stored random paper names questions the bank does not hold: it is no exam of 40 questions
// any more, and deleting it frees its place. Each code is named and counted once.
QString paperQuestionsGonePrompt(const QStringList& gone);

// A practice from a list that leaves out the codes the bank does not hold and those of units
// whose files cannot be read (each unit named with its file): how many questions the list
// names, which are left out, that their records stay, and how many (practised) are practised.
// A code listed more than once and left out is named and counted once.
QString leftOutPrompt(const QStringList& gone, int practised,
                      const std::vector<questionset::UnreadableUnit>& unreadable = {});

// A practice from a list of which the bank gives no question: which are gone, then the
// practice's own message for a list with nothing to practise; when a unit's files cannot be
// read, which unit and file, and to upgrade or reinstall the bank.
QString noneLeftPrompt(const QStringList& gone, const QString& nothingToPractise,
                       const std::vector<questionset::UnreadableUnit>& unreadable = {});

} // namespace startmessages
