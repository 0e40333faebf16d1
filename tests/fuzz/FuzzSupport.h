#pragma once
// Helpers shared by the fuzz targets. Every target defines LLVMFuzzerTestOneInput; the same
// file is linked into a libFuzzer program (scripts/fuzz) and into a replay test that runs the
// seed corpus and every saved crasher through it in the ordinary test builds.
//
// A target fails by aborting (a broken property) or by a sanitizer report; it never throws.
#include "formats/RunError.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline QByteArray bytesOf(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Stops the run with a message when a property does not hold.
inline void require(bool holds, const char* property)
{
    if (!holds) {
        std::fprintf(stderr, "fuzz property broken: %s\n", property);
        std::abort();
    }
}

// What a reader may do with any input: return a value, or refuse the input with one of the
// errors it is allowed (RunError numbers; none when it always reads). Runs the reader and
// returns whether it read; any other error breaks the property.
template <class Read>
bool readsOrRefuses(Read&& read, std::initializer_list<int> refusals, const char* property)
{
    try {
        read();
        return true;
    } catch (const RunError& e) {
        require(std::find(refusals.begin(), refusals.end(), e.number) != refusals.end(), property);
    }
    return false;
}

// A record file left as the input put it, byte for byte.
inline void keptAsItWas(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    require(f.open(QIODevice::ReadOnly) && f.readAll() == bytes, "a damaged record stays as it was");
}

// A record refused as damaged: its writer refuses it too (as damaged, nothing else) and leaves
// the file as it was.
template <class Write>
void keptByWriter(const QString& file, const QByteArray& bytes, Write&& write)
{
    require(!readsOrRefuses(write, {RunError::BadFileFormat}, "a damaged record's writer refuses only as damaged"),
            "a damaged record is never written over");
    keptAsItWas(file, bytes);
}

// One scratch folder per process for targets that read through files (in memory when the
// machine has /dev/shm, so the many writes stay cheap).
inline const QString& scratchFolder()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/trainer-fuzz-XXXXXX")
                                                                         : QDir::tempPath() + QStringLiteral("/trainer-fuzz-XXXXXX"));
    static const QString path = dir.path();
    return path;
}

// Puts bytes into a file of the scratch folder (sub-folders created) and returns its path.
inline QString putFile(const QString& relativeName, const QByteArray& bytes)
{
    const QString path = scratchFolder() + QLatin1Char('/') + relativeName;
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    QFile f(path);
    require(f.open(QIODevice::WriteOnly | QIODevice::Truncate), "scratch file opens");
    require(f.write(bytes) == bytes.size(), "scratch file written");
    return path;
}

// Splits input into at most maxParts byte pieces at NUL bytes (the first pieces stand for
// separate files or fields of a target).
inline QList<QByteArray> pieces(const QByteArray& bytes, int maxParts)
{
    QList<QByteArray> out;
    qsizetype start = 0;
    while (int(out.size()) < maxParts - 1) {
        const qsizetype nul = bytes.indexOf('\0', start);
        if (nul < 0)
            break;
        out.append(bytes.mid(start, nul - start));
        start = nul + 1;
    }
    out.append(bytes.mid(start));
    return out;
}

} // namespace fuzz
