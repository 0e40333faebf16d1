#pragma once
// The lines of the bank's step and step-text files, kept while the file stays the same on disk
// (same size, modification and change time): a layout looks up several lines per step, and
// reading and splitting the whole file at each look-up is most of its cost. A file changed on
// disk is read again at the next look-up. A few recently used files are kept.

#include <QString>
#include <optional>

namespace linecache {

// Line n (from 1) of the file as it is on disk now, or its last line when it has fewer than n
// lines (n < 1 also gives the last line); empty when the file is missing, unreadable or has no
// line. Lines end in CRLF, a lone CR or a lone LF; a final line end adds no empty line.
// lineCount (when given) receives the number of lines the file holds (0 when none was read).
std::optional<QString> lineOrLast(const QString& path, int n, int* lineCount = nullptr);

// Forgets every kept file.
void clear();

} // namespace linecache
