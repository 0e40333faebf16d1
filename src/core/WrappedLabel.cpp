#include "WrappedLabel.h"

#include "Remembered.h"
#include "TextMeasures.h"

#include <QPainter>
#include <QStyle>

textlines::Advance advanceIn(const QFont& font)
{
    return [font](QStringView piece) { return textmeasures::advance(font, piece.toString()); };
}

QStringList wrappedLines(const QString& text, const QFont& font, double width)
{
    // Painted again and again, and set again on a redone question: each text is wrapped once
    // per font and width.
    static Remembered<TextInFont<double>, QStringList> wraps(1024);
    return wraps.get({text, font, width}, [&] { return textlines::breakLines(text, width, advanceIn(font)); });
}

WrappedLabel::WrappedLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText); // shown as they are, never as markup
    setWordWrap(true);            // the label grows downwards
}

QStringList WrappedLabel::shownLines() const
{
    return wrappedLines(text(), font(), contentsRect().width());
}

bool WrappedLabel::wrapsItself() const
{
    return wordWrap() && !text().isEmpty();
}

QSize WrappedLabel::sizeForWidth(int width) const
{
    const QSize extra = size() - contentsRect().size(); // frame and contents margins
    const QString lines = wrappedLines(text(), font(), width).join(QLatin1Char('\n'));
    const QRect drawn = fontMetrics().boundingRect(QRect(0, 0, std::max(width, 1), 1 << 16), int(alignment()), lines);
    return drawn.size() + extra;
}

QSize WrappedLabel::sizeHint() const
{
    if (!wrapsItself())
        return QLabel::sizeHint();
    // The width a word-wrapping label asks for: some eighty characters, within its maximum.
    const int extra = width() - contentsRect().width();
    return sizeForWidth(std::min(fontMetrics().averageCharWidth() * 80, maximumWidth()) - extra);
}

QSize WrappedLabel::minimumSizeHint() const
{
    if (!wrapsItself())
        return QLabel::minimumSizeHint();
    return {QLabel::minimumSizeHint().width(), heightForWidth(QLabel::minimumSizeHint().width())};
}

int WrappedLabel::heightForWidth(int width) const
{
    if (!wrapsItself())
        return QLabel::heightForWidth(width);
    return sizeForWidth(width - (this->width() - contentsRect().width())).height();
}

void WrappedLabel::paintEvent(QPaintEvent* event)
{
    if (!wrapsItself()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    // The lines are drawn as they are: each fits the width, so the style breaks none again.
    style()->drawItemText(&p, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shownLines().join(QLatin1Char('\n')), foregroundRole());
}
