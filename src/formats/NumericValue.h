#pragma once
// The numeric value of a text, as every reader of step lines, question lines, codes and
// record files takes it: the number the text begins with, blanks, tabs and line feeds
// inside it ignored; optional sign, digits, decimal part, exponent with "E" or "D";
// "&H" (hexadecimal) and "&O" (octal) prefixes; 0 when the text begins with no number.

#include <QString>
#include <cstdint>

namespace numeric {

double value(const QString& text);

// Rounds to the nearest whole number, halves to the even one; throws RunError(Overflow)
// outside -32768..32767.
int16_t toInt16(double v);

// The same for 32-bit whole numbers.
int32_t toInt32(double v);

// Shorthands: the whole-number value of a text.
inline int16_t int16Of(const QString& text) { return toInt16(value(text)); }
inline int32_t int32Of(const QString& text) { return toInt32(value(text)); }

} // namespace numeric
