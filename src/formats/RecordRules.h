#pragma once
// What a record of the user's state is, kind by kind, as the system's own writers write it.
// Every reader holds what it reads to its kind's rule, and every writer holds the file it is
// about to replace, and what it writes, to the same rule (records::writeRecord; a record that
// arrives whole by download, records::mayReplaceWith; a book's pair, records::writeBook):
// content that breaks the rule is damaged. A damaged record is never shown as data, never
// merged into a new write and never written over; removing its file starts the record again.

#include <QString>
#include <QStringList>

#include <optional>

namespace records {

enum class RecordKind {
    UnitProgress,   // ksdata 288893: one line per unit, "T"/"F" per question, then an empty line
    ExamHistory,    // ksdata 288892: time, best score, "E" per paper slot, then an empty line
    RandomPapers,   // ksdata 288891: a paper of 40 codes per line, newest first, empty lines after
    PaperWrongList, // ksdata 1824NN: one line, the codes left incomplete in a 40-question paper
    ImeSetting,     // ksdata 288890: one line, "1" or "0"
    Notice,         // ksdata 170100: the notice banner's text, colour and link lines, as downloaded
    FirstRunFlag,   // data folder 288892: "0" until the first start has run, then "1"
    BookList,       // ksdata 288862 / 288863: one line, the book's question codes
    BookFlags,      // ksdata 288872 / 288873: one line, "T" or "F" per code of the book
};

// The largest file of the kind that a writer of the system can make, with room to spare. A
// larger file is damaged and is not read: reading it would cost time and memory in proportion
// to whatever it holds. A book's files are held to the largest book (ReviewedBook.h).
constexpr qint64 MaxSmallRecordBytes = 64 * 1024;  // progress, papers, settings, exam history, flag
constexpr qint64 MaxNoticeBytes = 4 * 1024 * 1024; // the notice banner, as its download takes it
qint64 maxRecordBytes(RecordKind kind);

// The kind of record a file of the ksdata folder holds, by its name ("288893.mxy", "182405.mxy");
// none for any other name (the session logs, the update's manifest copy, anything unknown).
std::optional<RecordKind> kindOfUserFile(const QString& fileName);

// Whether the lines of a file (as textfile::read splits them) are a record of the kind that
// the system could have written. No lines (a missing or empty file) is always a record.
bool isWellFormed(RecordKind kind, const QStringList& lines);

// The rule of a line of each one-line record, for the books (a book's line is read trimmed):
// a list is whole four-digit codes, flags are "T" and "F".
bool isBookListLine(const QString& codes);
bool isBookFlagsLine(const QString& flags);
// The rule of a book's two files together: each line keeps its own rule and there is one flag
// per code (the writers pad and cut the flags to the codes), so that every flag belongs to its
// code; no flags at all (a missing flags file) is a book of which nothing is reviewed. Flags
// without a list break it.
bool isBookPair(const QString& codes, const QString& flags);

// The end-of-file mark (Ctrl+Z, byte 0x1A) that text files from DOS-era tools end with; a
// notice as its server sends it may carry one.
constexpr char16_t EndOfFileMark = 0x1A;

// A time of the exam history: "yyyy-mm-dd hh:mm:ss" naming a real date and time.
bool isHistoryTime(const QString& text);
// A best score of the exam history as the score report writes it: "0", "2.5", "97.5", "100".
bool isHistoryScore(const QString& text);

} // namespace records
