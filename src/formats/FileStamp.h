#pragma once
// What identifies one version of a file on disk: its size, modification time and change time
// (to the nanosecond). Caches of file content compare stamps to notice a changed file.

#include <QString>
#include <QtGlobal>
#include <optional>

struct FileStamp {
    qint64 bytes = -1;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of a regular file; empty for a missing file, a folder or anything else.
std::optional<FileStamp> fileStamp(const QString& path);
