/*
 * Converts the 1-based column helpers to QString's 0-based positions, throwing
 * RunError(InvalidCall) for the arguments the classic string functions reject.
 */
#include "Columns.h"

#include "RunError.h"

namespace columns {

QString mid(const QString& line, int start, int length)
{
    if (start < 1)
        throw RunError(RunError::InvalidCall);
    // A start one past the end or more gives empty text.
    if (start > line.size())
        return {};
    if (length < 0)
        return line.mid(start - 1);
    return line.mid(start - 1, length);
}

QString left(const QString& line, int n)
{
    if (n < 0)
        throw RunError(RunError::InvalidCall);
    return line.left(n);
}

QString right(const QString& line, int n)
{
    if (n < 0)
        throw RunError(RunError::InvalidCall);
    return line.right(n);
}

QString trim(const QString& text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    // Only U+0020 is stripped, so tabs and full-width spaces stay: "  ab " gives "ab".
    while (b < e && text.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && text.at(e - 1) == QLatin1Char(' '))
        --e;
    return text.mid(b, e - b);
}

} // namespace columns
