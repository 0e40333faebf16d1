/*
 * Reads and writes the user's small records. readLines is the one reader; readRecord holds what it
 * reads to the kind's rule, and every damaged path goes into two function-local lists so that
 * damagedRecordsToTell hands each one out once in the run. Writes go through RecordSet: it first
 * reads any file already in the record's place, so a damaged record throws before anything is
 * added, then checks the new lines and keeps one encoded content per path. write hands all of them
 * to fileset::replace at once. writeRecord and writeAlone wrap a set of one, while the add forms
 * let a caller gather several records before a single write.
 */
#include "UserRecords.h"

#include "Columns.h"
#include "DataPaths.h"
#include "FileSet.h"
#include "NumericValue.h"
#include "QuestionList.h"
#include "RunError.h"
#include "TextFile.h"

#include <QFileInfo>

#include <utility>

namespace records {

QStringList readLines(const QString& path, qint64 maxBytes)
{
    // A folder is tested first, because a folder's size says nothing about a record.
    const QFileInfo info(path);
    if (info.isDir())
        throw RunError(RunError::FolderInPlace, RunError::describe(RunError::FolderInPlace) + QStringLiteral(": ") + path, path);
    // The size is checked only for an existing regular file. A missing path skips this test and
    // reaches textfile::read, whose Missing status gives an empty list.
    if (info.isFile() && info.size() > maxBytes)
        throw RunError(RunError::BadFileFormat, RunError::describe(RunError::BadFileFormat) + QStringLiteral(": ") + path, path);
    TextFile f = textfile::read(path);
    // Ok and Missing return. Unreadable leaves the switch and reaches the PathFileAccess throw
    // below.
    switch (f.status) {
    case ReadStatus::Ok:
        return f.lines;
    case ReadStatus::Missing:
        return {};
    case ReadStatus::Unreadable:
        break;
    }
    throw RunError(RunError::PathFileAccess, RunError::describe(RunError::PathFileAccess) + QStringLiteral(": ") + path, path);
}

namespace {

QStringList& damagedFound()
{
    static QStringList found;
    return found;
}

QStringList& damagedTold()
{
    static QStringList told;
    return told;
}

} // namespace

RunError damagedRecord(const QString& path)
{
    // A path is queued only when it is neither waiting to be told nor already told, so reading the
    // same damaged file again adds no second note. The error itself is returned on every call.
    if (!damagedFound().contains(path) && !damagedTold().contains(path))
        damagedFound().append(path);
    return RunError(RunError::BadFileFormat, RunError::describe(RunError::BadFileFormat) + QStringLiteral(": ") + path, path);
}

QStringList readRecord(const QString& path, RecordKind kind)
{
    QStringList lines;
    try {
        lines = readLines(path, maxRecordBytes(kind));
    } catch (const RunError& e) {
        // An oversized file (BadFileFormat from readLines) is rethrown through damagedRecord so
        // that it gets noted. A folder is noted but its own error is rethrown. PathFileAccess
        // passes through with no note.
        if (e.number == RunError::BadFileFormat)
            throw damagedRecord(path);
        if (e.number == RunError::FolderInPlace)
            (void)damagedRecord(path); // told like a damaged record: it holds the record's place
        throw;
    }
    // A file that was read but breaks its kind's rule is damaged as well.
    if (!isWellFormed(kind, lines))
        throw damagedRecord(path);
    return lines;
}

RunError refusedWrite(const QString& path)
{
    return RunError(RunError::InvalidCall, RunError::describe(RunError::InvalidCall) + QStringLiteral(": ") + path, path);
}

RecordSet::RecordSet(QString folder) : folder_(std::move(folder)) {}

void RecordSet::add(const QString& path, RecordKind kind, const QStringList& lines)
{
    // The file in place is read only so that damage throws before the new lines are checked. What
    // it reads is discarded.
    if (QFileInfo::exists(path))
        (void)readRecord(path, kind);
    if (!isWellFormed(kind, lines))
        throw refusedWrite(path);
    addChecked(path, lines);
}

void RecordSet::addChecked(const QString& path, const QStringList& lines)
{
    const QByteArray bytes = textfile::encodeLines(lines);
    // Members are searched in order. Adding A, then B, then A again leaves A (with its second
    // content) followed by B.
    for (auto& m : members_) {
        if (m.first == path) {
            m.second = bytes; // the later content of the same record stands
            return;
        }
    }
    members_.emplace_back(path, bytes);
}

void RecordSet::write() const
{
    // Members go to fileset::replace in the order their paths were first added.
    std::vector<fileset::Member> members;
    for (const auto& [path, bytes] : members_)
        members.push_back({path, bytes});
    fileset::replace(folder_, members);
}

void writeRecord(const QString& path, RecordKind kind, const QStringList& lines)
{
    // The set's folder is the record's own directory.
    RecordSet set(QFileInfo(path).absolutePath());
    set.add(path, kind, lines);
    set.write();
}

void settleRecords(const QString& programFolder)
{
    const QString folder = datapaths::userFolder(programFolder);
    (void)fileset::settle(folder);
    for (const UserFile list : {UserFile::MarkedBook, UserFile::WrongBook}) {
        const UserFile flags = list == UserFile::MarkedBook ? UserFile::MarkedFlags : UserFile::WrongFlags;
        fileset::settleEarlierPair(datapaths::userFilePath(programFolder, list), datapaths::userFilePath(programFolder, flags));
    }
}

bool mayReplaceWith(const QString& path, RecordKind kind, const QString& storedPath)
{
    // A RunError from either read, in place or stored, makes the answer false.
    try {
        if (QFileInfo(path).exists())
            (void)readRecord(path, kind);
        // A download with nothing in it brought no record (a server's empty answer): the one in
        // place stays.
        if (QFileInfo(storedPath).size() == 0)
            return false;
        // The stored file is no record yet: it is held to the rule without being noted.
        return isWellFormed(kind, readLines(storedPath, maxRecordBytes(kind)));
    } catch (const RunError&) {
        return false;
    }
}

QStringList damagedRecordsToTell()
{
    // The pending list is emptied and moved to the told list, which keeps damagedRecord from
    // queueing these paths again.
    const QStringList found = std::exchange(damagedFound(), {});
    damagedTold().append(found);
    return found;
}

namespace {

std::vector<UnsavedAtStart>& unsavedAtStart()
{
    static std::vector<UnsavedAtStart> noted;
    return noted;
}

} // namespace

void noteUnsavedAtStart(const QString& path, const RunError& error)
{
    unsavedAtStart().push_back({path, error});
}

std::vector<UnsavedAtStart> unsavedAtStartToTell()
{
    // The queue is drained, so a second call returns only what was noted after the first.
    return std::exchange(unsavedAtStart(), {});
}

QString readPaperWrongList(const QString& programFolder, int slot)
{
    // value(0) gives an empty string when readRecord returns no lines, as it does for a missing
    // file.
    return readRecord(datapaths::paperWrongListPath(programFolder, slot), RecordKind::PaperWrongList).value(0);
}

namespace {

// A record written as a set of its own.
template <class Add>
void writeAlone(const QString& programFolder, Add&& add)
{
    // A set made here uses the user folder, whatever record the callback adds.
    RecordSet set(datapaths::userFolder(programFolder));
    add(set);
    set.write();
}

} // namespace

void writePaperWrongList(const QString& programFolder, int slot, const QString& list)
{
    writeAlone(programFolder, [&](RecordSet& set) { addPaperWrongList(set, programFolder, slot, list); });
}

void addPaperWrongList(RecordSet& set, const QString& programFolder, int slot, const QString& list)
{
    set.add(datapaths::paperWrongListPath(programFolder, slot), RecordKind::PaperWrongList, {list});
}

QStringList readUnitProgress(const QString& programFolder)
{
    return readRecord(datapaths::userFilePath(programFolder, UserFile::UnitProgress), RecordKind::UnitProgress);
}

void writeUnitProgress(const QString& programFolder, const QStringList& unitLines)
{
    writeAlone(programFolder, [&](RecordSet& set) { addUnitProgress(set, programFolder, unitLines); });
}

void addUnitProgress(RecordSet& set, const QString& programFolder, const QStringList& unitLines)
{
    // The empty line is appended to a copy, so ["TF", "TT"] is written as three lines, the last
    // one empty.
    QStringList lines = unitLines;
    lines.append(QString());
    set.add(datapaths::userFilePath(programFolder, UserFile::UnitProgress), RecordKind::UnitProgress, lines);
}

QString readImeSettingLine(const QString& programFolder)
{
    return readRecord(datapaths::userFilePath(programFolder, UserFile::ImeSetting), RecordKind::ImeSetting).value(0);
}

bool imeSettingOnByValue(const QString& line)
{
    // Any nonzero value counts as on, so a line whose value is 2 reads on here but off in
    // imeSettingOnExactly.
    return numeric::value(line) != 0;
}

bool imeSettingOnExactly(const QString& line)
{
    return line == QStringLiteral("1");
}

void writeImeSetting(const QString& programFolder, bool on)
{
    writeRecord(datapaths::userFilePath(programFolder, UserFile::ImeSetting), RecordKind::ImeSetting,
                {on ? QStringLiteral("1") : QStringLiteral("0")});
}

int RandomPapers::count() const
{
    int n = 0;
    // Counting stops at the first line that is blank after trimming, or at MaxRandomPapers. Lines
    // "a", "b", " ", "c" give 2.
    while (n < lines.size() && n < MaxRandomPapers && !columns::trim(lines.at(n)).isEmpty())
        ++n;
    return n;
}

QString RandomPapers::paper(int slot) const
{
    // Slot 20 gives k = 1, which is the first line. Slot 29 with only three lines gives k = 10,
    // past the end, so the last line is used. Any slot up to 19 gives the empty string.
    const int k = slot - 19;
    if (lines.isEmpty() || k < 1)
        return {};
    return columns::trim(k <= lines.size() ? lines.at(k - 1) : lines.last());
}

RandomPapers readRandomPapers(const QString& programFolder)
{
    RandomPapers p;
    p.lines = readRecord(datapaths::userFilePath(programFolder, UserFile::RandomPapers), RecordKind::RandomPapers);
    return p;
}

void writeRandomPapers(const QString& programFolder, const QStringList& lines)
{
    writeAlone(programFolder, [&](RecordSet& set) { addRandomPapers(set, programFolder, lines); });
}

void addRandomPapers(RecordSet& set, const QString& programFolder, const QStringList& lines)
{
    set.add(datapaths::userFilePath(programFolder, UserFile::RandomPapers), RecordKind::RandomPapers, lines);
}

} // namespace records
