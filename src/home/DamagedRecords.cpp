#include "DamagedRecords.h"

#include "core/FrmVQMSGBOX.h"
#include "formats/UserRecords.h"
#include "session/SaveFailure.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace damagedrecords {

QString recordName(const QString& path)
{
    const QString name = QFileInfo(path).completeBaseName();
    if (name == QLatin1String("288893"))
        return savefailure::progress();
    if (name == QLatin1String("288891"))
        return savefailure::randomPapers();
    if (name == QLatin1String("288892"))
        return savefailure::score();
    if (name == QLatin1String("288890"))
        return QStringLiteral("输入法设置");
    if (name == QLatin1String("170100"))
        return QStringLiteral("公告");
    if (name.startsWith(QLatin1String("1824")))
        return QStringLiteral("试卷的错题");
    return QStringLiteral("记录");
}

QString title()
{
    return QStringLiteral("记录已损坏");
}

QString message(const QStringList& paths)
{
    QStringList named;
    for (const QString& p : paths)
        named << recordName(p) + QStringLiteral("（“") + QDir::toNativeSeparators(p) + QStringLiteral("”）");
    return QStringLiteral("下列记录的文件已损坏，没有读出，新的内容也不会写入：\n") + named.join(QLatin1Char('\n')) +
           QStringLiteral("\n删除或移走这些文件后，程序会重新开始记录。");
}

void tellLater()
{
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        const QStringList paths = records::damagedRecordsToTell();
        if (!paths.isEmpty())
            showMsgBox(title(), MsgBoxIcon::Notice, message(paths));
    });
}

} // namespace damagedrecords
