#pragma once
// Random papers: drawing a new paper of 40 distinct questions from the whole bank, and the
// changes of the user's records that keep each stored random paper's list, exam-history record
// and wrong-question list together (a draw moves every stored paper one slot up, a deletion
// moves the later papers one slot down).

#include "formats/ExamHistory.h"
#include "formats/UserRecords.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace randompapers {

constexpr int PaperQuestions = 40;

// A source of uniform numbers in [0, 1).
using RandomSource = std::function<double()>;

// A generator seeded from the clock, as each draw uses.
RandomSource clockSeededSource();

// Draws a paper: for each of 40 places, unit u = Int(r * 1000) Mod unitCount and question
// q = Int(r' * 1000) Mod n(u) + 1 (unitSizes[u] = n(u)); a code already drawn is drawn again.
// The codes ("uuqq") in drawing order, 160 characters. Returns the empty string when the bank
// cannot give 40 distinct questions (units without questions are never drawn from), or when the
// source keeps repeating itself for far longer than any uniform source would.
QString drawPaper(const std::vector<int>& unitSizes, const RandomSource& random);

// The random-paper file after a draw: the new paper, then the old lines 1-9 (empty where the
// old file had fewer), ten lines in all.
QStringList papersAfterDraw(const QStringList& oldLines, const QString& paper);

// The exam history after a draw: slots 0-19 unchanged, slot 20 the draw time, "0" and "E",
// slots 21-29 the old records of slots 20-28.
ExamHistory historyAfterDraw(const ExamHistory& old, const QString& now);

// The random-paper file after the deletion of slot s (20-29) out of count stored papers: the
// remaining papers in order, then one empty line.
QStringList papersAfterDelete(const QStringList& oldLines, int slot, int count);

// The exam history after that deletion: the records of slots s to count + 18 take those of the
// next slot.
ExamHistory historyAfterDelete(const ExamHistory& old, int slot, int count);

// The moves of the wrong-question lists, added to a set of ksdata records of programFolder: each
// list is read as it is before the change. A source that is missing makes the target an empty
// list, so that a paper never shows the wrong questions of another one.
void addWrongListsForDraw(records::RecordSet& set, const QString& programFolder, int count);
void addWrongListsForDelete(records::RecordSet& set, const QString& programFolder, int slot, int count);

// The whole record change of a draw (random papers, exam history, wrong lists), given the
// number of stored papers before it, replaced as one set: after a kill or a failed write every
// stored paper's line, history record and wrong list are all as they were or all moved. A
// record that cannot be read (damaged, unreadable) or written stops the whole change and is
// reported under "clickbotn". Returns the names of the records that were not saved
// (savefailure), empty when all were.
QStringList storeDrawnPaper(const QString& programFolder, const QString& paper, int count, const QString& now);

// The whole record change of the deletion of slot s, the same way, reported under
// "lblshijuandel"; returns the records that were not saved.
QStringList deleteStoredPaper(const QString& programFolder, int slot, int count);

// The deletion's confirmation.
QString deleteTitle();
QString deletePrompt();

// The message of a draw refused because the units that can be drawn from (those with a question
// set of their own) hold fewer than 40 questions.
QString tooFewQuestionsTitle();
QString tooFewQuestionsPrompt();

} // namespace randompapers
