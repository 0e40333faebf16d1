#include "CaptionLines.h"

#include <algorithm>

namespace captionlines {

namespace {

// Characters a Chinese font draws a full em wide: a line may break before or after them.
bool isWide(QChar c)
{
    const char16_t u = c.unicode();
    if (c.isSurrogate())
        return true; // the supplementary planes' characters are ideographs here
    return (u >= 0x1100 && u <= 0x115F) || u == 0x00B7 || u == 0x2014 || u == 0x2026
           || (u >= 0x2018 && u <= 0x201F) || (u >= 0x2E80 && u <= 0x303E) || (u >= 0x3041 && u <= 0x33FF)
           || (u >= 0x3400 && u <= 0x4DBF) || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xA000 && u <= 0xA4CF)
           || (u >= 0xAC00 && u <= 0xD7A3) || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFE30 && u <= 0xFE4F)
           || (u >= 0xFF00 && u <= 0xFF60) || (u >= 0xFFE0 && u <= 0xFFE6);
}

// Whether a line may end between text[i - 1] and text[i].
bool mayBreakBefore(const QString& text, qsizetype i)
{
    const QChar a = text.at(i - 1);
    const QChar b = text.at(i);
    if (a.isHighSurrogate() || noLineStart(b) || noLineEnd(a) || b.isSpace())
        return false;
    return a.isSpace() || isWide(a) || isWide(b);
}

QString trimmedEnd(QString s)
{
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

// How many leading characters of run (wider than a line) go on a line of their own: as many as
// fit, one back for each place where the rules forbid the cut, at least one character.
qsizetype cutOf(const QString& run, double width, const Advance& advance)
{
    qsizetype fit = 1;
    while (fit + 1 < run.size() && advance(QStringView(run).left(fit + 1)) <= width)
        ++fit;
    // Inside the run the punctuation rules still hold where they can.
    for (qsizetype n = fit; n >= 1; --n)
        if (!run.at(n - 1).isHighSurrogate() && !noLineStart(run.at(n)) && !noLineEnd(run.at(n - 1)))
            return n;
    for (qsizetype n = fit; n >= 1; --n)
        if (!run.at(n - 1).isHighSurrogate())
            return n;
    return std::min<qsizetype>(2, run.size());
}

} // namespace

bool noLineStart(QChar c)
{
    static const QString chars = QStringLiteral("，。、；：？！”’）》」』】〉〕］｝…—·．％,.;:?!)]}%");
    return chars.contains(c);
}

bool noLineEnd(QChar c)
{
    static const QString chars = QStringLiteral("“‘（《「『【〈〔［｛([{");
    return chars.contains(c);
}

QStringList breakLines(const QString& text, double width, const Advance& advance)
{
    // The pieces between the places where a line may end.
    QStringList pieces;
    qsizetype from = 0;
    for (qsizetype i = 1; i < text.size(); ++i)
        if (mayBreakBefore(text, i)) {
            pieces << text.mid(from, i - from);
            from = i;
        }
    if (from < text.size())
        pieces << text.mid(from);

    QStringList lines;
    QString line;
    for (const QString& piece : pieces) {
        if (advance(trimmedEnd(line + piece)) <= width) {
            line += piece;
            continue;
        }
        if (!line.isEmpty())
            lines << trimmedEnd(line);
        line = piece;
        // A piece wider than a line of its own: cut where it must be.
        while (line.size() > 1 && advance(trimmedEnd(line)) > width) {
            const qsizetype n = cutOf(line, width, advance);
            lines << trimmedEnd(line.left(n));
            line = line.mid(n);
        }
    }
    if (!trimmedEnd(line).isEmpty())
        lines << trimmedEnd(line);
    return lines;
}

} // namespace captionlines
