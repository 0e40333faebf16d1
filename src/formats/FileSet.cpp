#include "FileSet.h"

#include "AtomicFile.h"
#include "RunError.h"
#include "SameContent.h"
#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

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
// The journal's last line: a journal without it was cut short and names no set.
const QByteArray kEnd = "end";

RunError fileError(int number, const QString& path)
{
    return RunError(number, RunError::describe(number) + QStringLiteral(": ") + path, path);
}

QString journalPath(const QString& home)
{
    return QDir::cleanPath(home + QLatin1Char('/') + journalName());
}

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// What stands at a path, the path itself and not what a link leads to.
enum class Kind { None, File, Folder, Other };

Kind kindAt(const QString& path)
{
    struct stat st {};
    if (::lstat(encoded(path).constData(), &st) != 0)
        return Kind::None;
    if (S_ISREG(st.st_mode))
        return Kind::File;
    if (S_ISDIR(st.st_mode))
        return Kind::Folder;
    return Kind::Other; // a link, a FIFO, a socket, a device
}

// Removes a name from its folder; a link goes, never what it leads to. A folder stays.
bool removeName(const QString& path)
{
    return kindAt(path) != Kind::Folder && ::unlink(encoded(path).constData()) == 0;
}

// Puts the folder's names (new, renamed, removed) on disk, where the file system allows it.
void syncFolder(const QString& folder)
{
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    (void)::fsync(fd);
    ::close(fd);
}

void syncFoldersOf(const QStringList& paths)
{
    QStringList folders;
    for (const QString& p : paths) {
        const QString folder = QFileInfo(p).absolutePath();
        if (!folders.contains(folder)) {
            folders << folder;
            syncFolder(folder);
        }
    }
}

// Replaces a member by its side file. Only a plain file is carried, over a plain file or over
// nothing: a side file or member that is a link, a FIFO or any other kind was not written by
// the program, and nothing is done through it. rename(2) replaces the target in one step; the
// new file takes the mode of the file it replaces, as every replaced file does (AtomicFile).
enum class Carried { Done, NotAMember, Failed };

Carried replaceWith(const QString& side, const QString& member)
{
    const Kind target = kindAt(member);
    if (target == Kind::Other)
        return Carried::NotAMember;
    const int fd = ::open(encoded(side).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Carried::NotAMember;
    struct stat own {};
    const bool plain = ::fstat(fd, &own) == 0 && S_ISREG(own.st_mode);
    struct stat old {};
    if (plain && target == Kind::File && ::lstat(encoded(member).constData(), &old) == 0)
        (void)::fchmod(fd, old.st_mode & 07777);
    ::close(fd);
    if (!plain)
        return Carried::NotAMember;
    return std::rename(encoded(side).constData(), encoded(member).constData()) == 0 ? Carried::Done : Carried::Failed;
}

// The journal: its state on the first line, each member's path from the home folder, the end.
QByteArray journalBytes(const QByteArray& state, const QString& home, const std::vector<Member>& members)
{
    QByteArray out = state + "\r\n";
    const QDir dir(home);
    for (const Member& m : members)
        out += dir.relativeFilePath(m.path).toUtf8() + "\r\n";
    return out + kEnd + "\r\n";
}

// A member's path from its journal's name, or an empty text when the name is none the program
// writes: an absolute name, an empty, "." or ".." part, one of the program's own bookkeeping
// files, or a name under anything but a plain folder in the home folder (a link to a folder
// elsewhere leads out of it).
QString memberPath(const QString& home, const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || isBookkeepingName(name))
        return {};
    const QStringList parts = name.split(QLatin1Char('/'));
    QString path = home;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts.at(i);
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return {};
        path += QLatin1Char('/') + part;
        if (i + 1 < parts.size() && kindAt(path) != Kind::Folder)
            return {};
    }
    return path;
}

struct Journal {
    enum State { None, Pending, Committed, Invalid, Unreadable } state = None;
    QString why;         // what makes it invalid
    QStringList members; // full paths of the names that are members
    QStringList refused; // the names that are none
};

// The folder's journal as found. Only a plain file no larger than any the program writes is
// read, opened without following a link or waiting on a FIFO; anything else in its place is no
// journal. A folder in its place, or a journal that cannot be read, stops every set there.
Journal readJournal(const QString& home)
{
    Journal j;
    const QString path = journalPath(home);
    switch (kindAt(path)) {
    case Kind::None:
        return j;
    case Kind::Folder:
        j.state = Journal::Unreadable;
        return j;
    case Kind::Other:
        j.state = Journal::Invalid;
        j.why = QStringLiteral("不是普通文件");
        return j;
    case Kind::File:
        break;
    }
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    const int openError = fd < 0 ? errno : 0;
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        j.state = openError == EACCES ? Journal::Unreadable : Journal::Invalid;
        j.why = QStringLiteral("不是普通文件");
        return j;
    }
    // Read up to one byte past the largest journal: a larger file is no journal, whatever it says.
    QFile f;
    QByteArray bytes;
    if (f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        bytes = f.read(MaxJournalBytes + 1);
    else
        ::close(fd);
    if (f.error() != QFileDevice::NoError) {
        j.state = Journal::Unreadable;
        return j;
    }
    if (bytes.size() > MaxJournalBytes) {
        j.state = Journal::Invalid;
        j.why = QStringLiteral("大小超出");
        return j;
    }
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the end of the last line
    for (QByteArray& line : lines)
        line = line.trimmed();
    const QByteArray state = lines.value(0);
    if (lines.size() < 2 || lines.last() != kEnd || (state != kPending && state != kCommitted)) {
        j.state = Journal::Invalid;
        j.why = QStringLiteral("不完整");
    } else {
        j.state = state == kCommitted ? Journal::Committed : Journal::Pending;
        lines.removeLast();
    }
    QSet<QString> seen; // a journal of the largest size is read in time linear in its names
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString name = QString::fromUtf8(lines.at(i));
        const QString member = memberPath(home, name);
        if (member.isEmpty() && !name.isEmpty())
            j.refused << name;
        else if (member.isEmpty())
            continue;
        else if (!seen.contains(member)) {
            seen.insert(member);
            j.members << member;
        }
    }
    return j;
}

// Renames every side file still there over its file, in order. The member that cannot be
// replaced stops it (its path returned); a side file or member of another kind than the
// program writes is passed over, noted in the log.
QString carryThrough(const QStringList& members, QStringList* log, int* replaced = nullptr)
{
    QStringList carried;
    for (qsizetype i = 0; i < members.size(); ++i) {
        const QString side = sideFileOf(members.at(i));
        if (kindAt(side) == Kind::None)
            continue; // replaced before a kill
        switch (replaceWith(side, members.at(i))) {
        case Carried::Done:
            carried << members.at(i);
            stage(Stage::Replaced, int(i));
            break;
        case Carried::NotAMember:
            if (log)
                *log << QStringLiteral("没有替换“%1”：它或它的替换文件不是普通文件").arg(QDir::toNativeSeparators(members.at(i)));
            break;
        case Carried::Failed:
            syncFoldersOf(carried);
            return members.at(i);
        }
    }
    // The renames are on disk before the journal that names them goes.
    syncFoldersOf(carried);
    if (replaced)
        *replaced = int(carried.size());
    return {};
}

void dropSideFiles(const QStringList& members)
{
    for (const QString& m : members)
        (void)removeName(sideFileOf(m));
}

QStringList pathsOf(const std::vector<Member>& members)
{
    QStringList paths;
    for (const Member& m : members)
        paths << m.path;
    return paths;
}

// Settles the folder's set; the set that cannot be completed is returned.
std::optional<StuckSet> settleFolder(const QString& home, QStringList* log)
{
    const QString path = journalPath(home);
    const QString shown = QDir::toNativeSeparators(path);
    const Journal journal = readJournal(home);
    switch (journal.state) {
    case Journal::None:
        return std::nullopt;
    case Journal::Unreadable:
        return StuckSet{path, path};
    case Journal::Committed: {
        if (log) {
            for (const QString& name : journal.refused)
                *log << QStringLiteral("没有按“%1”替换“%2”：它不是这个文件夹中的文件").arg(shown, name);
        }
        int replaced = 0;
        if (const QString failed = carryThrough(journal.members, log, &replaced); !failed.isEmpty())
            return StuckSet{path, failed};
        if (log)
            *log << QStringLiteral("完成了“%1”记下的一组文件的替换（替换了%2个文件）").arg(shown).arg(replaced);
        break;
    }
    case Journal::Pending:
        dropSideFiles(journal.members);
        if (log)
            *log << QStringLiteral("放弃了“%1”记下的一组没有完成的替换，原来的文件不变").arg(shown);
        break;
    case Journal::Invalid:
        // Not a journal the program wrote whole: nothing it names is replaced.
        dropSideFiles(journal.members);
        if (log)
            *log << QStringLiteral("删除了“%1”（%2），没有替换任何文件").arg(shown, journal.why);
        break;
    }
    (void)removeName(path);
    syncFolder(home);
    return std::nullopt;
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
    if (const std::optional<StuckSet> stuck = settleFolder(home_, nullptr))
        throw stuckError(*stuck);
    // A folder in a member's place could not be replaced: nothing of the set is written.
    for (const Member& m : members_) {
        if (QFileInfo(m.path).isDir())
            throw fileError(RunError::FolderInPlace, m.path);
    }
    const QByteArray journal = journalBytes(kPending, home_, members_);
    if (journal.size() > MaxJournalBytes)
        throw fileError(RunError::InvalidCall, journalPath(home_));
    textfile::writeBytes(journalPath(home_), journal);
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
        if (kindAt(sideFileOf(p)) != Kind::File) {
            cancel();
            throw fileError(RunError::PathFileAccess, p);
        }
    }
    // Every side file's name is on disk before the journal says the set is complete.
    syncFoldersOf(paths);
    try {
        textfile::writeBytes(journalPath(home_), journalBytes(kCommitted, home_, members_));
    } catch (...) {
        cancel();
        throw;
    }
    syncFolder(home_);
    done_ = true;
    stage(Stage::Committed, -1);
    if (const QString failed = carryThrough(paths, nullptr); !failed.isEmpty())
        throw stuckError({journalPath(home_), failed});
    (void)removeName(journalPath(home_));
    syncFolder(home_);
}

void Replacement::cancel()
{
    if (!begun_ || done_)
        return;
    dropSideFiles(pathsOf(members_));
    (void)removeName(journalPath(home_));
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
        // One file is replaced in one step (and not at all when it holds that content), never
        // while a set stands in its folder that would later put its own content over it.
        if (const std::optional<StuckSet> stuck = settleFolder(home, nullptr))
            throw stuckError(*stuck);
        textfile::writeBytes(changed.front().path, changed.front().bytes);
        return;
    }
    Replacement set(home);
    for (const Member& m : changed)
        set.add(m.path, m.bytes);
    set.commit();
}

RunError stuckError(const StuckSet& stuck)
{
    RunError e(RunError::PathFileAccess,
               RunError::describe(RunError::PathFileAccess) + QStringLiteral(": ") + stuck.file + QStringLiteral(" (") +
                   stuck.journal + QLatin1Char(')'),
               stuck.file);
    e.setJournal = stuck.journal;
    return e;
}

bool settle(const QString& home, QStringList* log, std::vector<StuckSet>* stuck)
{
    const std::optional<StuckSet> s = settleFolder(home, log);
    if (s) {
        if (log)
            *log << QStringLiteral("“%1”记下的一组文件无法完成替换：“%2”无法替换")
                        .arg(QDir::toNativeSeparators(s->journal), QDir::toNativeSeparators(s->file));
        if (stuck)
            stuck->push_back(*s);
    }
    return !s;
}

void removeUnaccounted(const QStringList& folders, QStringList* log)
{
    // A set that still stands keeps its journal and its members' side files, wherever they lie
    // below its folder.
    QSet<QString> kept;
    for (const QString& folder : folders) {
        for (const QString& m : readJournal(folder).members)
            kept.insert(sideFileOf(m));
    }
    for (const QString& folder : folders) {
        const QDir dir(folder);
        for (const QString& name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            if (!name.endsWith(QStringLiteral(".pair"), Qt::CaseInsensitive))
                continue;
            const QString path = QDir::cleanPath(dir.filePath(name));
            if (!kept.contains(path) && removeName(path) && log)
                *log << QStringLiteral("删除了没有记在替换记录中的替换文件“%1”").arg(QDir::toNativeSeparators(path));
        }
    }
}

void settleEarlierPair(const QString& firstPath, const QString& secondPath)
{
    if (kindAt(journalPath(QFileInfo(firstPath).absolutePath())) != Kind::None)
        return;
    if (kindAt(sideFileOf(firstPath)) == Kind::File)
        (void)carryThrough({secondPath, firstPath}, nullptr);
    else
        (void)removeName(sideFileOf(secondPath));
}

void setStageHook(std::function<void(Stage, int)> hook)
{
    g_hook = std::move(hook);
}

} // namespace fileset
