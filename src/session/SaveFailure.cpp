#include "SaveFailure.h"

#include "core/FrmVQMSGBOX.h"

namespace savefailure {

namespace {

// Readable on its own: "标记题（文件已损坏）".
const QString kDamaged = QStringLiteral("（文件已损坏）");

} // namespace

QString damaged(const QString& record)
{
    return record + kDamaged;
}

QString title()
{
    return QStringLiteral("保存失败");
}

QString message(const QStringList& records)
{
    QStringList failed, damagedOnes;
    for (const QString& r : records) {
        if (r.endsWith(kDamaged))
            damagedOnes << r.chopped(kDamaged.size());
        else
            failed << r;
    }
    failed.removeDuplicates();
    damagedOnes.removeDuplicates();
    QStringList parts;
    if (!failed.isEmpty())
        parts << QStringLiteral("下列记录没有保存成功：") + failed.join(QStringLiteral("、")) +
                     QStringLiteral("。\n磁盘可能已满，或文件夹不能写入。原来的记录保持不变。");
    if (!damagedOnes.isEmpty())
        parts << QStringLiteral("下列记录的文件已损坏，新的内容没有写入：") + damagedOnes.join(QStringLiteral("、")) +
                     QStringLiteral("。\n在“标记题”或“错题本”中") + howToClearBook();
    return parts.join(QLatin1Char('\n'));
}

void tell(const QStringList& records)
{
    if (records.isEmpty())
        return;
    showMsgBox(title(), MsgBoxIcon::Notice, message(records));
}

} // namespace savefailure
