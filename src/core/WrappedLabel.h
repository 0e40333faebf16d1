#pragma once
// A label whose text is wrapped by the program's own rule (formats/TextLines.h) instead of the
// toolkit's: quoted names stay on one line, Latin words and paths are not cut, and a
// paragraph never ends with a stray character. The text is kept as given; only its drawing
// and the sizes it asks for (worked out from the same lines) differ from a word-wrapping QLabel.

#include "formats/TextLines.h"

#include <QLabel>
#include <QStringList>

class QFont;

// The lines of text in a label of the font and width, by the program's wrapping rule.
QStringList wrappedLines(const QString& text, const QFont& font, double width);

// The width of a piece of text in font, as the wrapping rule measures it: each piece is shaped
// once per font, then remembered (the bank's texts share most of their characters).
textlines::Advance advanceIn(const QFont& font);

class WrappedLabel : public QLabel {
public:
    explicit WrappedLabel(QWidget* parent = nullptr);

    // The lines the label shows of its text at its present width.
    QStringList shownLines() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool wrapsItself() const;
    // The label's size when its text is wrapped at width (of its contents).
    QSize sizeForWidth(int width) const;
};
