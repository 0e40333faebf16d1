#pragma once
// Reading the bank's readable sources: lines of "keyword token token key=value ...", where a
// token may be quoted with "..." to hold blanks, "#" starts a comment line, and a line that
// begins with blanks continues the line before it.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <stdexcept>

struct SourceLine {
    QString file;
    int number = 0;       // line number of the first physical line
    QStringList tokens;   // tokens in order, quotes removed
    QString rest;         // the text after the first token, trimmed (for free text)

    QString where() const { return file + QLatin1Char(':') + QString::number(number); }
    [[noreturn]] void fail(const QString& message) const;
    // Names the line and what is wrong with it on the standard error, and goes on.
    void warn(const QString& message) const;
};

// Splits "key=value" tokens of a line into a map (later keys win). A plain word continues the
// value before it (so "hint=单击 确定" needs no quotes), unless it is one of the flag words.
struct Attributes {
    QMap<QString, QString> values;
    QStringList words;
    static Attributes of(const QStringList& tokens, int from, const QStringList& flags = {});
    bool has(const QString& k) const { return values.contains(k); }
    QString get(const QString& k, const QString& fallback = {}) const { return values.value(k, fallback); }
};

QList<SourceLine> readSource(const QString& path);
QStringList tokenize(const QString& text);
