#pragma once
// Whether a file already holds exactly the given bytes: a rewrite that would change nothing
// is skipped, which spares the flush to disk and keeps the file's modification time.

#include <QByteArray>
#include <QString>

namespace textfile {

// True when path is a regular file whose content equals bytes.
bool holdsExactly(const QString& path, const QByteArray& bytes);

} // namespace textfile
