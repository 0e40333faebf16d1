#include "TextMeasures.h"

#include "Remembered.h"

#include <QFontMetrics>
#include <QFontMetricsF>

namespace {

// A measure's key holds its flags: the drawn sizes by theirs, the advance as -1.
constexpr int kAdvance = -1;

template <class Measure>
QSizeF measured(const QFont& font, const QString& text, int flags, Measure&& measure)
{
    // Wrapping measures a text's pieces: the bound is large enough for a bank's worth.
    static Remembered<TextInFont<int>, QSizeF> measures(1 << 14);
    return measures.get({text, font, flags}, measure);
}

} // namespace

namespace textmeasures {

double advance(const QFont& font, const QString& text)
{
    return measured(font, text, kAdvance, [&] { return QSizeF(QFontMetricsF(font).horizontalAdvance(text), 0); }).width();
}

QSize drawnSize(const QFont& font, const QString& text, int flags)
{
    return measured(font, text, flags, [&] {
               const QFontMetrics fm(font);
               if (text.isEmpty())
                   return QSizeF(0, fm.height());
               const QRect r = fm.boundingRect(QRect(), flags, text);
               return QSizeF(r.width(), std::max(r.height(), fm.height()));
           })
        .toSize();
}

} // namespace textmeasures
