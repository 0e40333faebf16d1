#include "DigitPacked.h"

#include "Columns.h"
#include "Cp936.h"
#include "NumericValue.h"

namespace digitpacked {

QString unpackLine(const QString& line, const std::function<void(const RunError&)>& onError)
{
    QString out;
    for (qsizetype pos = 0; pos < line.size(); pos += 6) {
        const QString group = line.mid(pos, 6);
        int code = 0;
        try {
            const int32_t v = numeric::toInt32(numeric::value(group));
            code = v == 0 ? 0 : v > HighOffset ? v - HighOffset : v - LowOffset;
        } catch (const RunError& e) {
            if (onError)
                onError(e);
            continue;
        }
        // Code 0 (group 310000) stands for nothing, like a group of value 0: a NUL would cut
        // the text short wherever it is handed on.
        if (code == 0)
            continue;
        // A group that names no character is told without a throw: a damaged line can hold one
        // in every place.
        if (const auto ch = cp936::charFromCode(code))
            out.append(*ch);
        else if (onError)
            onError(RunError(RunError::InvalidCall,
                             RunError::describe(RunError::InvalidCall) + QStringLiteral(" (group %1)").arg(group)));
    }
    return out;
}

QString packLine(const QString& text, const std::function<bool(int)>& useHigh)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        const auto code = cp936::codeFromChar(text.at(i));
        if (!code)
            throw RunError(RunError::InvalidCall,
                           QStringLiteral("character not in code page 936: %1").arg(text.at(i)));
        const bool high = useHigh ? useHigh(i) : (i % 2 == 1);
        out += QStringLiteral("%1").arg(*code + (high ? HighOffset : LowOffset), 6, 10, QLatin1Char('0'));
    }
    return out;
}

QStringList packLines(const QStringList& lines)
{
    QStringList out;
    for (const QString& l : lines)
        out.append(packLine(l));
    return out;
}

} // namespace digitpacked
