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
// as it is. Throws RunError (76 path not found, 58 a folder has the file's name, 52 a name the
// file system does not take, 70 permission denied, 61 disk full, 75 other failures; its path
// names the file); on any failure the old file is unchanged.
void write(const QString& path, const QStringList& lines);

// Same for raw bytes (downloads, pictures written by tools).
void writeBytes(const QString& path, const QByteArray& bytes);

// Appends lines (CRLF) to a file, creating it when missing (the session log). Throws as write;
// a symbolic link in the file's place is not followed (RunError 75).
void append(const QString& path, const QStringList& lines);

// Removes the temporary files that replacements killed half-way left in a folder (those of
// AtomicFile, which every write of the system goes through, and "<name>.mxy.XXXXXX" /
// "<name>.mxy.pair.XXXXXX" of earlier versions); returns how many. Run at start, when no
// write is under way.
int removeStaleTemporaries(const QString& folder);
// The same for one file kept outside the program's folders (the settings file): the
// temporaries that its interrupted replacements left beside it, AtomicFile's and the platform
// save's ("<name>.XXXXXX"); returns how many. The file itself is never touched.
int removeStaleTemporariesOf(const QString& filePath);

// Test seam: when set, a rewrite fails after writing this many bytes of its temporary file,
// as a full disk would: the next one, or the one after writesFirst others. Reset to -1 after
// it fires.
void failNextWriteAfter(qint64 bytes, int writesFirst = 0);

} // namespace textfile
