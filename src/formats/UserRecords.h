#pragma once
// The user's records in the ksdata folder: reading rules shared by all of them, and the small
// one-line and per-line records (the wrong questions of a paper, the unit progress, the
// input-method setting, the stored random papers). The two books with their review flags are
// in ReviewedBook.h, the exam history in ExamHistory.h.
//
// Every record is written whole (temporary file, then rename), and records that one action
// changes together are replaced as one set (RecordSet), so an interrupted write leaves the old
// records. A missing record reads as its defaults and is
// created by the next write. A record that exists but cannot be read throws RunError 75: the
// update that needed it is skipped (and reported by the caller's guard); it is never rewritten
// from an empty reading. What each kind of record is, is RecordRules.h's: a record that breaks
// its kind's rule is damaged wherever it is met.

#include "RecordRules.h"
#include "RunError.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace records {

// All lines of a record, the one reader of every record: a missing file gives no lines. Throws
// RunError 75 when it exists but cannot be read, 58 when a folder has its name (the error's
// path names the file), and 321 when it is larger than maxBytes (damaged, not read).
QStringList readLines(const QString& path, qint64 maxBytes = MaxSmallRecordBytes);

// A record other than a book found damaged: the error its reader throws (321, the path named),
// and a note for the user (damagedRecordsToTell).
RunError damagedRecord(const QString& path);
// readLines for a record other than a book, held to its kind's rule (RecordRules.h): a record
// larger than its kind's files or breaking the rule throws damagedRecord; a folder in its place
// throws 58 and is noted for the user as well.
QStringList readRecord(const QString& path, RecordKind kind);
// The files of the damaged records (and folders in a record's place) found since the last call
// and not yet given, each once in the program's run.
QStringList damagedRecordsToTell();

// A record the start-up could not write (the first-run flag on a full disk): noted with its
// error, so that the home page names it and the cause once it is up (the start has no window
// of its own to say it in).
struct UnsavedAtStart {
    QString path;
    RunError error;
};
void noteUnsavedAtStart(const QString& path, const RunError& error);
// The records noted since the last call.
std::vector<UnsavedAtStart> unsavedAtStartToTell();

// The error of a write refused because what it would write breaks its record's rule (a fault
// of the caller): RunError 5 naming the file.
RunError refusedWrite(const QString& path);

// Records that one action replaces together, as one file set (fileset::Replacement): after a
// kill or a failed write the next reading finds all of them as they were or all of them new.
// Each record is held to the rule of writeRecord as it is added.
class RecordSet {
public:
    // folder: the records' folder (ksdata, datapaths::userFolder), home of the set's journal.
    explicit RecordSet(QString folder);
    // Adds the record's new lines, unless the file in its place is damaged (it is read first,
    // by readRecord, and its error thrown): a damaged record is never written over. Lines that
    // break the kind's rule are refused (refusedWrite). Nothing is added when either throws.
    void add(const QString& path, RecordKind kind, const QStringList& lines);
    // Adds a file's new lines that another rule has already held them to (a book's pair).
    void addChecked(const QString& path, const QStringList& lines);
    bool isEmpty() const { return members_.empty(); }
    // Replaces every record added, as one set. Throws the RunError of the file that failed;
    // nothing is replaced then.
    void write() const;

private:
    QString folder_;
    std::vector<std::pair<QString, QByteArray>> members_;
};

// Replaces the record with the lines, held to the rule of RecordSet::add: a set of one.
void writeRecord(const QString& path, RecordKind kind, const QStringList& lines);

// Settles a replacement of records that a kill interrupted (fileset::settle of ksdata, and a
// book pair of an earlier version). The start calls it, before anything is read; a reader only
// reads (a set written later settles its folder itself before it begins).
void settleRecords(const QString& programFolder);

// The same rule for a record that arrives whole as a file (a download stored beside it, about
// to replace it): whether the stored file may replace the record. Not when the record in place
// is damaged (it is noted as readRecord notes it) or a folder takes its place, nor when the
// stored file is empty (an answer with nothing in it brought no record), breaks the kind's
// rule or is larger than the kind's files.
bool mayReplaceWith(const QString& path, RecordKind kind, const QString& storedPath);

// --- PaperWrongList: the questions left incomplete in the last exam of a paper slot ---------

// First line of ksdata 1824NN.mxy, untrimmed ("" when missing).
QString readPaperWrongList(const QString& programFolder, int slot);
// Replaces it with one line (an empty line when the exam had no wrong question); the add form
// adds it to a set of records replaced together (as the other records' add forms below).
void writePaperWrongList(const QString& programFolder, int slot, const QString& list);
void addPaperWrongList(RecordSet& set, const QString& programFolder, int slot, const QString& list);

// --- UnitProgress: line u + 1 holds unit u, one "T"/"F" per question ------------------------

constexpr int MaxProgressUnits = 26; // unit lines ever read

// Every line of ksdata 288893.mxy, untrimmed (a file written by the system ends in an empty
// line, which is returned too). A file holding anything but "T" and "F" in its unit lines, or
// larger than any the system writes, is damaged (damagedRecord).
QStringList readUnitProgress(const QString& programFolder);
// Writes one line per unit, then one empty line.
void writeUnitProgress(const QString& programFolder, const QStringList& unitLines);
void addUnitProgress(RecordSet& set, const QString& programFolder, const QStringList& unitLines);

// --- ImeSetting: line 1 "1" on, "0" off -----------------------------------------------------

// First line of ksdata 288890.mxy ("" when missing).
QString readImeSettingLine(const QString& programFolder);
// The home page's reading: on when the numeric value of the line is not 0.
// Throws RunError(6) for a number beyond every range.
bool imeSettingOnByValue(const QString& line);
// The setting dialog's reading: on only when the line is exactly "1".
bool imeSettingOnExactly(const QString& line);
// Writes "1" or "0" as the only line.
void writeImeSetting(const QString& programFolder, bool on);

// --- RandomPapers: line k holds random paper slot 19 + k, newest first -----------------------

constexpr int RandomPaperLinesRead = 15; // lines ever read from the file
constexpr int MaxRandomPapers = 10;      // papers kept

struct RandomPapers {
    QStringList lines; // the file's first lines as read, at most RandomPaperLinesRead

    // Papers stored: the lines before the first line that is empty after trimming, at most
    // MaxRandomPapers however many lines the file holds.
    int count() const;
    // The list of slot s (20-29): line s - 19, trimmed; a file shorter than that gives its last
    // line, an empty file the empty list.
    QString paper(int slot) const;
};

// Reads ksdata 288891.mxy (a missing file holds no paper).
RandomPapers readRandomPapers(const QString& programFolder);
// Replaces the file with the given lines.
void writeRandomPapers(const QString& programFolder, const QStringList& lines);
void addRandomPapers(RecordSet& set, const QString& programFolder, const QStringList& lines);

} // namespace records
