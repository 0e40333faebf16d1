/*
 * Paints the unfinished-question list on one line, cut at a blank when it is too wide, while
 * text() keeps the whole list.
 */
#include "UnfinishedListLabel.h"

#include <QPainter>

QString UnfinishedListLabel::fitted(const QString& caption, const QFontMetrics& fm, int width)
{
    if (fm.horizontalAdvance(caption) <= width)
        return caption;
    const QString more = QStringLiteral(" …");
    // Cut only where a blank begins: never inside the heading or a number.
    qsizetype cut = 0;
    // Prefixes only grow, so the first blank whose prefix with " …" overflows ends the search.
    // When no blank qualifies, Qt's right elision cuts anywhere.
    for (qsizetype i = caption.indexOf(QLatin1Char(' ')); i > 0; i = caption.indexOf(QLatin1Char(' '), i + 1)) {
        if (fm.horizontalAdvance(caption.left(i) + more) > width)
            break;
        cut = i;
    }
    return cut > 0 ? caption.left(cut) + more : fm.elidedText(caption, Qt::ElideRight, width);
}

void UnfinishedListLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    p.drawText(contentsRect(), int(alignment()) | Qt::TextSingleLine, shownText());
}
