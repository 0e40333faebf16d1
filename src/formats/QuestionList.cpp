/*
 * Builds, reads and edits question lists as plain strings of four-character codes, counting
 * positions from 1 and ignoring any trailing partial code through listCount.
 */
#include "QuestionList.h"

namespace questionlist {

QString codeText(int code)
{
    // Padding, then keeping the right four, gives 7 -> "0007"; a code with five digits keeps only
    // its last four, so 12345 -> "2345".
    return (QStringLiteral("0000") + QString::number(code)).right(4);
}

QString codeText(int unit, int question)
{
    return (QStringLiteral("0") + QString::number(unit)).right(2)
        + (QStringLiteral("0") + QString::number(question)).right(2);
}

int16_t codeValue(const QString& text)
{
    int v = 0;
    // Stops at the first non-digit or after four characters, so "12345" gives 1234 and "x123"
    // gives 0.
    for (qsizetype i = 0; i < text.size() && i < 4; ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        v = v * 10 + (c.unicode() - '0');
    }
    return int16_t(v);
}

bool isCodeText(const QString& text)
{
    // isCodeList checks the one whole code, so only the length test rules out longer texts.
    return text.size() == 4 && isCodeList(text);
}

bool isCodeList(const QString& list)
{
    const qsizetype whole = qsizetype(listCount(list)) * 4;
    for (qsizetype i = 0; i < whole; ++i) {
        if (list[i] < QLatin1Char('0') || list[i] > QLatin1Char('9'))
            return false;
    }
    return true;
}

QString wholeCodes(const QString& list)
{
    return list.left(qsizetype(listCount(list)) * 4);
}

int listCount(const QString& list)
{
    return int(list.size() / 4);
}

QString listCode(const QString& list, int i)
{
    if (i < 1)
        return {};
    return list.mid(qsizetype(i - 1) * 4, 4);
}

ListSet listSet(const QString& list)
{
    ListSet set;
    const int n = listCount(list);
    set.codes.reserve(n);
    for (int i = 1; i <= n; ++i)
        set.codes.insert(listCode(list, i));
    return set;
}

bool setHas(const ListSet& set, int code)
{
    return set.codes.contains(codeText(code));
}

bool listHas(const QString& list, const QString& code)
{
    return listIndexOf(list, code) > 0;
}

QString listCut(const QString& list)
{
    return list.left(MaxSessionChars);
}

QString listAppend(const QString& list, const QString& code)
{
    return list + code;
}

QString listRemoveAt(const QString& list, int k)
{
    if (k < 1 || k > listCount(list))
        return list;
    QString out = list;
    out.remove(qsizetype(k - 1) * 4, 4);
    return out;
}

int listIndexOf(const QString& list, const QString& code)
{
    if (code.size() != 4)
        return 0;
    const int n = listCount(list);
    for (int i = 1; i <= n; ++i) {
        // Comparing only at multiples of four keeps a match from spanning two codes: "3456" is not
        // found in "12345678".
        if (QStringView(list).mid(qsizetype(i - 1) * 4, 4) == code)
            return i;
    }
    return 0;
}

} // namespace questionlist
