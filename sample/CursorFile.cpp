/*
 * Builds Windows .CUR pointer files and draws the pictures they hold. draw paints one of several
 * 32 x 32 ARGB pictures with QPainter and reports its hot spot. encode takes such an image and hot
 * spot and writes a one-image cursor: a 6-byte header, a 16-byte directory entry, a 40-byte DIB
 * header, bottom-up BGRA rows and a 1-bit AND mask. numbers lists the values a caller can pass to
 * draw. put16 and put32 write every multi-byte field in little-endian order.
 */
#include "CursorFile.h"

#include <QPainter>
#include <QPainterPath>
#include <QtEndian>

namespace cursorfile {

namespace {

// Appends v as two little-endian bytes, the byte order of every 16-bit field in the cursor format.
void put16(QByteArray& b, quint16 v)
{
    char d[2];
    qToLittleEndian(v, d);
    b.append(d, 2);
}

// Appends v as four little-endian bytes, used for every 32-bit size, offset and dimension field.
void put32(QByteArray& b, quint32 v)
{
    char d[4];
    qToLittleEndian(v, d);
    b.append(d, 4);
}

// Outline of the arrow with its tip at (x, y); s scales every offset, so s = 1 gives a shape about
// 11.5 px wide and 19 px tall, well inside a 32 x 32 picture.
QPainterPath arrowPath(double x, double y, double s = 1.0)
{
    QPainterPath p;
    p.moveTo(x, y);
    p.lineTo(x, y + 16 * s);
    p.lineTo(x + 4 * s, y + 12 * s);
    p.lineTo(x + 7 * s, y + 19 * s);
    p.lineTo(x + 9.5 * s, y + 18 * s);
    p.lineTo(x + 6.5 * s, y + 11.5 * s);
    p.lineTo(x + 11.5 * s, y + 11.5 * s);
    p.closeSubpath();
    return p;
}

void arrow(QPainter& p)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    // The half-pixel offset puts the 1-px pen on pixel centres, so with antialiasing off the
    // outline starts at pixel (0,0), the default hot spot.
    p.drawPath(arrowPath(0.5, 0.5));
}

} // namespace

QByteArray encode(const QImage& src, QPoint hot)
{
    // Converted to non-premultiplied ARGB32 so pixel() gives straight alpha for every input
    // format.
    const QImage img = src.convertToFormat(QImage::Format_ARGB32);
    const int w = img.width();
    const int h = img.height();
    // Each AND-mask row is padded to a whole number of 32-bit words: w = 32 gives 4 bytes per row,
    // w = 33 gives 8.
    const int maskStride = ((w + 31) / 32) * 4;
    QByteArray dib;
    // Info header: its own size (40), the width, then the height doubled, because a cursor DIB
    // counts the colour rows and the mask rows together.
    put32(dib, 40);
    put32(dib, quint32(w));
    put32(dib, quint32(h * 2));
    // One plane, 32 bits per pixel, then compression 0 for uncompressed data.
    put16(dib, 1);
    put16(dib, 32);
    put32(dib, 0);
    // Image size is the colour bytes plus the mask bytes: for 32 x 32 that is 4096 + 128 = 4224.
    put32(dib, quint32(w * h * 4 + maskStride * h));
    // Resolution and palette counts stay zero.
    put32(dib, 0);
    put32(dib, 0);
    put32(dib, 0);
    put32(dib, 0);
    // Colour rows go bottom-up as the DIB expects, each pixel written as blue, green, red, alpha.
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            const QRgb px = img.pixel(x, y);
            dib.append(char(qBlue(px)));
            dib.append(char(qGreen(px)));
            dib.append(char(qRed(px)));
            dib.append(char(qAlpha(px)));
        }
    // AND mask, also bottom-up: a set bit marks a pixel with alpha 0, leftmost pixel in the high
    // bit; partly transparent pixels keep a clear bit and rely on their alpha.
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < w; ++x)
            if (qAlpha(img.pixel(x, y)) == 0)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        dib.append(row);
    }
    QByteArray out;
    put16(out, 0);      // reserved
    put16(out, 2);      // type: cursor
    put16(out, 1);      // one image
    // Width and height take one byte each here, so only the low 8 bits of w and h are stored.
    out.append(char(w)); // width
    out.append(char(h)); // height
    out.append('\0');    // colours
    out.append('\0');    // reserved
    // In a cursor entry the slots that an icon uses for planes and bit count carry the hot spot's
    // x and y.
    put16(out, quint16(hot.x()));
    put16(out, quint16(hot.y()));
    // Size of the DIB, then its offset: 22 is the 6-byte header plus the 16-byte entry, so the DIB
    // follows at once.
    put32(out, quint32(dib.size()));
    put32(out, 22);
    out.append(dib);
    return out;
}

// The picture numbers draw tells apart; 6 and any other value reach its default branch, the
// cross-hair.
QList<int> numbers() { return {1, 2, 3, 4, 5, 6}; }

QImage draw(int number, QPoint* hotSpot)
{
    // Starts fully transparent so encode masks every pixel that no case paints.
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    // Hard edges by default; the hand and the no-drop sign turn antialiasing on for their curves
    // and slants.
    p.setRenderHint(QPainter::Antialiasing, false);
    // Hot spot stays at (0,0), the arrow tip, unless a case moves it.
    QPoint hot(0, 0);
    switch (number) {
    case 1: // the ordinary arrow
        arrow(p);
        break;
    case 2: { // moving an object: arrow with a dashed box
        arrow(p);
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        // The fill's alpha 200 is not 0, so encode leaves these pixels out of the AND mask.
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawRect(10, 20, 12, 9);
        break;
    }
    case 3: { // copying: arrow with a plus sign
        arrow(p);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawRect(12, 19, 10, 10);
        p.drawLine(14, 24, 20, 24);
        p.drawLine(17, 21, 17, 27);
        break;
    }
    case 4: { // pointing hand for links
        p.setRenderHint(QPainter::Antialiasing, true);
        QPainterPath hand;
        hand.moveTo(6, 1);
        hand.lineTo(9, 1);
        hand.lineTo(9, 10);
        hand.lineTo(18, 11);
        hand.lineTo(19, 22);
        hand.lineTo(9, 22);
        hand.lineTo(2, 14);
        hand.lineTo(4, 12);
        hand.lineTo(6, 14);
        hand.closeSubpath();
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawPath(hand);
        p.drawLine(QPointF(12, 11), QPointF(12, 16));
        p.drawLine(QPointF(15, 11), QPointF(15, 16));
        // Hot spot at the top of the raised finger, which runs from x 6 to 9.
        hot = QPoint(7, 1);
        break;
    }
    case 5: { // no drop
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(QColor(200, 0, 0), 3));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(4.5, 4.5, 22, 22));
        p.drawLine(QPointF(8, 8), QPointF(23, 23));
        // Centre of the 22-px circle placed at 4.5: 4.5 + 11 = 15.5, kept as (15,15).
        hot = QPoint(15, 15);
        break;
    }
    default: { // cross-hair for drawing a box
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(15, 2, 15, 12);
        p.drawLine(15, 18, 15, 28);
        p.drawLine(2, 15, 12, 15);
        p.drawLine(18, 15, 28, 15);
        // A white line next to each black one keeps the cross-hair visible on both dark and light
        // backgrounds.
        p.setPen(QPen(Qt::white, 1));
        p.drawLine(16, 2, 16, 12);
        p.drawLine(16, 18, 16, 28);
        p.drawLine(2, 16, 12, 16);
        p.drawLine(18, 16, 28, 16);
        // (15,15) is where the black arms would meet; pixels 13 to 17 around it are left clear.
        hot = QPoint(15, 15);
        break;
    }
    }
    // Painting is ended before the image is returned, so the QImage is no longer held by an active
    // painter.
    p.end();
    // hotSpot may be null when only the picture is wanted.
    if (hotSpot)
        *hotSpot = hot;
    return img;
}

} // namespace cursorfile
