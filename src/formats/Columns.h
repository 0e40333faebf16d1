#pragma once
// Fixed-width columns of a decoded line, counted in characters from 1 (a Chinese character
// is one column). A short line gives a short or empty field, never an error.

#include <QString>

namespace columns {

// Characters start..start+length-1 (from 1). length < 0 means "to the end of the line".
// Throws RunError(InvalidCall) for start < 1, as the classic string functions do.
QString mid(const QString& line, int start, int length = -1);

// The first n characters (n < 0 throws RunError(InvalidCall)).
QString left(const QString& line, int n);

// The last n characters (n < 0 throws RunError(InvalidCall)).
QString right(const QString& line, int n);

// Text without leading and trailing blanks (spaces only, as the system trims).
QString trim(const QString& text);

} // namespace columns
