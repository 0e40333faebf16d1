#pragma once
// What a text measures in a font, worked out once per font and text: labels and buttons
// painted and placed again, pages built again and texts wrapped again ask for the same few
// measures. One memo holds every measure, keyed by the font, the text and the measure.

#include <QFont>
#include <QHashFunctions>
#include <QSize>
#include <QString>

// The key of a memo of something worked out for a text in a font and one value more (a width,
// the flags of a measure).
template <class Extra>
struct TextInFont {
    QString text;
    QFont font;
    Extra extra;
    bool operator==(const TextInFont&) const = default;
};

template <class Extra>
size_t qHash(const TextInFont<Extra>& k, size_t seed = 0)
{
    return qHashMulti(seed, k.text, k.font, k.extra);
}

namespace textmeasures {

// The text's advance (pixels, fractional), as QFontMetricsF gives it.
double advance(const QFont& font, const QString& text);

// The size of the text drawn with the flags (Qt::AlignmentFlag | Qt::TextFlag) from a point,
// as QFontMetrics::boundingRect gives it, and at least one line tall; an empty text is
// 0 wide.
QSize drawnSize(const QFont& font, const QString& text, int flags);

} // namespace textmeasures
