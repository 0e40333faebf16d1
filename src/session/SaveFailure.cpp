/*
 * Names failed record saves for the user. Each failing record's name gets a full-width bracketed
 * suffix telling its cause, from nameFor, damaged, folderInPlace or heldBack. SetSave gathers the
 * records it decided and those that failed, and write() returns the names that were not saved.
 * message() reads those suffixes back to group the names by cause, one paragraph each. The suffix
 * constants are therefore shared by both sides: changing one changes how message sorts names.
 */
#include "SaveFailure.h"

#include "core/FrmVQMSGBOX.h"
#include "formats/RecordRules.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace savefailure {

namespace {

// Readable on its own: "标记题（文件已损坏）", "学习进度（“…/288893.mxy”已损坏）".
const QString kDamaged = QStringLiteral("已损坏）");
// This ends with kDamaged, so message's endsWith(kDamaged) catches both damaged forms.
const QString kDamagedFile = QStringLiteral("（文件已损坏）");
// Readable on its own: "标记题（“…/288862.mxy”是一个文件夹）".
const QString kFolderInPlace = QStringLiteral("”是一个文件夹）");
// The other causes of a failed save, readable on their own: "学习进度（磁盘已满）".
const QString kDiskFull = QStringLiteral("（磁盘已满）");
const QString kNotAllowed = QStringLiteral("（不允许写入）");
const QString kNoFolder = QStringLiteral("（没有ksdata文件夹）");
const QString kHeldBack = QStringLiteral("（与出错的记录一起）");
// Readable on its own: "随机试卷（“…/replacing.wset”中的“…/288892.mxy”无法替换）".
const QString kStuckSet = QStringLiteral("”无法替换）");

// The records kept in the two books, which their tabs can clear.
bool isBookRecord(const QString& record)
{
    // The flag files share these names in the table, so they count as books too.
    return record == marks() || record == wrongAnswers();
}

// The record's name without what damaged() added to it.
QString damagedRecordOf(const QString& name)
{
    // The name is cut at the first full-width "（"; a name without one is returned whole.
    const qsizetype open = name.indexOf(QStringLiteral("（"));
    return open < 0 ? name : name.left(open);
}

// The failures of one cause, told in one sentence each.
struct Cause {
    QString tag;  // what nameFor adds to the record's name
    QString tail; // the sentence after the names
};

// message tries the tags in this order. The empty tag matches any name, so it must stay last as
// the catch-all.
const QList<Cause>& plainCauses()
{
    static const QList<Cause> causes{
        {kDiskFull, QStringLiteral("。\n磁盘可能已满，腾出磁盘空间后才能保存。原来的记录保持不变。")},
        {kNotAllowed, QStringLiteral("。\n记录文件或ksdata文件夹不允许写入。原来的记录保持不变。")},
        {kNoFolder, QStringLiteral("。\n程序文件夹中没有ksdata文件夹，记录无处保存。")},
        {kHeldBack, QStringLiteral("。\n这些记录要和出错的记录一起保存，所以也没有写入。原来的记录保持不变。")},
        {QString(), QStringLiteral("。\n写入记录文件时出错。原来的记录保持不变。")},
    };
    return causes;
}

struct NamedRecord {
    UserFile file;
    const char* name;
};

// A book and its flags map to the same name, so after removeDuplicates the record is named once.
const NamedRecord kRecordNames[] = {
    {UserFile::UnitProgress, "学习进度"}, {UserFile::ExamHistory, "考试成绩"},
    {UserFile::RandomPapers, "随机试卷"}, {UserFile::ImeSetting, "输入法设置"},
    {UserFile::NoticeRecord, "公告"},     {UserFile::MarkedBook, "标记题"},
    {UserFile::MarkedFlags, "标记题"},    {UserFile::WrongBook, "错题"},
    {UserFile::WrongFlags, "错题"},
};

const QString kNoRecord = QStringLiteral("记录");

} // namespace

QString recordName(UserFile file)
{
    // The first match wins; a file not in the table gets "记录".
    for (const NamedRecord& r : kRecordNames)
        if (r.file == file)
            return QString::fromUtf8(r.name);
    return kNoRecord;
}

QString paperWrongList()
{
    return QStringLiteral("试卷的错题");
}

QString recordName(const QString& path)
{
    const QFileInfo info(path);
    const QString name = info.completeBaseName();
    // The data folder's first-run flag has the name that the exam history has in ksdata.
    if (info.dir().dirName() != QLatin1String("ksdata"))
        return name == datapaths::nameOf(BankFile::FirstRunFlag) ? QStringLiteral("首次运行标记") : kNoRecord;
    for (const NamedRecord& r : kRecordNames)
        if (name == datapaths::nameOf(r.file))
            return QString::fromUtf8(r.name);
    if (records::kindOfUserFile(info.fileName()) == records::RecordKind::PaperWrongList)
        return paperWrongList();
    return kNoRecord;
}

QString damaged(const QString& record, const QString& file)
{
    // Books, and damage with no known file, take the short form. Other records name the file with
    // native separators.
    if (file.isEmpty() || isBookRecord(record))
        return record + kDamagedFile;
    return record + QStringLiteral("（“") + QDir::toNativeSeparators(file) + QStringLiteral("”") + kDamaged;
}

QString folderInPlace(const QString& record, const QString& file)
{
    return record + QStringLiteral("（“") + QDir::toNativeSeparators(file) + kFolderInPlace;
}

QString nameFor(const QString& record, const RunError& e)
{
    // A set journal takes precedence over the error number.
    if (!e.setJournal.isEmpty())
        return record + QStringLiteral("（“") + QDir::toNativeSeparators(e.setJournal) + QStringLiteral("”中的“") +
               QDir::toNativeSeparators(e.path) + kStuckSet;
    switch (e.number) {
    case RunError::BadFileFormat:
        return damaged(record, e.path);
    case RunError::FolderInPlace:
        // Without a path, a folder in place leaves the bare name, which message then files under
        // the generic cause.
        return e.path.isEmpty() ? record : folderInPlace(record, e.path);
    case RunError::DiskFull:
        return record + kDiskFull;
    case RunError::PermissionDenied:
        return record + kNotAllowed;
    case RunError::PathNotFound:
        return record + kNoFolder;
    default:
        return record;
    }
}

QString heldBack(const QString& record)
{
    return record + kHeldBack;
}

QStringList SetSave::write(bool allOrNothing)
{
    QStringList unsaved = unsaved_;
    // With allOrNothing and an earlier failure, the set is never written, and each decided record
    // is added with the held-back suffix.
    if (allOrNothing && !unsaved_.isEmpty()) {
        for (const QString& r : decided_)
            unsaved << heldBack(r);
        return unsaved;
    }
    try {
        set_.write();
    } catch (const RunError& e) {
        if (!key_.isEmpty())
            errors::report(key_, e);
        for (const QString& r : decided_)
            unsaved << (e.number == RunError::FolderInPlace && e.setJournal.isEmpty() ? r : nameFor(r, e));
    } catch (const std::bad_alloc&) {
        if (!key_.isEmpty())
            errors::report(key_, RunError(RunError::OutOfMemory));
        // Out of memory lists the bare names, so they fall under the generic sentence.
        unsaved << decided_;
    }
    // The list started from unsaved_, so a record named both there and here appears once.
    unsaved.removeDuplicates();
    return unsaved;
}

QString title()
{
    return QStringLiteral("保存失败");
}

QString message(const QStringList& records)
{
    QStringList damagedOnes, inPlace;
    QList<QStringList> failed(plainCauses().size());
    // The records that an unfinished set stopped, by that set (the text in brackets).
    QStringList stuckSets;
    QList<QStringList> stuckRecords;
    for (const QString& r : records) {
        // Stuck names are grouped by their bracket text from "（“", so records stopped by the same
        // journal and file share one paragraph.
        if (r.endsWith(kStuckSet)) {
            const qsizetype open = r.indexOf(QStringLiteral("（“"));
            const QString set = r.mid(open);
            if (!stuckSets.contains(set)) {
                stuckSets << set;
                stuckRecords << QStringList();
            }
            stuckRecords[stuckSets.indexOf(set)] << r.left(open);
        } else if (r.endsWith(kDamaged)) {
            damagedOnes << r;
        } else if (r.endsWith(kFolderInPlace)) {
            inPlace << r;
        } else {
            qsizetype k = 0;
            // If no earlier tag matches, k stops at the last entry, the empty-tag catch-all.
            while (k + 1 < plainCauses().size() && !r.endsWith(plainCauses().at(k).tag))
                ++k;
            // The tag is removed before listing: "学习进度（磁盘已满）" is listed as "学习进度".
            failed[k] << r.chopped(plainCauses().at(k).tag.size());
        }
    }
    damagedOnes.removeDuplicates();
    inPlace.removeDuplicates();
    QStringList parts;
    for (qsizetype k = 0; k < failed.size(); ++k) {
        failed[k].removeDuplicates();
        if (!failed.at(k).isEmpty())
            parts << QStringLiteral("下列记录没有保存成功：") + failed.at(k).join(QStringLiteral("、")) + plainCauses().at(k).tail;
    }
    for (qsizetype k = 0; k < stuckSets.size(); ++k) {
        stuckRecords[k].removeDuplicates();
        // A set-file name carries "记录" from recordName, which is not listed as a record.
        stuckRecords[k].removeAll(kNoRecord); // the start names the set's file, no record
        // "（“J”中的“F”无法替换）": the journal and the file, each in its quotes.
        const QStringList quoted = stuckSets.at(k).split(QStringLiteral("“"));
        // Splitting "（“J”中的“F”无法替换）" on "“" gives "（", "J”中的" and "F”无法替换）", and each part before
        // "”" gives J and F.
        const QString journal = quoted.value(1).section(QStringLiteral("”"), 0, 0);
        const QString file = quoted.value(2).section(QStringLiteral("”"), 0, 0);
        QString part;
        if (!stuckRecords.at(k).isEmpty())
            part = QStringLiteral("下列记录没有保存成功：") + stuckRecords.at(k).join(QStringLiteral("、")) + QStringLiteral("。\n");
        // A file equal to its journal means the journal itself could not be read.
        part += file == journal ? QStringLiteral("记下一组文件替换的“") + journal + QStringLiteral("”无法读出，这组替换无法完成。")
                                : QStringLiteral("上次没有完成的一组文件替换（记在“") + journal + QStringLiteral("”中）无法完成：“") + file +
                                      QStringLiteral("”无法替换。");
        parts << part + QStringLiteral("这组替换完成之前，这个文件夹中的记录都不能保存；把“") + file +
                     QStringLiteral("”移走或改名后才能保存。原来的记录保持不变。");
    }
    if (!inPlace.isEmpty())
        parts << QStringLiteral("下列记录无法写入，因为记录文件的位置上有一个同名的文件夹：") + inPlace.join(QStringLiteral("、")) +
                     QStringLiteral("。\n把这个文件夹移走或改名后，才能保存这些记录。");
    if (!damagedOnes.isEmpty()) {
        QStringList shown;
        bool books = false, others = false;
        for (const QString& d : damagedOnes) {
            const bool book = isBookRecord(damagedRecordOf(d));
            books |= book;
            others |= !book;
            // A book is named alone; another record with its file when the save knew it.
            shown << (d.endsWith(kDamagedFile) ? d.chopped(kDamagedFile.size()) : d.chopped(kDamaged.size()) + QStringLiteral("）"));
        }
        shown.removeDuplicates();
        QString how;
        // Books and other records get separate advice; when both are present, the second piece is
        // prefixed "其他记录：".
        if (books)
            how += QStringLiteral("在“标记题”或“错题本”中") + howToClearBook();
        if (others)
            how += (books ? QStringLiteral("其他记录：") : QString()) +
                   QStringLiteral("删除或移走损坏的记录文件（在程序文件夹的ksdata中）后，可以重新记录。");
        parts << QStringLiteral("下列记录的文件已损坏，新的内容没有写入：") + shown.join(QStringLiteral("、")) +
                     QStringLiteral("。\n") + how;
    }
    // Paragraphs are joined by newlines; no records gives an empty string.
    return parts.join(QLatin1Char('\n'));
}

void tell(const QStringList& records)
{
    // An empty list shows no box at all.
    if (records.isEmpty())
        return;
    showMsgBox(title(), MsgBoxIcon::Notice, message(records));
}

} // namespace savefailure
