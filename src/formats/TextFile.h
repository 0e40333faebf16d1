#pragma once
// Plain-text files of the system: CP936, one record per line, addressed by line number from 1.
// Reading accepts CRLF, lone CR and lone LF as line ends; a final line end adds no empty line.
// Writing uses CRLF. A file the system rewrites goes through a temporary file in the same
// folder and a rename, so an interrupted write leaves the old file intact.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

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

// Replaces two files that belong together (a list and data matched to it by position) so
// that they are always from the same write, even when the program is killed half-way. Both
// new contents are first written whole beside their files ("<file>.pair"), the second's
// before the first's; then the second's is renamed over its file, then the first's. A kill
// before the first side file is complete leaves the old pair; after it, finishPair carries
// the renames through. Readers of the pair call finishPair first. Throws as write (75 when
// a file cannot be replaced); on a failure the old pair stands, or, when only the first
// file's rename failed, the next finishPair completes the new one.
void writePair(const QString& firstPath, const QStringList& firstLines, const QString& secondPath,
               const QStringList& secondLines);

// Settles a pair left by an interrupted writePair: completes its renames when both side
// files were written, removes a lone side file of the second otherwise. Never throws.
void finishPair(const QString& firstPath, const QString& secondPath);

// Removes the temporary files that replacements killed half-way left in a folder (those of
// AtomicFile, which every write of the system goes through, and "<name>.mxy.XXXXXX" /
// "<name>.mxy.pair.XXXXXX" of earlier versions); returns how many. Run at start, when no
// write is under way.
int removeStaleTemporaries(const QString& folder);

// Test seam: called at each stage of writePair / finishPair (a kill test stops the process
// there).
enum class PairStage {
    SecondWritten,  // the second file's side file is complete
    BothWritten,    // both side files are complete
    SecondReplaced, // the second file is replaced, the first not yet
};
void setPairStageHook(std::function<void(PairStage)> hook);

// Test seam: when set, the next rewrite fails after writing this many bytes of the temporary
// file, as a full disk would. Reset to -1 after it fires.
void failNextWriteAfter(qint64 bytes);

} // namespace textfile
