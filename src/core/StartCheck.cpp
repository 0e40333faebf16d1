/*
 * Runs the start-up checks declared in the header. settleInterruptedWrites clears and completes
 * what interrupted writes left in the program's folders. The private check routine reads ver.txt
 * and then the bank index, and returns the message for the first problem it finds. problem runs
 * that routine on the files where they lie. problemIfReplaced runs it with one path redirected to
 * a candidate file, so the candidate can be judged before it is put in place.
 */
#include "StartCheck.h"

#include "ErrorGuard.h"
#include "SessionState.h"
#include "formats/BankIndex.h"
#include "formats/Columns.h"
#include "formats/DataPaths.h"
#include "formats/DigitPacked.h"
#include "formats/FileSet.h"
#include "formats/RunError.h"
#include "formats/TextFile.h"
#include "formats/UserRecords.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

namespace startcheck {

namespace {

const QString kReinstall = QStringLiteral("\n请重新安装本软件后再试。");

QString missing(const QString& what, const QString& name)
{
    return QStringLiteral("找不到%1“%2”，程序无法运行。").arg(what, name) + kReinstall;
}

QString damaged(const QString& what, const QString& name)
{
    return QStringLiteral("%1“%2”已损坏，程序无法运行。").arg(what, name) + kReinstall;
}

} // namespace

bool usableFolderName(const QString& name)
{
    // A name holding ".." anywhere is refused, so "a..b" is refused too, not only a ".." part.
    if (name.isEmpty() || name == QLatin1String(".") || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name) {
        // Separators, a drive colon and control characters each refuse the name; every other
        // character, spaces included, is accepted.
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QStringList settleInterruptedWrites(const QString& programFolder, const QString& dataPath)
{
    QStringList log;
    errors::guardedSilent([&] {
        // The program folder first: an update's set, whose journal is there, has members in the
        // folders below it.
        QStringList folders{programFolder, datapaths::userFolder(programFolder), dataPath,
                            programFolder + QStringLiteral("/examdata")};
        // cleanPath drops the closing "/" of dataPath, so a data folder that is also listed
        // another way compares equal and removeDuplicates settles it only once.
        for (QString& folder : folders)
            folder = QDir::cleanPath(folder);
        folders.removeDuplicates();
        // Collects, across every folder, the sets that settle could not complete; they are noted
        // for the user only after the records are settled and the unaccounted files removed.
        std::vector<fileset::StuckSet> stuck;
        for (const QString& folder : folders) {
            if (const int n = textfile::removeStaleTemporaries(folder); n > 0)
                log << QStringLiteral("删除了“%1”中%2个没有写完的临时文件").arg(QDir::toNativeSeparators(folder)).arg(n);
            fileset::settle(folder, &log, &stuck);
        }
        records::settleRecords(programFolder);
        // Runs once over every folder, after each folder's sets are settled, because a set's
        // members can lie in folders other than its journal's.
        fileset::removeUnaccounted(folders, &log);
        // Named to the user once the home page is up, as the records the start could not write.
        for (const fileset::StuckSet& s : stuck)
            records::noteUnsavedAtStart(s.file, fileset::stuckError(s));
    });
    return log;
}

QString title()
{
    return QStringLiteral("系统提示");
}

namespace {

// The check over the files of programFolder, each read from where `at` says.
QString check(const QString& programFolder, const std::function<QString(const QString& path)>& at)
{
    const QString productFile = QStringLiteral("ver.txt");
    const QString productWhat = QStringLiteral("产品信息文件");
    const TextFile ver = textfile::read(at(programFolder + QLatin1Char('/') + productFile));
    // A file that is absent and one that exists but fails to read give different messages; any
    // status other than ok counts as damaged.
    if (ver.status == ReadStatus::Missing)
        return missing(productWhat, productFile);
    if (!ver.ok())
        return damaged(productWhat, productFile);
    // Line 3 names the data folder: every group must unpack, and the name must stay inside
    // the program folder.
    int errors = 0;
    // The unpacked name is trimmed before it is judged, so spaces around it do not count against
    // it.
    const QString name = columns::trim(digitpacked::unpackLine(ver.line(3), [&](const RunError&) { ++errors; }));
    if (errors > 0 || !usableFolderName(name))
        return damaged(productWhat, productFile);

    const QString dataFolder = programFolder + QLatin1Char('/') + name;
    // Only that the folder exists as a directory is checked here; its contents are judged by the
    // index read below.
    if (!QFileInfo(dataFolder).isDir())
        return missing(QStringLiteral("题库文件夹"), name);

    const QString dataPath = dataFolder + QLatin1Char('/');
    // For the message only, relative to the program folder: a folder named "bank" gives "bank/"
    // followed by the index file's name and ".mxy".
    const QString indexName = name + QLatin1Char('/') + datapaths::nameOf(BankFile::BankIndex) + QStringLiteral(".mxy");
    const QString bankWhat = QStringLiteral("题库文件");
    // Read through `at` like ver.txt, so under problemIfReplaced either file can be the candidate;
    // dataPath comes from ver.txt as read.
    const TextFile index = textfile::read(at(datapaths::bankFilePath(dataPath, BankFile::BankIndex)));
    if (index.status == ReadStatus::Missing)
        return missing(bankWhat, indexName);
    BankIndex b;
    b.lines = index.lines;
    // A readable index with no units also counts as damaged.
    if (!index.ok() || b.unitCount() < 1)
        return damaged(bankWhat, indexName);
    return {};
}

} // namespace

QString problem(const SessionState& s)
{
    return check(s.programFolder, [](const QString& path) { return path; });
}

QString problemIfReplaced(const QString& programFolder, const QString& target, const QString& candidate)
{
    // Both sides are cleaned, so a target written as "a//ver.txt" still matches the path
    // "a/ver.txt" built by check; every other path is read unchanged.
    const QString replaced = QDir::cleanPath(target);
    return check(programFolder,
                 [&](const QString& path) { return QDir::cleanPath(path) == replaced ? candidate : path; });
}

} // namespace startcheck
