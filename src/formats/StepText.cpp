#include "StepText.h"

#include "LineCache.h"
#include "NumericValue.h"
#include "RunError.h"

namespace {

// Line n (from 1) of a file, or its last line when it has fewer; empty when no line was read.
std::optional<QString> lineOrLast(const QString& path, int n)
{
    return linecache::lineOrLast(path, n);
}

} // namespace

namespace stepfile {

std::optional<QString> lookupLine(const QString& stepFilePath, int n)
{
    if (n < 1)
        return std::nullopt;
    return lineOrLast(stepFilePath, n);
}

std::optional<QString> lookupOwnLine(const QString& stepFilePath, int n)
{
    if (n < 1)
        return std::nullopt;
    int count = 0;
    const std::optional<QString> line = linecache::lineOrLast(stepFilePath, n, &count);
    return n <= count ? line : std::nullopt;
}

} // namespace stepfile

namespace steptext {

QString lookup(const QString& stepTextFilePath, const QString& field)
{
    if (isNone(field))
        return {};
    int n = 0;
    try {
        n = numeric::toInt32(numeric::value(field));
    } catch (const RunError&) {
        n = 0; // matches no line: the last line is read
    }
    const std::optional<QString> line = lineOrLast(stepTextFilePath, n);
    return line ? line->mid(3) : QString();
}

Alternatives alternatives(const QString& text)
{
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return {text, text};
    return {text.left(bar), text.mid(bar + 1)};
}

} // namespace steptext
