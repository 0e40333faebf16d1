#include "WrappedLabel.h"

#include "formats/TextLines.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

QStringList wrappedLines(const QString& text, const QFont& font, double width)
{
    const QFontMetricsF fm(font);
    return textlines::breakLines(text, width, [&fm](QStringView piece) { return fm.horizontalAdvance(piece.toString()); });
}

WrappedLabel::WrappedLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText); // shown as they are, never as markup
    setWordWrap(true);            // for the size hints: the label grows downwards
}

QStringList WrappedLabel::shownLines() const
{
    return wrappedLines(text(), font(), contentsRect().width());
}

void WrappedLabel::paintEvent(QPaintEvent* event)
{
    if (!wordWrap() || text().isEmpty()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    // The lines are drawn as they are: each fits the width, so the style breaks none again.
    style()->drawItemText(&p, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shownLines().join(QLatin1Char('\n')), foregroundRole());
}
