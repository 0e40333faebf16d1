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

qsizetype trimmedSize(QStringView s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return n;
}

// How many leading characters of run (wider than a line) go on a line of their own: as many as
// fit, one back for each place where the rules forbid the cut, at least one character.
qsizetype cutOf(QStringView run, double width, const Advance& advance)
{
    qsizetype fit = 1;
    while (fit + 1 < run.size() && advance(run.left(fit + 1)) <= width)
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

// One line of a paragraph: where it starts, how many characters it holds (blanks at its end
// dropped) and how wide they are.
struct Line {
    qsizetype from = 0;
    qsizetype size = 0;
    double width = 0;
};

// A paragraph measured once. The text between two places where a line may end (a piece) is
// measured on its own, with and without its blanks at the end, and so is each quoted name; a
// line's width is the sum of its pieces' widths, so that wrapping at one width and then at
// others shapes no text again. Only a run wider than a line is measured in parts where it is
// cut.
class Paragraph {
public:
    Paragraph(const QString& text, const Advance& advance) : text_(text), advance_(advance)
    {
        qsizetype from = 0;
        for (qsizetype i = 1; i <= text.size(); ++i)
            if (i == text.size() || mayBreakBefore(text, i)) {
                const QStringView piece = QStringView(text).mid(from, i - from);
                const double full = advance(piece);
                const qsizetype kept = trimmedSize(piece);
                pieces_.push_back({from, full, kept == piece.size() ? full : advance(piece.left(kept))});
                from = i;
            }
        for (const auto& [open, close] : {std::pair{u'“', u'”'}, std::pair{u'‘', u'’'}}) {
            for (qsizetype o = text.indexOf(QChar(open)); o >= 0; o = text.indexOf(QChar(open), o + 1)) {
                const qsizetype c = text.indexOf(QChar(close), o + 1);
                if (c < 0)
                    break;
                quotes_.push_back({o, c, advance(QStringView(text).mid(o, c - o + 1))});
                o = c;
            }
        }
    }

    // The lines filled as far as each holds at width.
    std::vector<Line> wrapped(double width) const
    {
        // A line never ends inside a quoted name no wider than a line: the pieces the name's
        // places divide are taken as one.
        std::vector<bool> inside(size_t(text_.size()) + 1, false);
        for (const Quote& q : quotes_)
            if (q.width <= width)
                std::fill(inside.begin() + q.open + 1, inside.begin() + q.close + 1, true);

        std::vector<Line> lines;
        Line line;           // the line being filled, its width without its last blanks
        qsizetype end = 0;   // where the line being filled ends with its blanks
        double lineFull = 0; // and its width with them
        for (size_t k = 0; k < pieces_.size();) {
            // The next piece, joined with those that begin inside a quoted name.
            const qsizetype from = pieces_[k].from;
            double full = pieces_[k].full;
            double kept = pieces_[k].kept;
            for (++k; k < pieces_.size() && inside[size_t(pieces_[k].from)]; ++k) {
                kept = full + pieces_[k].kept;
                full += pieces_[k].full;
            }
            const qsizetype to = k < pieces_.size() ? pieces_[k].from : text_.size();
            if (lineFull + kept <= width) {
                line.size = trimmedSize(QStringView(text_).mid(line.from, to - line.from));
                line.width = lineFull + kept;
                lineFull += full;
                end = to;
                continue;
            }
            if (end > line.from)
                lines.push_back(line);
            line = {from, trimmedSize(QStringView(text_).mid(from, to - from)), kept};
            end = to;
            lineFull = full;
            // A piece wider than a line of its own: cut where it must be.
            bool cut = false;
            while (to - line.from > 1 && line.width > width) {
                const QStringView rest = QStringView(text_).mid(line.from, to - line.from);
                const qsizetype n = cutOf(rest, width, advance_);
                const qsizetype shown = trimmedSize(rest.left(n));
                lines.push_back({line.from, shown, advance_(rest.left(shown))});
                line.from += n;
                line.size = trimmedSize(rest.mid(n));
                line.width = advance_(rest.mid(n, line.size));
                cut = true;
            }
            if (cut)
                lineFull = advance_(QStringView(text_).mid(line.from, to - line.from));
        }
        if (line.size > 0)
            lines.push_back(line);
        return lines;
    }

    QString lineText(const Line& l) const { return text_.mid(l.from, l.size); }

private:
    struct Piece {
        qsizetype from;
        double full; // with its blanks at the end
        double kept; // without them
    };
    struct Quote {
        qsizetype open, close;
        double width;
    };
    const QString& text_;
    const Advance& advance_;
    std::vector<Piece> pieces_;
    std::vector<Quote> quotes_;
};

// Whether a line ends after a mark where a reader pauses (a comma, a stop).
bool breaksAtPause(const QString& line)
{
    return !line.isEmpty() && QStringLiteral("，、；：。！？,;:.!?").contains(line.back());
}

// The lines with the line before the last ended at its last pause (outside a quoted name) from
// which the rest of the paragraph fits one line and is no stray; none where there is no such
// pause.
std::optional<std::vector<Line>> lastLineFromPause(const QString& text, std::vector<Line> lines, double width,
                                                   const Advance& advance)
{
    Line& before = lines[lines.size() - 2];
    for (qsizetype i = before.from + before.size - 1; i > before.from; --i) {
        if (!breaksAtPause(text.mid(before.from, i - before.from)) || !mayBreakBefore(text, i))
            continue;
        const QStringView head = QStringView(text).mid(before.from, i - before.from);
        if (head.count(u'“') != head.count(u'”') || head.count(u'‘') != head.count(u'’'))
            continue;
        qsizetype restFrom = i;
        while (restFrom < text.size() && text.at(restFrom).isSpace())
            ++restFrom;
        const QStringView rest = QStringView(text).mid(restFrom);
        const qsizetype restSize = trimmedSize(rest);
        const double restWidth = advance(rest.left(restSize));
        if (restWidth > width)
            return std::nullopt; // an earlier pause leaves a longer rest
        if (isStrayLastLine(rest.left(restSize).toString()))
            continue;
        before.size = trimmedSize(head);
        before.width = advance(head.left(before.size));
        lines.back() = {restFrom, restSize, restWidth};
        return lines;
    }
    return std::nullopt;
}

} // namespace

bool mayBreakBefore(const QString& text, qsizetype i)
{
    const QChar a = text.at(i - 1);
    const QChar b = text.at(i);
    if (a.isHighSurrogate() || noLineStart(b) || noLineEnd(a) || b.isSpace())
        return false;
    return a.isSpace() || isWide(a) || isWide(b);
}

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
        const Paragraph measured(paragraph, advance);
        std::vector<Line> best = measured.wrapped(width);
        if (best.size() > 1 && isStrayLastLine(measured.lineText(best.back()))) {
            // The lines before give the last some of theirs: the paragraph is wrapped narrower,
            // one different wrap after another, as long as it keeps its number of lines. Of
            // those, the first whose line before the last ends at a pause is taken, else the
            // widest.
            std::optional<std::vector<Line>> chosen;
            bool chosenAtPause = false;
            std::vector<Line> tried = best;
            for (;;) {
                double widest = 0;
                for (const Line& l : tried)
                    widest = std::max(widest, l.width);
                const double narrower = widest - 1e-3;
                if (narrower <= width / 2)
                    break;
                tried = measured.wrapped(narrower);
                if (tried.size() != best.size())
                    break;
                if (isStrayLastLine(measured.lineText(tried.back())))
                    continue;
                const bool atPause = breaksAtPause(measured.lineText(tried[tried.size() - 2]));
                if (!chosen || atPause)
                    chosen = tried;
                chosenAtPause = atPause;
                if (atPause)
                    break;
            }
            // No narrower wrap ends the line before at a pause: the last line begins at that
            // line's last pause where the rest fits, rather than taking a word's end from it.
            if (!chosenAtPause)
                if (auto fromPause = lastLineFromPause(paragraph, best, width, advance))
                    chosen = fromPause;
            if (chosen)
                best = *chosen;
        }
        for (const Line& l : best)
            lines << measured.lineText(l);
    }
    return lines;
}

} // namespace textlines
