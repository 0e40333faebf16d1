/*
 * Draws a fixed 420 x 280 background (a blue gradient strip over the top 36 pixels, a 2-pixel line
 * under it, a pale band from y 224 and a one-pixel frame) and stores it as PNG bytes.
 */
#include "update_pictures.h"

#include "formats/TextFile.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

void writeUpdatePictures(const QString& dataFolder)
{
    QImage image(420, 280, QImage::Format_RGB32);
    image.fill(QColor(247, 249, 253));
    {
        QPainter p(&image);
        QLinearGradient g(0, 0, 0, 36);
        g.setColorAt(0, QColor(61, 149, 255));
        g.setColorAt(1, QColor(0, 84, 227));
        p.fillRect(QRect(0, 0, 420, 36), g);
        p.fillRect(QRect(0, 36, 420, 2), QColor(255, 190, 60));
        p.fillRect(QRect(0, 224, 420, 56), QColor(232, 238, 248));
        p.setPen(QColor(200, 210, 230));
        p.drawLine(0, 224, 419, 224);
        p.setPen(QColor(0, 60, 160));
        p.drawRect(0, 0, 419, 279);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // The folder is joined without adding a slash, so dataFolder must already end with one.
    textfile::writeBytes(dataFolder + QStringLiteral("l20070.mxy"), bytes);
}
