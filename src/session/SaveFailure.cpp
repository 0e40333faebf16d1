#include "SaveFailure.h"

#include "core/FrmVQMSGBOX.h"

#include <QDir>

#include <algorithm>

namespace savefailure {

namespace {

// Readable on its own: "标记题（文件已损坏）".
const QString kDamaged = QStringLiteral("（文件已损坏）");
// Readable on its own: "标记题（“…/288862.mxy”是一个文件夹）".
const QString kFolderInPlace = QStringLiteral("”是一个文件夹）");

// The records kept in the two books, which their tabs can clear.
bool isBookRecord(const QString& record)
{
    return record == marks() || record == wrongAnswers() || record == reviewFlags();
}

} // namespace

QString damaged(const QString& record)
{
    return record + kDamaged;
}

QString folderInPlace(const QString& record, const QString& file)
{
    return record + QStringLiteral("（“") + QDir::toNativeSeparators(file) + kFolderInPlace;
}

QString nameFor(const QString& record, const RunError& e)
{
    if (e.number == RunError::BadFileFormat)
        return damaged(record);
    if (e.number == RunError::FolderInPlace && !e.path.isEmpty())
        return folderInPlace(record, e.path);
    return record;
}

QString title()
{
    return QStringLiteral("保存失败");
}

QString message(const QStringList& records)
{
    QStringList failed, damagedOnes, inPlace;
    for (const QString& r : records) {
        if (r.endsWith(kDamaged))
            damagedOnes << r.chopped(kDamaged.size());
        else if (r.endsWith(kFolderInPlace))
            inPlace << r;
        else
            failed << r;
    }
    failed.removeDuplicates();
    damagedOnes.removeDuplicates();
    inPlace.removeDuplicates();
    QStringList parts;
    if (!failed.isEmpty())
        parts << QStringLiteral("下列记录没有保存成功：") + failed.join(QStringLiteral("、")) +
                     QStringLiteral("。\n磁盘可能已满，或文件夹不能写入。原来的记录保持不变。");
    if (!inPlace.isEmpty())
        parts << QStringLiteral("下列记录无法写入，因为记录文件的位置上有一个同名的文件夹：") + inPlace.join(QStringLiteral("、")) +
                     QStringLiteral("。\n把这个文件夹移走或改名后，才能保存这些记录。");
    if (!damagedOnes.isEmpty()) {
        const bool books = std::any_of(damagedOnes.begin(), damagedOnes.end(), isBookRecord);
        const bool others = !std::all_of(damagedOnes.begin(), damagedOnes.end(), isBookRecord);
        QString how;
        if (books)
            how += QStringLiteral("在“标记题”或“错题本”中") + howToClearBook();
        if (others)
            how += (books ? QStringLiteral("其他记录：") : QString()) +
                   QStringLiteral("删除或移走损坏的记录文件（在程序文件夹的ksdata中）后，可以重新记录。");
        parts << QStringLiteral("下列记录的文件已损坏，新的内容没有写入：") + damagedOnes.join(QStringLiteral("、")) +
                     QStringLiteral("。\n") + how;
    }
    return parts.join(QLatin1Char('\n'));
}

void tell(const QStringList& records)
{
    if (records.isEmpty())
        return;
    showMsgBox(title(), MsgBoxIcon::Notice, message(records));
}

} // namespace savefailure
