/*
 * Reads decode a whole file from CP936 and split it into lines, while writes encode lines with
 * CRLF and hand the bytes to writeWhole, which replaces the file through an AtomicFile temporary.
 * Failures become RunError values whose text is the error's description followed by the path.
 * append instead opens the file in place, and the two cleanup functions remove leftover
 * temporaries by their names. The two globals are a test seam shared by failNextWriteAfter and
 * writeWhole: they make one later rewrite fail part-way and then disarm.
 */
#include "TextFile.h"

#include "AtomicFile.h"
#include "Cp936.h"
#include "RunError.h"
#include "SameContent.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>
#include <functional>

namespace {

// -1 means the seam is off; otherwise it is how many bytes the failing rewrite puts in its
// temporary, and g_failSkip is how many rewrites succeed before that one.
qint64 g_failAfter = -1;
int g_failSkip = 0;

RunError fileError(int number, const QString& path)
{
    return RunError(number, RunError::describe(number) + QStringLiteral(": ") + path, path);
}

RunError errorFor(const QFileDevice& f, const QString& path)
{
    // Only permission and resource errors get their own numbers; every other device error becomes
    // PathFileAccess.
    switch (f.error()) {
    case QFileDevice::PermissionsError:
        return fileError(RunError::PermissionDenied, path);
    case QFileDevice::ResourceError:
        return fileError(RunError::DiskFull, path);
    default:
        return fileError(RunError::PathFileAccess, path);
    }
}

RunError errorFor(AtomicFile::Fault fault, const QString& path)
{
    switch (fault) {
    case AtomicFile::Fault::FolderMissing:
        return fileError(RunError::PathNotFound, path);
    case AtomicFile::Fault::FolderInPlace:
        return fileError(RunError::FolderInPlace, path);
    case AtomicFile::Fault::NameTooLong:
        return fileError(RunError::BadFileNameOrNumber, path);
    case AtomicFile::Fault::PermissionDenied:
        return fileError(RunError::PermissionDenied, path);
    case AtomicFile::Fault::DiskFull:
        return fileError(RunError::DiskFull, path);
    case AtomicFile::Fault::None:
    case AtomicFile::Fault::Other:
        break;
    }
    return fileError(RunError::PathFileAccess, path);
}

void writeWhole(const QString& path, const QByteArray& bytes)
{
    // Identical content is skipped only while the seam is off, so an armed failure still reaches a
    // temporary even when the bytes match.
    if (g_failAfter < 0 && textfile::holdsExactly(path, bytes))
        return;
    AtomicFile f(path);
    if (!f.open())
        throw errorFor(f.fault(), path);
    // With failNextWriteAfter(10, 2), the first two rewrites only count g_failSkip down to 0. The
    // third writes min(10, size) bytes, cancels, throws DiskFull and sets g_failAfter back to -1.
    if (g_failAfter >= 0 && g_failSkip > 0) {
        --g_failSkip;
    } else if (g_failAfter >= 0) {
        // As a full disk: part of the content reaches the temporary, then the write fails.
        const qint64 part = std::min<qint64>(g_failAfter, bytes.size());
        g_failAfter = -1;
        f.write(bytes.constData(), part);
        f.cancel();
        throw fileError(RunError::DiskFull, path);
    }
    // A failed write or commit is reported through AtomicFile's fault, mapped by errorFor.
    if (!f.write(bytes) || !f.commit())
        throw errorFor(f.fault(), path);
}

} // namespace

namespace textfile {

QStringList splitLines(const QString& content)
{
    QStringList lines;
    QString cur;
    const qsizetype n = content.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = content.at(i);
        // CR followed by LF is consumed as a single line end, so "a\r\nb\rc\n" gives a, b, c.
        if (c == QLatin1Char('\r')) {
            lines.append(cur);
            cur.clear();
            if (i + 1 < n && content.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n')) {
            lines.append(cur);
            cur.clear();
        } else {
            cur.append(c);
        }
    }
    // Only a non-empty unterminated tail adds a line, so "a\n\n" gives "a" and "" but no third
    // empty line.
    if (!cur.isEmpty())
        lines.append(cur);
    return lines;
}

TextFile read(const QString& path)
{
    TextFile result;
    const QFileInfo info(path);
    if (!info.exists()) {
        result.status = ReadStatus::Missing;
        return result;
    }
    QFile f(path);
    // A path that exists but is a folder, or that cannot be opened, counts as Unreadable rather
    // than Missing.
    if (info.isDir() || !f.open(QIODevice::ReadOnly)) {
        result.status = ReadStatus::Unreadable;
        return result;
    }
    const QByteArray bytes = f.readAll();
    // An error reported after readAll also makes the file Unreadable, and no lines are returned.
    if (f.error() != QFileDevice::NoError) {
        result.status = ReadStatus::Unreadable;
        return result;
    }
    result.status = ReadStatus::Ok;
    result.lines = splitLines(cp936::decode(bytes));
    return result;
}

QStringList readOrThrow(const QString& path)
{
    TextFile f = read(path);
    if (f.status == ReadStatus::Missing)
        throw RunError(RunError::FileNotFound, RunError::describe(RunError::FileNotFound) + ": " + path);
    if (f.status == ReadStatus::Unreadable)
        throw RunError(RunError::PathFileAccess, RunError::describe(RunError::PathFileAccess) + ": " + path);
    return f.lines;
}

QString readLine(const QString& path, int n)
{
    const QStringList lines = readOrThrow(path);
    // n below 1 throws the same InputPastEnd as n past the last line.
    if (n < 1 || n > lines.size())
        throw RunError(RunError::InputPastEnd);
    return lines.at(n - 1);
}

QByteArray encodeLines(const QStringList& lines)
{
    QByteArray out;
    for (const QString& l : lines) {
        out.append(cp936::encode(l));
        // Every line, including the last, ends with CRLF, so reading the file back adds no empty
        // line.
        out.append("\r\n");
    }
    return out;
}

void write(const QString& path, const QStringList& lines)
{
    writeWhole(path, encodeLines(lines));
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    writeWhole(path, bytes);
}

void append(const QString& path, const QStringList& lines)
{
    const QByteArray bytes = encodeLines(lines);
    QFile f;
    // The folder is checked first so that a missing folder reports PathNotFound instead of a
    // generic open failure.
    if (!QFileInfo(path).absoluteDir().exists())
        throw RunError(RunError::PathNotFound, RunError::describe(RunError::PathNotFound) + ": " + path);
    // A symbolic link in the file's place is not followed: the file appended to is the one in
    // the folder, never one the link leads to (outside the program's folder, perhaps). The
    // other writes replace a file by renaming, which replaces a link itself.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int e = errno;
        // ENOSPC maps to DiskFull and EACCES to PermissionDenied; anything else, such as ELOOP
        // when O_NOFOLLOW meets a link, maps to PathFileAccess.
        throw fileError(e == ENOSPC ? RunError::DiskFull : e == EACCES ? RunError::PermissionDenied : RunError::PathFileAccess, path);
    }
    // AutoCloseHandle gives the descriptor to f only when open succeeds, so on failure it is
    // closed here.
    if (!f.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw errorFor(f, path);
    }
    if (f.write(bytes) != bytes.size())
        throw errorFor(f, path);
}

int removeStaleTemporaries(const QString& folder)
{
    // The temporaries of every replacement (AtomicFile's), and those that earlier versions of
    // the program left beside a record or a pair's side file ("<name>.mxy.XXXXXX",
    // "<name>.mxy.pair.XXXXXX"); the side files themselves are a file set's (fileset::settle).
    static const QRegularExpression earlier(QStringLiteral("^.+\\.mxy(\\.pair)?\\.[A-Za-z0-9]{6}$"));
    int removed = 0;
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        // A name counts when it matches either pattern; files that cannot be removed are neither
        // counted nor reported.
        const bool temporary = AtomicFile::isTemporaryName(name) || earlier.match(name).hasMatch();
        if (temporary && dir.remove(name))
            ++removed;
    }
    return removed;
}

int removeStaleTemporariesOf(const QString& filePath)
{
    static const QRegularExpression saveTemporary(QStringLiteral("^\\.[A-Za-z0-9]{6}$"));
    const QFileInfo info(filePath);
    const QString name = info.fileName();
    QDir dir(info.absolutePath());
    int removed = 0;
    // The filter keeps only entries that start with the file's name and a dot, so for
    // "settings.ini" the file itself is never listed and "settings.ini.a1B2c3" is.
    for (const QString& entry : dir.entryList({name + QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QString rest = entry.mid(name.size());
        // What follows the name must be a dot and exactly six letters or digits, or start with
        // ".wtmp-" with the whole name one AtomicFile recognises.
        const bool temporary = saveTemporary.match(rest).hasMatch() ||
                               (rest.startsWith(QStringLiteral(".wtmp-")) && AtomicFile::isTemporaryName(entry));
        if (temporary && dir.remove(entry))
            ++removed;
    }
    return removed;
}

void failNextWriteAfter(qint64 bytes, int writesFirst)
{
    g_failAfter = bytes;
    // A negative writesFirst is treated as 0, so the very next rewrite fails.
    g_failSkip = std::max(writesFirst, 0);
}

} // namespace textfile
