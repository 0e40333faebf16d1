/*
 * Reads a question line's fields by fixed columns with columns::mid, so each accessor parses the
 * stored line again on every call.
 */
#include "QuestionLine.h"

#include "Columns.h"
#include "NumericValue.h"
#include "RunError.h"

bool QuestionLine::isBlank() const
{
    return columns::trim(line_).isEmpty();
}

int QuestionLine::stepCount() const
{
    try {
        return numeric::int16Of(columns::mid(line_, 5, 2));
    } catch (const RunError&) {
        return 0; // two columns cannot leave the range; kept for safety
    }
}

bool QuestionLine::hasPicture() const
{
    return columns::mid(line_, 7, 7) == QLatin1String("picture");
}

PictureId QuestionLine::picture() const
{
    return PictureId(columns::mid(line_, 14, 6));
}

QString QuestionLine::taskText() const
{
    if (hasPicture())
        return columns::mid(line_, 20);
    QString t = columns::mid(line_, 7);
    // Only the plain form turns "|" into line breaks; picture lines keep their task text as it
    // stands.
    t.replace(QLatin1Char('|'), QLatin1Char('\n'));
    return t;
}
