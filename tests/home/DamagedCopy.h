#pragma once
// Byte-level damage done to a copy of the sample program by the robustness tests: files
// removed, cut mid-line, replaced by folders or garbage, their numbers made non-numeric or huge.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <gtest/gtest.h>

#include <functional>

namespace damage {

inline QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void put(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
    f.write(bytes);
}

inline void removeFile(const QString& path)
{
    QFile::remove(path);
}

// Replaces a file by a folder of the same name.
inline void folderInstead(const QString& path)
{
    QFile::remove(path);
    QDir().mkpath(path);
}

// Keeps the part before the middle of line n (from 1): the file ends mid-line there.
inline QByteArray cutMidLine(const QByteArray& bytes, int n)
{
    const QList<QByteArray> lines = bytes.split('\n');
    QByteArray out;
    for (int k = 0; k < n - 1 && k < lines.size(); ++k)
        out += lines.at(k) + '\n';
    if (n - 1 < lines.size())
        out += lines.at(n - 1).left(lines.at(n - 1).size() / 2);
    return out;
}

// Applies f to every line (CR LF kept).
inline QByteArray eachLine(const QByteArray& bytes, const std::function<QByteArray(const QByteArray&)>& f)
{
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray& l : lines) {
        const bool cr = l.endsWith('\r');
        if (cr)
            l.chop(1);
        if (!l.isEmpty())
            l = f(l);
        if (cr)
            l += '\r';
    }
    return lines.join('\n');
}

// Every digit of a line replaced (letters and punctuation where the numbers are).
inline QByteArray nonNumeric(const QByteArray& line)
{
    QByteArray out = line;
    for (char& c : out) {
        if (c >= '0' && c <= '9')
            c = "xZ-.&E$% "[c - '0'];
    }
    return out;
}

// Every digit of a line replaced by 9 (numbers far beyond every range).
inline QByteArray hugeNumbers(const QByteArray& line)
{
    QByteArray out = line;
    for (char& c : out) {
        if (c >= '0' && c <= '9')
            c = '9';
    }
    return out;
}

constexpr char kGarbageBytes[] = "\x81\xFF\x00\x7F garbage \xFE\r\nzz\x80\r\n\xA1";
inline const QByteArray kGarbage(kGarbageBytes, sizeof kGarbageBytes - 1);

} // namespace damage
