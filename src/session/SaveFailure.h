#pragma once
// A save of the user's records that failed (a full disk, a ksdata folder that cannot be
// written, a record that cannot be read) is named to the user: which records were not saved,
// why, as far as the error tells, and that their old content stands. Only a full disk is told
// as one. A record whose file is damaged (content that no writer
// of the system writes) is named apart: nothing was written over it, and clearing it all (a
// book) or removing its file (any other record) is the way to start it again. A record whose
// file's place a folder takes is named with that file. Each failing record is named once.
#include "core/ErrorGuard.h"
#include "formats/DataPaths.h"
#include "formats/RunError.h"
#include "formats/UserRecords.h"

#include <QString>
#include <QStringList>
#include <new>

namespace savefailure {

// The name of each of the user's records, the same in every box that names one (the savers'
// 保存失败, the start's 记录已损坏): one table, by the record's file. A book's list and its
// review flags are one record, named once.
QString recordName(UserFile file);
// The name of the record a file holds ("学习进度" for ksdata 288893.mxy, "试卷的错题" for a
// paper's wrong list, "首次运行标记" for the data folder's first-run flag; "记录" for a file
// that holds none of them).
QString recordName(const QString& path);

// The names the savers give their records.
inline QString progress() { return recordName(UserFile::UnitProgress); }
inline QString marks() { return recordName(UserFile::MarkedBook); }
inline QString wrongAnswers() { return recordName(UserFile::WrongBook); }
QString paperWrongList();
inline QString score() { return recordName(UserFile::ExamHistory); }
inline QString randomPapers() { return recordName(UserFile::RandomPapers); }
inline QString imeSetting() { return recordName(UserFile::ImeSetting); }

// How a damaged book (marked questions, wrong answers) is made usable again, in the words of
// every message that names one: its whole list is cleared.
inline QString howToClearBook()
{
    return QStringLiteral("同时选中“未复习”和“已复习”，再点“清除”，可以重新记录。");
}

// The name of a record whose file is damaged, as the savers list it; a record other than a
// book is named with its file when the save knows it.
QString damaged(const QString& record, const QString& file = QString());
// The name of a record that cannot be written because a folder has its file's name, with that
// file, as the savers list it.
QString folderInPlace(const QString& record, const QString& file);
// The name to list for a save of the record that failed with the error: the record with what
// made the save fail (a damaged file, a folder in its place, a full disk, no permission to
// write, no ksdata folder; other errors leave the name alone).
QString nameFor(const QString& record, const RunError& e);

// Runs one save; when it fails, adds the record's name to `unsaved` (its damaged form when the
// save found the record's file damaged), and with a routine key reports the error under it too.
template <class F>
void attempt(QStringList& unsaved, const QString& record, F&& save, const QString& reportKey = {})
{
    try {
        save();
    } catch (const RunError& e) {
        if (!reportKey.isEmpty())
            errors::report(reportKey, e);
        unsaved << nameFor(record, e);
    } catch (const std::bad_alloc&) {
        if (!reportKey.isEmpty())
            errors::report(reportKey, RunError(RunError::OutOfMemory));
        unsaved << record;
    }
}

// The name of a record that was not saved because another record of its set failed.
QString heldBack(const QString& record);

// The records of one action, saved as one set (records::RecordSet): each is decided in turn
// (its files read, its new content added to the set), then all are replaced together.
class SetSave {
public:
    // folder: the records' folder (ksdata); reportKey as attempt's.
    explicit SetSave(QString folder, QString reportKey = {}) : set_(std::move(folder)), key_(std::move(reportKey)) {}

    // Decides one record: decide adds its content to set(). When it fails the record is named
    // as attempt names it, and nothing of it is in the set.
    template <class F>
    void decide(const QString& record, F&& decide)
    {
        const qsizetype before = unsaved_.size();
        attempt(unsaved_, record, [&] { decide(set_); }, key_);
        if (unsaved_.size() == before)
            decided_ << record;
    }
    // Records decided so far, and those that failed (named).
    const QStringList& decided() const { return decided_; }
    const QStringList& unsaved() const { return unsaved_; }

    // Replaces the decided records as one set and returns every record not saved. allOrNothing
    // (records that hang together by slot): when one record failed, nothing is written and
    // each decided one is named held back. A write that fails names every record of the set.
    QStringList write(bool allOrNothing);

private:
    records::RecordSet set_;
    QString key_;
    QStringList decided_;
    QStringList unsaved_;
};

QString title();
// "下列记录没有保存成功：学习进度、标记题。…" (one sentence per cause), then the folders in a
// record's place, then the damaged ones: "下列记录的文件已损坏，…".
QString message(const QStringList& records);

// Shows the message in the system's message box; nothing when records is empty.
void tell(const QStringList& records);

} // namespace savefailure
