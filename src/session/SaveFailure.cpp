#include "SaveFailure.h"

#include "core/FrmVQMSGBOX.h"

namespace savefailure {

QString title()
{
    return QStringLiteral("保存失败");
}

QString message(const QStringList& records)
{
    QStringList names = records;
    names.removeDuplicates();
    return QStringLiteral("下列记录没有保存成功：") + names.join(QStringLiteral("、")) +
           QStringLiteral("。\n磁盘可能已满，或文件夹不能写入。原来的记录保持不变。");
}

void tell(const QStringList& records)
{
    if (records.isEmpty())
        return;
    showMsgBox(title(), MsgBoxIcon::Notice, message(records));
}

} // namespace savefailure
