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
    const QFileInfo info(path);
    const QString name = info.completeBaseName();
    // The data folder's file of the name that the exam history has in ksdata.
    if (info.dir().dirName() != QLatin1String("ksdata"))
        return name == QLatin1String("288892") ? QStringLiteral("首次运行标记") : QStringLiteral("记录");
    if (name == QLatin1String("288893"))
        return savefailure::progress();
    if (name == QLatin1String("288891"))
        return savefailure::randomPapers();
    if (name == QLatin1String("288892"))
        return savefailure::score();
    if (name == QLatin1String("288890"))
        return savefailure::imeSetting();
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
    QStringList damaged, folders;
    for (const QString& p : paths) {
        const QString named = recordName(p) + QStringLiteral("（“") + QDir::toNativeSeparators(p) + QStringLiteral("”）");
        (QFileInfo(p).isDir() ? folders : damaged) << named;
    }
    QStringList parts;
    if (!damaged.isEmpty())
        parts << QStringLiteral("下列记录的文件已损坏，没有读出，新的内容也不会写入：\n") + damaged.join(QLatin1Char('\n')) +
                     QStringLiteral("\n删除或移走这些文件后，程序会重新开始记录。");
    if (!folders.isEmpty())
        parts << QStringLiteral("下列记录的文件的位置上有一个同名的文件夹，记录没有读出，也不能写入：\n") +
                     folders.join(QLatin1Char('\n')) + QStringLiteral("\n把这些文件夹移走或改名后，程序会重新开始记录。");
    return parts.join(QLatin1Char('\n'));
}

void tellLater()
{
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        const QStringList paths = records::damagedRecordsToTell();
        if (!paths.isEmpty())
            showMsgBox(title(), MsgBoxIcon::Notice, message(paths));
        // What the start-up could not write, with its cause (a full disk, a folder that cannot
        // be written).
        QStringList unsaved;
        for (const records::UnsavedAtStart& u : records::unsavedAtStartToTell())
            unsaved << savefailure::nameFor(recordName(u.path), u.error);
        savefailure::tell(unsaved);
    });
}

} // namespace damagedrecords
