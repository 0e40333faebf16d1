#pragma once
// Plain-text files of the system: CP936, one record per line, addressed by line number from 1.
// Reading accepts CRLF, lone CR and lone LF as line ends; a final line end adds no empty line.
// Writing uses CRLF. A file the system rewrites goes through a temporary file in the same
// folder and a rename, so an interrupted write leaves the old file intact.

#include <QByteArray>
#include <QString>
#include <QStringList>

enum class ReadStatus {
    Ok,
    Missing,    // no such file
    Unreadable, // exists but could not be read (a folder, no permission, I/O error)
};

struct TextFile {
    ReadStatus status = ReadStatus::Missing;
    QStringList lines;

    bool ok() const { return status == ReadStatus::Ok; }
    // Line n counted from 1; empty text when the file has fewer lines.
    QString line(int n) const { return n >= 1 && n <= lines.size() ? lines.at(n - 1) : QString(); }
    int count() const { return int(lines.size()); }
};

namespace textfile {

// Splits decoded or raw content into lines by the rules above.
QStringList splitLines(const QString& content);

// Reads and decodes a whole file; never throws.
TextFile read(const QString& path);

// Reads a whole file, or throws RunError: 53 when it is missing, 75 when it is unreadable.
QStringList readOrThrow(const QString& path);

// Line n (from 1) of a file, or throws: 53/75 as above, 62 (input past end) when the
// file has fewer than n lines.
QString readLine(const QString& path, int n);

// Encodes lines as CP936 with CRLF after each line (an empty list gives an empty file).
// Throws RunError(InvalidCall) when a character cannot be encoded.
QByteArray encodeLines(const QStringList& lines);

// Replaces a file's content with the given lines: temporary file in the same folder, flushed,
// then renamed over the old file. A file that already holds exactly that content is left
// as it is. Throws RunError (76 path not found, 70 permission denied,
// 61 disk full, 75 other failures); on any failure the old file is unchanged.
void write(const QString& path, const QStringList& lines);

// Same for raw bytes (downloads, pictures written by tools).
void writeBytes(const QString& path, const QByteArray& bytes);

// Appends lines (CRLF) to a file, creating it when missing (the session log). Throws as write.
void append(const QString& path, const QStringList& lines);

// Test seam: when set, the next rewrite fails after writing this many bytes of the temporary
// file, as a full disk would. Reset to -1 after it fires.
void failNextWriteAfter(qint64 bytes);

} // namespace textfile
