#pragma once
// Lookups in the bank's step file and step-text file. Each lookup sees the file as it is on
// disk now: its lines are kept only while the file stays the same (see LineCache.h).

#include <QString>
#include <optional>

namespace stepfile {

// Line n (from 1) of the step file; the file's last line when it has fewer than n lines.
// Empty (the caller keeps its current line) when n < 1 -- a step number below 1 never reads
// another question's line -- or when the file is missing, unreadable or empty.
std::optional<QString> lookupLine(const QString& stepFilePath, int n);

// Line n (from 1) of the step file, or empty when the file has fewer than n lines (or is
// missing, unreadable or empty, or n < 1): a step past the end is never read from another
// question's lines.
std::optional<QString> lookupOwnLine(const QString& stepFilePath, int n);

} // namespace stepfile

namespace steptext {

// A three-column field "000" stands for the empty text.
inline bool isNone(const QString& field) { return field == QLatin1String("000"); }

// The text of StepText line f: the line without its first three characters. "000" gives the
// empty text without opening the file; a number matching no line (0, negative or past the
// end) gives the file's last line; a missing, unreadable or empty file gives the empty text.
QString lookup(const QString& stepTextFilePath, const QString& field);

// The two accepted alternatives of an expected text: the text before its first "|" and
// everything after it; a text without "|" gives itself twice.
struct Alternatives {
    QString first;
    QString second;
};
Alternatives alternatives(const QString& text);

// The text before the first "|" (the whole text without one): the one shown in prompts.
inline QString firstAlternative(const QString& text) { return alternatives(text).first; }

} // namespace steptext
