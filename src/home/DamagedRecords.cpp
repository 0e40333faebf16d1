#include "DamagedRecords.h"

#include "core/FrmVQMSGBOX.h"
#include "formats/RecordRules.h"
#include "formats/UserRecords.h"
#include "session/SaveFailure.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>

namespace damagedrecords {

QString title()
{
    return QStringLiteral("记录已损坏");
}

namespace {

bool isBookFile(const QString& path)
{
    const auto kind = records::kindOfUserFile(QFileInfo(path).fileName());
    return kind == records::RecordKind::BookList || kind == records::RecordKind::BookFlags;
}

// One line per record, "学习进度（288893.mxy）", under the folder that holds them, named once
// (the records are in ksdata but for the first-run flag of the data folder). The files of one
// record (a book's two, the papers' wrong lists) share its line: "试卷的错题（182400.mxy、
// 182401.mxy）".
QString namedByFolder(const QStringList& paths)
{
    QStringList folders;
    for (const QString& p : paths) {
        const QString folder = QFileInfo(p).absolutePath();
        if (!folders.contains(folder))
            folders << folder;
    }
    QStringList lines;
    for (const QString& folder : folders) {
        lines << QStringLiteral("文件夹“") + QDir::toNativeSeparators(folder) + QStringLiteral("”中的：");
        QStringList names;
        QList<QStringList> files;
        for (const QString& p : paths) {
            const QFileInfo info(p);
            if (info.absolutePath() != folder)
                continue;
            const QString name = savefailure::recordName(p);
            if (!names.contains(name)) {
                names << name;
                files << QStringList();
            }
            files[names.indexOf(name)] << info.fileName();
        }
        for (qsizetype i = 0; i < names.size(); ++i)
            lines << names.at(i) + QStringLiteral("（") + files.at(i).join(QStringLiteral("、")) + QStringLiteral("）");
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QString message(const QStringList& paths)
{
    QStringList damaged, folders;
    for (const QString& p : paths)
        (QFileInfo(p).isDir() ? folders : damaged) << p;
    QStringList parts;
    if (!damaged.isEmpty()) {
        QString part = QStringLiteral("下列记录的文件已损坏，没有读出，新的内容也不会写入：\n") + namedByFolder(damaged) +
                       QStringLiteral("\n删除或移走这些文件后，程序会重新开始记录。");
        if (std::any_of(damaged.begin(), damaged.end(), isBookFile))
            part += QStringLiteral("其中标记题和错题的记录也可以在“标记题”或“错题本”中") + savefailure::howToClearBook();
        parts << part;
    }
    if (!folders.isEmpty())
        parts << QStringLiteral("下列记录的文件的位置上有一个同名的文件夹，记录没有读出，也不能写入：\n") + namedByFolder(folders) +
                     QStringLiteral("\n把这些文件夹移走或改名后，程序会重新开始记录。");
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
            unsaved << savefailure::nameFor(savefailure::recordName(u.path), u.error);
        savefailure::tell(unsaved);
    });
}

} // namespace damagedrecords
