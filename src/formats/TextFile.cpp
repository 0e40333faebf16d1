#include "TextFile.h"

#include "Cp936.h"
#include "RunError.h"
#include "SameContent.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <cstdio>
#include <functional>

namespace {

qint64 g_failAfter = -1;
std::function<void(textfile::PairStage)> g_pairHook;

void pairStage(textfile::PairStage stage)
{
    if (g_pairHook)
        g_pairHook(stage);
}

QString sideFileOf(const QString& path)
{
    return path + QStringLiteral(".pair");
}

// rename(2) replaces the target in one step (QFile::rename refuses an existing target).
bool replaceWith(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

enum class Settled {
    Done,            // nothing pending, or the pending write carried through
    NothingReplaced, // the second file could not be replaced; both side files are still there
    FirstPending,    // the second file is replaced, the first could not be yet
};

// Carries a pending pair write through when both side files were written, or drops a lone
// side file of the second (its write stopped before the first's side file was complete).
Settled settlePair(const QString& firstPath, const QString& secondPath)
{
    const QString firstSide = sideFileOf(firstPath);
    const QString secondSide = sideFileOf(secondPath);
    if (QFileInfo::exists(firstSide)) {
        if (QFileInfo::exists(secondSide) && !replaceWith(secondSide, secondPath))
            return Settled::NothingReplaced;
        pairStage(textfile::PairStage::SecondReplaced);
        return replaceWith(firstSide, firstPath) ? Settled::Done : Settled::FirstPending;
    }
    if (QFileInfo::exists(secondSide))
        QFile::remove(secondSide);
    return Settled::Done;
}

RunError errorFor(const QFileDevice& f, const QString& path)
{
    switch (f.error()) {
    case QFileDevice::PermissionsError:
        return RunError(RunError::PermissionDenied, RunError::describe(RunError::PermissionDenied) + ": " + path);
    case QFileDevice::ResourceError:
        return RunError(RunError::DiskFull, RunError::describe(RunError::DiskFull) + ": " + path);
    default:
        return RunError(RunError::PathFileAccess, RunError::describe(RunError::PathFileAccess) + ": " + path);
    }
}

void writeWhole(const QString& path, const QByteArray& bytes)
{
    if (g_failAfter < 0 && textfile::holdsExactly(path, bytes))
        return;
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        throw RunError(RunError::PathNotFound, RunError::describe(RunError::PathNotFound) + ": " + path);
    QSaveFile f(path);
    f.setDirectWriteFallback(false);
    // Unbuffered: every write reaches the file system at once and a full disk shows in its
    // result. A buffered write would only fail when the buffer is flushed at commit, and
    // commit does not report that on every Qt version: the short temporary file would then
    // replace the record.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw errorFor(f, path);
    qint64 length = bytes.size();
    bool injected = false;
    if (g_failAfter >= 0) {
        length = std::min<qint64>(g_failAfter, length);
        g_failAfter = -1;
        injected = true;
    }
    qint64 done = 0;
    while (done < length) {
        const qint64 n = f.write(bytes.constData() + done, length - done);
        if (n <= 0)
            break;
        done += n;
    }
    const bool whole = done == length && !injected && f.flush() && f.error() == QFileDevice::NoError;
    if (!whole) {
        const RunError e = injected || f.error() == QFileDevice::NoError || f.error() == QFileDevice::ResourceError
                               ? RunError(RunError::DiskFull, RunError::describe(RunError::DiskFull) + ": " + path)
                               : errorFor(f, path);
        f.cancelWriting();
        throw e;
    }
    if (!f.commit())
        throw errorFor(f, path);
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
    if (info.isDir() || !f.open(QIODevice::ReadOnly)) {
        result.status = ReadStatus::Unreadable;
        return result;
    }
    const QByteArray bytes = f.readAll();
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
    if (n < 1 || n > lines.size())
        throw RunError(RunError::InputPastEnd);
    return lines.at(n - 1);
}

QByteArray encodeLines(const QStringList& lines)
{
    QByteArray out;
    for (const QString& l : lines) {
        out.append(cp936::encode(l));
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
    QFile f(path);
    if (!QFileInfo(path).absoluteDir().exists())
        throw RunError(RunError::PathNotFound, RunError::describe(RunError::PathNotFound) + ": " + path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        throw errorFor(f, path);
    if (f.write(bytes) != bytes.size())
        throw errorFor(f, path);
}

void writePair(const QString& firstPath, const QStringList& firstLines, const QString& secondPath,
               const QStringList& secondLines)
{
    // A pair left half-way by an earlier write is settled first, so that an old side file of
    // the first can never be matched with a new one of the second.
    finishPair(firstPath, secondPath);
    const QByteArray first = encodeLines(firstLines);
    const QByteArray second = encodeLines(secondLines);
    // A pair that already holds both contents is left as it is.
    if (g_failAfter < 0 && textfile::holdsExactly(firstPath, first) && textfile::holdsExactly(secondPath, second))
        return;
    writeWhole(sideFileOf(secondPath), second);
    pairStage(PairStage::SecondWritten);
    try {
        writeWhole(sideFileOf(firstPath), first);
    } catch (...) {
        QFile::remove(sideFileOf(secondPath));
        throw;
    }
    pairStage(PairStage::BothWritten);
    switch (settlePair(firstPath, secondPath)) {
    case Settled::Done:
        return;
    case Settled::NothingReplaced:
        // The second file cannot be replaced (a folder in its place): the old pair stands.
        QFile::remove(sideFileOf(firstPath));
        QFile::remove(sideFileOf(secondPath));
        break;
    case Settled::FirstPending:
        // Left for the next settling, which completes the pair.
        break;
    }
    throw RunError(RunError::PathFileAccess, RunError::describe(RunError::PathFileAccess) + ": " + firstPath);
}

void finishPair(const QString& firstPath, const QString& secondPath)
{
    settlePair(firstPath, secondPath);
}

int removeStaleTemporaries(const QString& folder)
{
    // A record's temporary, or that of a side file of an interrupted pair ("<name>.mxy.pair.XXXXXX");
    // the side files themselves are finishPair's.
    static const QRegularExpression temporary(QStringLiteral("^.+\\.mxy(\\.pair)?\\.[A-Za-z0-9]{6}$"));
    int removed = 0;
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (temporary.match(name).hasMatch() && dir.remove(name))
            ++removed;
    }
    return removed;
}

void setPairStageHook(std::function<void(PairStage)> hook)
{
    g_pairHook = std::move(hook);
}

void failNextWriteAfter(qint64 bytes)
{
    g_failAfter = bytes;
}

} // namespace textfile
