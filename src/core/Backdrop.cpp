#include "Backdrop.h"

#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QWidget>

namespace windows {

void useBackdrop(QWidget* window)
{
    window->setAttribute(Qt::WA_OpaquePaintEvent);
}

void paintBackdrop(QWidget* window, const QRegion& region, const QPixmap& picture)
{
    QPainter p(window);
    QRegion uncovered = region;
    if (!picture.isNull() && !picture.hasAlphaChannel())
        uncovered -= QRect(QPoint(0, 0), picture.deviceIndependentSize().toSize());
    for (const QRect& r : uncovered)
        p.fillRect(r, window->palette().color(QPalette::Window));
    if (picture.isNull())
        return;
    // A rectangle at a time: copied line by line as it is, where a clip of many rectangles
    // would blend the picture span by span.
    const QRect pictureRect(QPoint(0, 0), picture.deviceIndependentSize().toSize());
    for (const QRect& r : region) {
        const QRect part = r & pictureRect;
        if (part.isEmpty())
            continue;
        p.setClipRect(part);
        p.drawPixmap(0, 0, picture);
    }
}

} // namespace windows
