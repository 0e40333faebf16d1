#include "TextMeasures.h"

#include "Remembered.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>

namespace {

// A measure's key: drawn sizes by their flags, the advance as flags -1.
struct MeasureKey {
    QFont font;
    QString text;
    int flags;
    bool operator==(const MeasureKey& o) const { return flags == o.flags && text == o.text && font == o.font; }
};

size_t qHash(const MeasureKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.font, k.text, k.flags);
}

constexpr int kAdvance = -1;

template <class Measure>
QSizeF measured(const QFont& font, const QString& text, int flags, Measure&& measure)
{
    // Wrapping measures a text's pieces: the bound is large enough for a bank's worth.
    static Remembered<MeasureKey, QSizeF> measures(1 << 14);
    return measures.get({font, text, flags}, measure);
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
