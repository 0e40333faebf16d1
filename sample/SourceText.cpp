/*
 * Turns source files into logical lines and gives them a common way to report errors. readSource()
 * joins continuation lines into one statement, and tokenize() splits each statement; callers read
 * tokens, or rest for free text, and pass tokens to Attributes::of() for the key=value parts.
 * fail() and warn() prefix messages with file:line, naming the statement's first physical line.
 */
#include "SourceText.h"

#include <cstdio>

#include <QFile>
#include <QFileInfo>

void SourceLine::fail(const QString& message) const
{
    throw std::runtime_error((where() + QStringLiteral(": ") + message).toStdString());
}

void SourceLine::warn(const QString& message) const
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(where()), qPrintable(message));
}

Attributes Attributes::of(const QStringList& tokens, int from, const QStringList& flags)
{
    Attributes a;
    QString lastKey;
    for (int i = from; i < tokens.size(); ++i) {
        const QString& t = tokens.at(i);
        const qsizetype eq = t.indexOf(QLatin1Char('='));
        // eq > 0, so a token starting with '=' is not a key. E.g. "hint=单击" followed by "确定" gives
        // hint "单击 确定".
        if (eq > 0) {
            lastKey = t.left(eq);
            a.values.insert(lastKey, t.mid(eq + 1));
        } else if (flags.contains(t) || lastKey.isEmpty()) {
            a.words << t;
            // Clearing lastKey sends the plain words that follow into words too, until the next
            // key=value.
            lastKey.clear();
        } else {
            // a value with blanks: the words up to the next key=value belong to it
            a.values[lastKey] += QLatin1Char(' ') + t;
        }
    }
    return a;
}

QStringList tokenize(const QString& text)
{
    QStringList out;
    QString cur;
    bool inQuote = false;
    bool have = false;
    for (const QChar ch : text) {
        if (ch == QLatin1Char('"')) {
            // Quote marks are dropped and may open mid-token, so a"b c"d gives ab cd; have is set
            // so that "" still yields an empty token.
            inQuote = !inQuote;
            have = true;
            continue;
        }
        if (!inQuote && (ch == QLatin1Char(' ') || ch == QLatin1Char('\t'))) {
            if (have)
                out << cur;
            cur.clear();
            have = false;
            continue;
        }
        cur.append(ch);
        have = true;
    }
    if (have)
        out << cur;
    return out;
}

QList<SourceLine> readSource(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read " + path).toStdString());
    // The text is split on '\n' only; a '\r' left by CRLF endings is chopped below.
    const QStringList raw = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    const QString name = QFileInfo(path).fileName();
    QList<SourceLine> out;
    QString pending;
    int pendingLine = 0;
    auto flush = [&]() {
        if (pending.trimmed().isEmpty())
            return;
        SourceLine l;
        l.file = name;
        l.number = pendingLine;
        l.tokens = tokenize(pending);
        const QString t = pending.trimmed();
        const qsizetype sp = t.indexOf(QLatin1Char(' '));
        // rest is cut at the first space of the joined text and keeps any quote marks.
        l.rest = sp < 0 ? QString() : t.mid(sp + 1).trimmed();
        out << l;
        pending.clear();
    };
    for (int i = 0; i < raw.size(); ++i) {
        QString line = raw.at(i);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Comment lines do not end a statement, so a continuation may follow them; only a blank
        // line flushes.
        if (line.trimmed().startsWith(QLatin1Char('#')) || line.trimmed().isEmpty()) {
            if (line.trimmed().isEmpty())
                flush();
            continue;
        }
        // An indented line with nothing pending starts a statement of its own.
        if ((line.startsWith(QLatin1Char(' ')) || line.startsWith(QLatin1Char('\t'))) && !pending.isEmpty()) {
            pending += QLatin1Char(' ') + line.trimmed();
            continue;
        }
        flush();
        pending = line;
        // 1-based number of the statement's first physical line.
        pendingLine = i + 1;
    }
    flush();
    return out;
}
