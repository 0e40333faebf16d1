#include "FileSet.h"

#include "AtomicFile.h"
#include "RunError.h"
#include "SameContent.h"
#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>
#include <sys/stat.h>

namespace fileset {

namespace {

std::function<void(Stage, int)> g_hook;

void stage(Stage s, int member)
{
    if (g_hook)
        g_hook(s, member);
}

const QByteArray kPending = "pending";
const QByteArray kCommitted = "replace";

RunError fileError(int number, const QString& path)
{
    return RunError(number, RunError::describe(number) + QStringLiteral(": ") + path, path);
}

QString journalPath(const QString& home)
{
    return QDir::cleanPath(home + QLatin1Char('/') + journalName());
}

// rename(2) replaces the target in one step. The new file takes the mode of the file it
// replaces, as every replaced file does (AtomicFile): a side file is a new file of its own.
bool replaceWith(const QString& from, const QString& to)
{
    struct stat target {};
    if (::stat(QFile::encodeName(to).constData(), &target) == 0 && S_ISREG(target.st_mode))
        (void)::chmod(QFile::encodeName(from).constData(), target.st_mode & 07777);
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// The journal: its state on the first line, then each member's path from the home folder.
QByteArray journalBytes(const QByteArray& state, const QString& home, const std::vector<Member>& members)
{
    QByteArray out = state + "\r\n";
    const QDir dir(home);
    for (const Member& m : members)
        out += dir.relativeFilePath(m.path).toUtf8() + "\r\n";
    return out;
}

struct Journal {
    bool committed = false;
    QStringList members; // full paths
};

// The journal of the folder as written. A name that would lead out of the folder is no member
// (the journal is the program's own, but a file in the user's folder is read with care).
bool readJournal(const QString& home, Journal& journal)
{
    QFile f(journalPath(home));
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> lines = f.readAll().split('\n');
    journal.committed = !lines.isEmpty() && lines.first().trimmed() == kCommitted;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString name = QString::fromUtf8(lines.at(i).trimmed());
        if (name.isEmpty() || QDir::isAbsolutePath(name) || name.split(QLatin1Char('/')).contains(QStringLiteral("..")))
            continue;
        journal.members << QDir::cleanPath(home + QLatin1Char('/') + name);
    }
    return true;
}

// Renames every side file still there over its file, in order. False at the first that fails.
bool carryThrough(const QStringList& members)
{
    for (qsizetype i = 0; i < members.size(); ++i) {
        const QString side = sideFileOf(members.at(i));
        if (!QFileInfo::exists(side))
            continue; // replaced before a kill
        if (!replaceWith(side, members.at(i)))
            return false;
        stage(Stage::Replaced, int(i));
    }
    return true;
}

void dropSideFiles(const QStringList& members)
{
    for (const QString& m : members)
        QFile::remove(sideFileOf(m));
}

QStringList pathsOf(const std::vector<Member>& members)
{
    QStringList paths;
    for (const Member& m : members)
        paths << m.path;
    return paths;
}

} // namespace

QString journalName()
{
    return QStringLiteral("replacing.wset");
}

QString sideFileOf(const QString& path)
{
    return path + QStringLiteral(".pair");
}

bool isBookkeepingName(const QString& name)
{
    static const QRegularExpression earlier(QStringLiteral("^.+\\.mxy(\\.pair)?\\.[A-Za-z0-9]{6}$"));
    const QString last = name.section(QLatin1Char('/'), -1);
    return last.compare(journalName(), Qt::CaseInsensitive) == 0 ||
           last.endsWith(QStringLiteral(".pair"), Qt::CaseInsensitive) || AtomicFile::isTemporaryName(last) ||
           earlier.match(last).hasMatch();
}

Replacement::Replacement(QString home) : home_(QDir::cleanPath(home)) {}

Replacement::~Replacement()
{
    if (begun_ && !done_)
        cancel();
}

void Replacement::add(const QString& path, const QByteArray& bytes)
{
    // A member is a file below the home folder, named once: not the folder itself, nothing
    // outside it, and none of the set writer's own files (a journal or side file planted as a
    // member would be carried out by the next settling). Names are compared as cleaned paths,
    // so "./a" and "a" are one member; the set of names keeps each add constant in time.
    const QString cleaned = QDir::cleanPath(path);
    const QString relative = QDir(home_).relativeFilePath(cleaned);
    if (relative.isEmpty() || relative == QLatin1String(".") || relative == QLatin1String("..") ||
        relative.startsWith(QLatin1String("../")) || QDir::isAbsolutePath(relative))
        throw fileError(RunError::InvalidCall, path);
    for (const QString& part : relative.split(QLatin1Char('/'))) {
        if (isBookkeepingName(part))
            throw fileError(RunError::InvalidCall, path);
    }
    if (seen_.contains(cleaned) || !folderStaysHome(QFileInfo(cleaned).absolutePath()))
        throw fileError(RunError::InvalidCall, path);
    seen_.insert(cleaned);
    members_.push_back({cleaned, bytes});
    given_.push_back(true);
}

// Whether a member's folder, its links followed, is the home folder or below it: a folder of
// the home that links elsewhere would have the set write outside. A folder that is not there
// holds no file to write (the write fails then). Each folder is looked up once per set.
bool Replacement::folderStaysHome(const QString& folder)
{
    const auto known = foldersChecked_.constFind(folder);
    if (known != foldersChecked_.constEnd())
        return *known;
    if (realHome_.isEmpty())
        realHome_ = QFileInfo(home_).canonicalFilePath();
    const QString real = QFileInfo(folder).canonicalFilePath();
    const bool inside = real.isEmpty() || realHome_.isEmpty() || real == realHome_ ||
                        real.startsWith(realHome_ + QLatin1Char('/'));
    foldersChecked_.insert(folder, inside);
    return inside;
}

void Replacement::addFilledByCaller(const QString& path)
{
    add(path, {});
    given_.back() = false;
}

void Replacement::begin()
{
    if (begun_)
        return;
    if (!settle(home_))
        throw fileError(RunError::PathFileAccess, journalPath(home_));
    // A folder in a member's place could not be replaced: nothing of the set is written.
    for (const Member& m : members_) {
        if (QFileInfo(m.path).isDir())
            throw fileError(RunError::FolderInPlace, m.path);
    }
    textfile::writeBytes(journalPath(home_), journalBytes(kPending, home_, members_));
    begun_ = true;
    stage(Stage::Begun, -1);
    for (size_t i = 0; i < members_.size(); ++i) {
        if (!given_[i])
            continue;
        try {
            textfile::writeBytes(sideFileOf(members_[i].path), members_[i].bytes);
        } catch (const RunError& e) {
            cancel();
            // Named by the member, not by its side file.
            throw RunError(e.number, RunError::describe(e.number) + QStringLiteral(": ") + members_[i].path, members_[i].path);
        }
        stage(Stage::SideWritten, int(i));
    }
}

void Replacement::commit()
{
    begin();
    const QStringList paths = pathsOf(members_);
    for (const QString& p : paths) {
        if (!QFileInfo(sideFileOf(p)).isFile()) {
            cancel();
            throw fileError(RunError::PathFileAccess, p);
        }
    }
    try {
        textfile::writeBytes(journalPath(home_), journalBytes(kCommitted, home_, members_));
    } catch (...) {
        cancel();
        throw;
    }
    done_ = true;
    stage(Stage::Committed, -1);
    if (!carryThrough(paths))
        throw fileError(RunError::PathFileAccess, home_);
    QFile::remove(journalPath(home_));
}

void Replacement::cancel()
{
    if (!begun_ || done_)
        return;
    dropSideFiles(pathsOf(members_));
    QFile::remove(journalPath(home_));
    begun_ = false;
}

void replace(const QString& home, const std::vector<Member>& members)
{
    std::vector<Member> changed;
    for (const Member& m : members) {
        if (members.size() == 1 || !textfile::holdsExactly(m.path, m.bytes))
            changed.push_back(m);
    }
    if (changed.empty())
        return;
    if (changed.size() == 1) {
        // One file is replaced in one step (and not at all when it holds that content).
        (void)settle(home);
        textfile::writeBytes(changed.front().path, changed.front().bytes);
        return;
    }
    Replacement set(home);
    for (const Member& m : changed)
        set.add(m.path, m.bytes);
    set.commit();
}

bool settle(const QString& home)
{
    Journal journal;
    if (!readJournal(home, journal))
        return true;
    if (journal.committed) {
        if (!carryThrough(journal.members))
            return false;
    } else {
        dropSideFiles(journal.members);
    }
    QFile::remove(journalPath(home));
    return true;
}

void settleEarlierPair(const QString& firstPath, const QString& secondPath)
{
    if (QFileInfo::exists(journalPath(QFileInfo(firstPath).absolutePath())))
        return;
    if (QFileInfo::exists(sideFileOf(firstPath)))
        (void)carryThrough({secondPath, firstPath});
    else
        QFile::remove(sideFileOf(secondPath));
}

void setStageHook(std::function<void(Stage, int)> hook)
{
    g_hook = std::move(hook);
}

} // namespace fileset
