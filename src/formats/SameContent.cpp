/*
 * Compares a file on disk with bytes about to be written, so a rewrite that changes nothing can be
 * skipped.
 */
#include "SameContent.h"

#include <QFile>
#include <QFileInfo>

namespace textfile {

bool holdsExactly(const QString& path, const QByteArray& bytes)
{
    const QFileInfo info(path);
    // A size mismatch settles it without reading.
    if (!info.isFile() || info.isSymLink() || info.size() != bytes.size())
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray now = f.readAll();
    return f.error() == QFileDevice::NoError && now == bytes;
}

} // namespace textfile
