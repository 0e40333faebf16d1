#include "TextLines.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace textlines {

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

// For each place i of text, whether it lies inside a quoted name: after an opening quotation
// mark and up to its closing mark. A line never ends at such a place, unless the name with its
// marks is wider than a line: it then breaks where any text would.
std::vector<bool> insideQuotes(const QString& text, double width, const Advance& advance)
{
    std::vector<bool> inside(size_t(text.size()) + 1, false);
    for (const auto& [open, close] : {std::pair{u'“', u'”'}, std::pair{u'‘', u'’'}}) {
        for (qsizetype o = text.indexOf(QChar(open)); o >= 0; o = text.indexOf(QChar(open), o + 1)) {
            const qsizetype c = text.indexOf(QChar(close), o + 1);
            if (c < 0)
                break;
            if (advance(QStringView(text).mid(o, c - o + 1)) > width) {
                o = c;
                continue;
            }
            for (qsizetype i = o + 1; i <= c; ++i)
                inside[size_t(i)] = true;
            o = c;
        }
    }
    return inside;
}

// Whether a line may end between text[i - 1] and text[i] (quoted names apart).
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

// A paragraph's lines filled as far as each holds.
QStringList wrapped(const QString& paragraph, double width, const Advance& advance)
{
    // The pieces between the places where a line may end.
    const std::vector<bool> quoted = insideQuotes(paragraph, width, advance);
    QStringList pieces;
    qsizetype from = 0;
    for (qsizetype i = 1; i < paragraph.size(); ++i)
        if (!quoted[size_t(i)] && mayBreakBefore(paragraph, i)) {
            pieces << paragraph.mid(from, i - from);
            from = i;
        }
    if (from < paragraph.size())
        pieces << paragraph.mid(from);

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

// Whether a line ends after a mark where a reader pauses (a comma, a stop).
bool breaksAtPause(const QString& line)
{
    return !line.isEmpty() && QStringLiteral("，、；：。！？,;:.!?").contains(line.back());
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

bool isStrayLastLine(const QString& line)
{
    qsizetype count = 0;
    for (QChar c : line)
        if (!c.isSpace() && !noLineStart(c) && !noLineEnd(c))
            ++count;
    return count < 3;
}

QStringList breakLines(const QString& text, double width, const Advance& advance)
{
    if (text.isEmpty())
        return {};
    QString paragraphs = text;
    paragraphs.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    paragraphs.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines;
    for (const QString& paragraph : paragraphs.split(QLatin1Char('\n'))) {
        if (paragraph.isEmpty()) {
            lines << QString();
            continue;
        }
        QStringList best = wrapped(paragraph, width, advance);
        if (best.size() > 1 && isStrayLastLine(best.last())) {
            // The lines before give the last some of theirs: the paragraph is wrapped narrower,
            // one different wrap after another, as long as it keeps its number of lines. Of
            // those, the first whose line before the last ends at a pause is taken, else the
            // widest.
            std::optional<QStringList> chosen;
            QStringList tried = best;
            for (;;) {
                double widest = 0;
                for (const QString& l : tried)
                    widest = std::max(widest, advance(l));
                const double narrower = widest - 1e-3;
                if (narrower <= width / 2)
                    break;
                tried = wrapped(paragraph, narrower, advance);
                if (tried.size() != best.size())
                    break;
                if (isStrayLastLine(tried.last()))
                    continue;
                const bool atPause = breaksAtPause(tried.at(tried.size() - 2));
                if (!chosen || atPause)
                    chosen = tried;
                if (atPause)
                    break;
            }
            if (chosen)
                best = *chosen;
        }
        lines << best;
    }
    return lines;
}

} // namespace textlines
