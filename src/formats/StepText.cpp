#include "StepText.h"

#include "Cp936.h"
#include "NumericValue.h"
#include "RunError.h"

#include <QFile>
#include <cstring>

namespace {

// Line n (from 1) of a file, or its last line when it has fewer; empty when no line was read.
// Lines end in CRLF, a lone CR or a lone LF; a final line end adds no empty line. CP936 never
// uses CR or LF as a trail byte, so the raw bytes can be split before decoding.
std::optional<QString> lineOrLast(const QString& path, int n)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = f.readAll();
    f.close();
    const char* p = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype start = 0;
    qsizetype lastStart = -1;
    qsizetype lastEnd = -1;
    int count = 0;
    while (start < size) {
        qsizetype end = start;
        while (end < size && p[end] != '\r' && p[end] != '\n')
            ++end;
        lastStart = start;
        lastEnd = end;
        ++count;
        if (count == n)
            break;
        qsizetype next = end;
        if (next < size) {
            if (p[next] == '\r' && next + 1 < size && p[next + 1] == '\n')
                next += 2;
            else
                next += 1;
        }
        start = next;
    }
    if (count == 0)
        return std::nullopt;
    return cp936::decode(QByteArray(p + lastStart, lastEnd - lastStart));
}

} // namespace

namespace stepfile {

std::optional<QString> lookupLine(const QString& stepFilePath, int n)
{
    if (n < 1)
        return std::nullopt;
    return lineOrLast(stepFilePath, n);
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
