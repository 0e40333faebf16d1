#include "UpdateManifest.h"

#include "formats/Columns.h"
#include "formats/FileSet.h"

#include <QDir>
#include <QSet>

namespace bankupdate {

const QString MissingFileStamp = QStringLiteral("190011011030");

namespace {

QString slashes(QString s)
{
    return s.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// A name that stays below its place folder: relative, no ".." part, not empty, and no control
// character (a NUL would cut the name when the file is created).
bool safeName(const QString& name)
{
    const QString n = slashes(name);
    if (n.isEmpty() || n.startsWith(QLatin1Char('/')) || n.contains(QLatin1Char(':')))
        return false;
    for (const QChar c : n) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    for (const QString& part : n.split(QLatin1Char('/'))) {
        if (part == QLatin1String(".."))
            return false;
    }
    return true;
}

// Whether a part of the name is one of the file sets' own files (journal, side file,
// temporary): a listed file of that name would be taken by the next start for a set under way.
bool namesBookkeeping(const QString& name)
{
    for (const QString& part : name.split(QLatin1Char('/'))) {
        if (fileset::isBookkeepingName(part))
            return true;
    }
    return false;
}

} // namespace

QString dataFolderName(const QString& dataPath, const QString& programFolder)
{
    QString s = dataPath;
    if (!programFolder.isEmpty())
        s.replace(programFolder, QString());
    s.remove(QLatin1Char('/'));
    s.remove(QLatin1Char('\\'));
    return s;
}

QString updateBase(const QString& moduleName)
{
    return QStringLiteral("/up/dorvn/") + moduleName + QLatin1Char('/');
}

QString manifestPath(const QString& moduleName, const QString& dataFolderName)
{
    return updateBase(moduleName) + dataFolderName + QStringLiteral("/288895.txt");
}

QString noticePath(const QString& siteTag)
{
    return QStringLiteral("/up/ad/") + siteTag + QStringLiteral("/170100.rar");
}

Check checkAnswer(const QString& answer, const QString& bankVersion)
{
    Check c;
    if (answer.left(5) == QLatin1String("error")) {
        c.verdict = Verdict::NoAnswer;
        return c;
    }
    if (answer.left(2) != QLatin1String("20")) {
        c.verdict = Verdict::NoStamp;
        return c;
    }
    c.remote = columns::trim(answer.left(12));
    // Text order by character code: the chronological order of equal-length digit stamps.
    c.verdict = QString::compare(c.remote, bankVersion, Qt::CaseSensitive) > 0 ? Verdict::Newer : Verdict::NotNewer;
    return c;
}

QString localNameOf(const QString& name)
{
    return name.contains(QLatin1Char('.')) ? name : name + QStringLiteral(".mxy");
}

QString serverNameOf(const QString& name)
{
    return name.contains(QLatin1Char('.')) ? name.left(qMax(0, name.size() - 4)) + QStringLiteral(".rar")
                                           : name + QStringLiteral(".rar");
}

bool isOwnExecutable(const QString& localName, const QString& executableName)
{
    QString own = (executableName + QStringLiteral(".exe")).toLower();
    own.replace(QStringLiteral(".exe.exe"), QStringLiteral(".exe"));
    return !executableName.isEmpty() && localName.toLower() == own;
}

QString stampOf(const QDateTime& modified)
{
    return modified.toLocalTime().toString(QStringLiteral("yyyyMMddHHmm"));
}

Plan planFiles(const QStringList& manifestLines, const PlanInputs& in,
               const std::function<QString(const QString& path)>& localStampOf)
{
    Plan plan;
    QSet<QString> planned;
    QString placeFolder;
    const QString versionFile = in.dataFolderName + QStringLiteral("/288895.mxy");
    const QString base = updateBase(in.moduleName);
    for (const QString& raw : manifestLines) {
        const QString line = columns::trim(raw);
        if (line.size() < 19 || line.startsWith(QLatin1String("20")))
            continue;
        const QString name = line.mid(13);
        const QChar place = line.at(0);
        if (place == QLatin1Char('D'))
            placeFolder = in.dataFolderName + QLatin1Char('/');
        if (place == QLatin1Char('K'))
            placeFolder = QStringLiteral("ksdata/");
        if (place == QLatin1Char('E'))
            placeFolder = QStringLiteral("examdata/");
        if (place == QLatin1Char('M'))
            placeFolder.clear();
        if (!safeName(name)) {
            plan.refusedNames.append(name);
            continue;
        }

        PlannedFile f;
        f.placeFolder = placeFolder;
        f.localName = localNameOf(name);
        // The file as the name resolves below the program folder: "./a" and "a" are one file,
        // and the folder it lands in decides its rules, whatever the line's place letter.
        const QString resolved = QDir::cleanPath(placeFolder + slashes(f.localName));
        if (!safeName(resolved) || resolved == QLatin1String(".") || namesBookkeeping(resolved)) {
            plan.refusedNames.append(name);
            continue;
        }
        // ksdata holds the user's records only: a file there is one of the kinds the program
        // keeps, directly in the folder, or it is not put in place.
        if (resolved.startsWith(QLatin1String("ksdata/"))) {
            const QString inKsdata = resolved.mid(7);
            f.record = inKsdata.contains(QLatin1Char('/')) ? std::nullopt : records::kindOfUserFile(inKsdata);
            if (!f.record) {
                plan.refusedNames.append(name);
                continue;
            }
        }
        f.target = in.programFolder + QLatin1Char('/') + resolved;
        // A file listed again is the same file: fetched and counted once. The bank version is
        // written by the update itself, from the manifest, once every file is in place.
        if (planned.contains(f.target) || resolved == versionFile)
            continue;
        planned.insert(f.target);
        f.serverStamp = line.mid(1, 12);
        f.localStamp = localStampOf(f.target);
        if (isOwnExecutable(f.localName, in.executableName)) {
            f.target += QStringLiteral("_bak");
            f.selfUpdate = true;
            plan.selfUpdatePending = true;
            plan.upRunTarget = f.target;
        }
        // A file older than the server's is fetched, and so is every file the server changed
        // after the installed version: a version is installed whole, whatever times a copy of
        // the program folder gave its files.
        f.outOfDate = QString::compare(f.localStamp, f.serverStamp, Qt::CaseSensitive) < 0 ||
                      (!in.installedVersion.isEmpty() &&
                       QString::compare(f.serverStamp, in.installedVersion, Qt::CaseSensitive) > 0);
        f.address = base + slashes(placeFolder + serverNameOf(name));
        plan.files.append(f);
    }
    return plan;
}

QString resultMessage(int ok, int tried, bool replaced)
{
    QString text = QStringLiteral("已更新") + QString::number(ok) + QLatin1Char('/') + QString::number(tried)
        + QStringLiteral("文件");
    if (ok < tried)
        text += QStringLiteral("，%1个文件未能更新，下次检查时将再次提供升级").arg(tried - ok);
    return text + (replaced ? QStringLiteral("。请重新打开软件！") : QStringLiteral("。题库仍是原来的版本，可以继续使用。"));
}

QString cancelledMessage()
{
    return QStringLiteral("升级已取消，没有文件被更新。题库仍是原来的版本，可以继续使用。");
}

QString storageFailureMessage(const QStringList& folders)
{
    QStringList quoted;
    for (const QString& f : folders)
        quoted.append(QStringLiteral("“") + QDir::toNativeSeparators(f) + QStringLiteral("”"));
    return QStringLiteral("升级文件无法保存到文件夹") + quoted.join(QStringLiteral("、")) +
           QStringLiteral("。\n磁盘可能已满，或文件夹不能写入。原来的文件保持不变。");
}

QString storageFailureTitle()
{
    return QStringLiteral("保存失败");
}

namespace {

// "这个文件" for one, "这些文件" for more.
QString thisOrThese(qsizetype count, const QString& noun)
{
    return (count == 1 ? QStringLiteral("这个") : QStringLiteral("这些")) + noun;
}

QString quotedList(const QStringList& items)
{
    QStringList quoted;
    for (const QString& i : items)
        quoted.append(QStringLiteral("“") + i + QStringLiteral("”"));
    return quoted.join(QStringLiteral("、"));
}

// A name readable in a message: a very long one keeps its start and its end; a control
// character (a name the list gave that no file may have) shows as "?".
QString shownName(const QString& name)
{
    constexpr int Head = 40;
    constexpr int Tail = 16;
    QString shown = name.size() <= Head + Tail + 1 ? name : name.left(Head) + QStringLiteral("…") + name.right(Tail);
    for (QChar& c : shown) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('?');
    }
    return shown;
}

} // namespace

QString folderInPlaceMessage(const QStringList& paths)
{
    QStringList native;
    for (const QString& p : paths)
        native.append(QDir::toNativeSeparators(p));
    return QStringLiteral("升级文件无法保存，因为它的位置上有一个同名的文件夹：") + quotedList(native) +
           QStringLiteral("。\n把") + thisOrThese(paths.size(), QStringLiteral("文件夹")) +
           QStringLiteral("移走或改名后，再次升级即可。");
}

QString unstorableNameMessage(const QStringList& names)
{
    QStringList shown;
    for (const QString& n : names)
        shown.append(shownName(n));
    return QStringLiteral("升级服务器给出的文件名太长，本机的文件系统不能保存：") + quotedList(shown) +
           QStringLiteral("。\n") +
           thisOrThese(names.size(), QStringLiteral("文件")) + QStringLiteral("没有更新。");
}

QString unusableFileMessage(const QStringList& names)
{
    return QStringLiteral("升级服务器给出的文件有误，换上后程序将无法启动：") + quotedList(names) + QStringLiteral("。\n") +
           thisOrThese(names.size(), QStringLiteral("文件")) + QStringLiteral("没有更新，原来的文件保持不变。");
}

QString missingFolderMessage(const QStringList& folders)
{
    QStringList native;
    for (const QString& f : folders)
        native.append(QDir::toNativeSeparators(f));
    return QStringLiteral("升级文件要放入的文件夹不存在：") + quotedList(native) + QStringLiteral("。\n") +
           QStringLiteral("要放入其中的文件没有更新，原来的文件保持不变。");
}

QString stuckSetMessage(const QString& journal, const QString& file)
{
    const QString j = QDir::toNativeSeparators(journal);
    return QStringLiteral("升级文件无法保存：“") + j + QStringLiteral("”记下的一组文件替换没有完成（“") +
           QDir::toNativeSeparators(file) + QStringLiteral("”无法替换），这组替换完成之前，这个文件夹中的文件都不能更新。\n把“") + j +
           QStringLiteral("”移走或改名后，再次升级即可。原来的文件保持不变。");
}

QString StorageFailures::message() const
{
    QStringList parts;
    if (!stuckJournal.isEmpty())
        parts.append(stuckSetMessage(stuckJournal, stuckFile));
    if (!folders.isEmpty())
        parts.append(storageFailureMessage(folders));
    if (!foldersInPlace.isEmpty())
        parts.append(folderInPlaceMessage(foldersInPlace));
    if (!longNames.isEmpty())
        parts.append(unstorableNameMessage(longNames));
    if (!unusable.isEmpty())
        parts.append(unusableFileMessage(unusable));
    if (!missingFolders.isEmpty())
        parts.append(missingFolderMessage(missingFolders));
    return parts.join(QStringLiteral("\n\n"));
}

void MissedFiles::add(const QString& cause, const QString& name)
{
    for (Group& g : groups_) {
        if (g.cause == cause) {
            g.names.append(name);
            return;
        }
    }
    groups_.append({cause, {name}});
}

void MissedFiles::addFailed(const QString& name, const DownloadResult& result)
{
    using Failure = DownloadResult::Failure;
    switch (result.failure) {
    case Failure::Status:
        if (result.status == 404 || result.status == 410)
            add(QStringLiteral("升级服务器上没有{files}"), name);
        else
            add(QStringLiteral("升级服务器答复出错（%1），{files}未能下载").arg(result.status), name);
        return;
    case Failure::BadAddress:
    case Failure::Network:
        add(QStringLiteral("无法连接升级服务器，{files}未能下载"), name);
        return;
    case Failure::CutOff:
        add(QStringLiteral("连接中途断开，{files}没有下载完整"), name);
        return;
    case Failure::TimedOut:
    case Failure::TooSlow:
        add(QStringLiteral("下载太慢，{files}未能下载完"), name);
        return;
    case Failure::TooLarge:
        add(QStringLiteral("升级服务器给出的文件过大，{files}未能下载"), name);
        return;
    case Failure::Cancelled:
        addCancelled(name);
        return;
    case Failure::Write:
    case Failure::FolderInPlace:
    case Failure::NameTooLong:
    case Failure::Refused:
        return; // arrived: told with the storage failures
    case Failure::None:
        break;
    }
    // The download itself raised an error (reported under the update's name).
    add(QStringLiteral("下载出错，{files}未能下载"), name);
}

void MissedFiles::addOutOfTime(const QString& name)
{
    add(QStringLiteral("升级用时已到，{files}没有下载"), name);
}

void MissedFiles::addCancelled(const QString& name)
{
    add(QStringLiteral("升级已取消，{files}没有下载"), name);
}

void MissedFiles::addBadName(const QString& name)
{
    add(QStringLiteral("升级清单中的文件名不能使用，{files}没有下载"), name);
}

QString MissedFiles::message() const
{
    // A long list names its first files and counts the rest.
    constexpr int Named = 5;
    QStringList lines;
    for (const Group& g : groups_) {
        QStringList shown;
        for (const QString& n : g.names.mid(0, Named))
            shown.append(shownName(n));
        QString names = quotedList(shown);
        if (g.names.size() > Named)
            names += QStringLiteral("等%1个文件").arg(g.names.size());
        QString cause = g.cause;
        cause.replace(QStringLiteral("{files}"), thisOrThese(g.names.size(), QStringLiteral("文件")));
        lines.append(cause + QStringLiteral("：") + names + QStringLiteral("。"));
    }
    return lines.join(QLatin1Char('\n'));
}

QString waitingText(Waiting what)
{
    switch (what) {
    case Waiting::Notice:
        return QStringLiteral("正在从升级服务器下载公告…");
    case Waiting::Version:
        return QStringLiteral("正在查询最新题库版本…");
    case Waiting::FileList:
        return QStringLiteral("正在下载升级文件清单…");
    }
    return QString();
}

QString progressText(int file, int files, qint64 received, qint64 total)
{
    const QString text = QStringLiteral("正在下载第%1/%2个文件").arg(file).arg(files);
    if (total > 0)
        return text + QStringLiteral("，已完成%1%").arg(qMin<qint64>(100, received * 100 / total));
    if (received > 0)
        return text + QStringLiteral("，已收到%1KB").arg(received / 1024);
    return text;
}

} // namespace bankupdate
