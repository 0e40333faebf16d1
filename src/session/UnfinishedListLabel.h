#pragma once
// The panel's list of unfinished questions (LblUnit): its caption is the whole list
// ("未完成的题目 2 5 11 ..."), which callers read and write; what the label shows is the
// caption cut after the last number that fits whole, followed by "…", when the whole list is
// wider than the label. The tool tip shows it in full.

#include <QFontMetrics>
#include <QLabel>

class UnfinishedListLabel final : public QLabel {
public:
    using QLabel::QLabel;

    // The text shown for caption in width pixels: caption itself when it fits, otherwise its
    // longest run of whole words (the heading, then numbers) that fits with " …" after it.
    static QString fitted(const QString& caption, const QFontMetrics& fm, int width);

    // What the label shows now.
    QString shownText() const { return fitted(text(), fontMetrics(), contentsRect().width()); }

protected:
    void paintEvent(QPaintEvent* event) override;
};
