#include "TextFile.h"

#include "Cp936.h"
#include "RunError.h"
#include "SameContent.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

qint64 g_failAfter = -1;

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
    if (!f.open(QIODevice::WriteOnly))
        throw errorFor(f, path);
    QByteArray data = bytes;
    bool injected = false;
    if (g_failAfter >= 0) {
        data.truncate(std::min<qint64>(g_failAfter, data.size()));
        g_failAfter = -1;
        injected = true;
    }
    if (f.write(data) != data.size() || injected) {
        f.cancelWriting();
        throw RunError(RunError::DiskFull, RunError::describe(RunError::DiskFull) + ": " + path);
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

void failNextWriteAfter(qint64 bytes)
{
    g_failAfter = bytes;
}

} // namespace textfile
