#pragma once
// What the home page tells the user when a session start is refused or leaves questions out.
// Each is a one-answer notice: three line breaks (two before a longer text), then the text.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace startmessages {

// A question as the user knows it, units counted from 1 and its code as the question panel
// shows it: "第12单元第4题（1204）" for the code 1104.
QString questionName(const QString& code);
// The names of the codes joined by "、"; past the eighth, "等" ends the list.
QString questionNames(const QStringList& codes);

// "无法开始考试" for a paper's exam, "无法开始练习" for every other session.
QString refusedTitle(bool exam);

// The bank's own files do not agree (or cannot be read): upgrade or reinstall the bank. Names
// the question when one is known.
QString damagedPrompt(bool exam, std::optional<int16_t> code = std::nullopt);

// A stored random paper names questions the bank does not hold: it is no exam of 40 questions
// any more, and deleting it frees its place.
QString paperQuestionsGonePrompt(const QStringList& gone);

// A practice from a list that leaves out the codes the bank does not hold: how many of the
// listed questions, which, that their records stay, and how many are practised.
QString leftOutPrompt(int listed, const QStringList& gone);

// A practice from a list of which the bank holds no code: which are gone, then the practice's
// own message for a list with nothing to practise.
QString noneLeftPrompt(const QStringList& gone, const QString& nothingToPractise);

} // namespace startmessages
