#pragma once
// The wrapping rule of formats/TextLines.h done the plain way, as a yardstick for the
// program's: every candidate line is measured again as a whole from its start (a piece added,
// a run cut, a narrower wrap tried), nothing is added up. The program's lines must equal these.
#include "formats/TextLines.h"

#include <QStringList>
#include <algorithm>
#include <vector>

namespace shapedlines {

inline QString trimmedEnd(QString s)
{
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

// The characters of a run wider than a line that stay on the line: as many as fit, fewer
// where a punctuation rule forbids the cut, at least one.
inline qsizetype cutAt(const QString& run, double width, const textlines::Advance& advance)
{
    qsizetype fit = 1;
    while (fit + 1 < run.size() && advance(run.left(fit + 1)) <= width)
        ++fit;
    auto allowed = [&](qsizetype n, bool punctuation) {
        return !run.at(n - 1).isHighSurrogate()
            && (!punctuation || (!textlines::noLineStart(run.at(n)) && !textlines::noLineEnd(run.at(n - 1))));
    };
    for (bool punctuation : {true, false})
        for (qsizetype n = fit; n >= 1; --n)
            if (allowed(n, punctuation))
                return n;
    return std::min<qsizetype>(2, run.size());
}

inline QStringList filled(const QString& paragraph, double width, const textlines::Advance& advance)
{
    std::vector<bool> quoted(size_t(paragraph.size()) + 1, false);
    for (const auto& [open, close] : {std::pair{u'“', u'”'}, std::pair{u'‘', u'’'}})
        for (qsizetype o = paragraph.indexOf(QChar(open)); o >= 0; o = paragraph.indexOf(QChar(open), o + 1)) {
            const qsizetype c = paragraph.indexOf(QChar(close), o + 1);
            if (c < 0)
                break;
            if (advance(paragraph.mid(o, c - o + 1)) <= width)
                std::fill(quoted.begin() + o + 1, quoted.begin() + c + 1, true);
            o = c;
        }
    QStringList pieces;
    qsizetype from = 0;
    for (qsizetype i = 1; i < paragraph.size(); ++i)
        if (!quoted[size_t(i)] && textlines::mayBreakBefore(paragraph, i)) {
            pieces << paragraph.mid(from, i - from);
            from = i;
        }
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
        for (line = piece; line.size() > 1 && advance(trimmedEnd(line)) > width;) {
            const qsizetype n = cutAt(line, width, advance);
            lines << trimmedEnd(line.left(n));
            line = line.mid(n);
        }
    }
    if (!trimmedEnd(line).isEmpty())
        lines << trimmedEnd(line);
    return lines;
}

inline QStringList lines(const QString& text, double width, const textlines::Advance& advance)
{
    if (text.isEmpty())
        return {};
    QString paragraphs = text;
    paragraphs.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList out;
    for (const QString& paragraph : paragraphs.split(QLatin1Char('\n'))) {
        QStringList best = paragraph.isEmpty() ? QStringList{QString()} : filled(paragraph, width, advance);
        if (best.size() > 1 && textlines::isStrayLastLine(best.last())) {
            // The narrower wraps of as many lines whose last is no stray, up to the first whose
            // line before the last ends at a pause: that one is taken, else the first.
            const auto atPause = [](const QStringList& l) {
                const QString& beforeLast = l.at(l.size() - 2);
                return !beforeLast.isEmpty() && QStringLiteral("，、；：。！？,;:.!?").contains(beforeLast.back());
            };
            std::vector<QStringList> kept;
            for (QStringList tried = best; kept.empty() || !atPause(kept.back());) {
                double widest = 0;
                for (const QString& l : tried)
                    widest = std::max(widest, advance(l));
                if (widest - 1e-3 <= width / 2)
                    break;
                tried = filled(paragraph, widest - 1e-3, advance);
                if (tried.size() != best.size())
                    break;
                if (!textlines::isStrayLastLine(tried.last()))
                    kept.push_back(tried);
            }
            if (!kept.empty() && atPause(kept.back())) {
                best = kept.back();
            } else {
                // Else the last line from the last pause of the line before it, where the rest
                // fits and is no stray; else the first narrower wrap.
                qsizetype at = 0; // where the line before the last begins in the paragraph
                for (qsizetype k = 0; k + 2 < best.size(); ++k) {
                    while (paragraph.at(at).isSpace())
                        ++at;
                    at += best.at(k).size();
                }
                while (paragraph.at(at).isSpace())
                    ++at;
                bool moved = false;
                for (qsizetype i = at + best.at(best.size() - 2).size() - 1; i > at && !moved; --i) {
                    const QString head = paragraph.mid(at, i - at);
                    if (!QStringLiteral("，、；：。！？,;:.!?").contains(head.back()) || !textlines::mayBreakBefore(paragraph, i)
                        || head.count(u'“') != head.count(u'”') || head.count(u'‘') != head.count(u'’'))
                        continue;
                    const QString rest = trimmedEnd(paragraph.mid(i)).trimmed();
                    if (advance(rest) > width)
                        break;
                    if (textlines::isStrayLastLine(rest))
                        continue;
                    best = best.mid(0, best.size() - 2) + QStringList{trimmedEnd(head), rest};
                    moved = true;
                }
                if (!moved && !kept.empty())
                    best = kept.front();
            }
        }
        out << best;
    }
    return out;
}

} // namespace shapedlines
