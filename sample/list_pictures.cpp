/*
 * Draws the home page's two list-panel backgrounds with Qt and writes them to disk.
 * writeListPictures calls listPanel once per list with its name, note and accent colour, then
 * passes each image to save, which encodes it as PNG and writes the bytes through
 * textfile::writeBytes.
 */
#include "list_pictures.h"

#include "formats/TextFile.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPainter>

namespace {

// The image is encoded into memory as PNG whatever the path's extension, so the ".mxy" files hold
// PNG data.
void save(const QImage& image, const QString& path)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    textfile::writeBytes(path, bytes);
}

QFont font(int pixels, bool bold = false)
{
    QFont f;
    // Families are tried in the order given, so a machine lacking the first CJK font falls back to
    // the next.
    f.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("SimSun")});
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// A panel background of 800 x 460 pixels: a card with the list's name and a short note on the
// left, and the texts beside the two filter buttons (at x 385, y 149 and 179) and the counters
// (at x 476) on the right.
QImage listPanel(const QString& name, const QString& note, const QColor& accent)
{
    QImage img(800, 460, QImage::Format_ARGB32_Premultiplied);
    // A new QImage is uninitialised, so the fill sets every pixel before anything is painted.
    img.fill(QColor(250, 252, 255));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QColor(205, 220, 238));
    p.drawLine(0, 0, 800, 0);

    const QRectF card(40, 60, 720, 300);
    p.setPen(QColor(205, 220, 238));
    p.setBrush(Qt::white);
    p.drawRoundedRect(card, 10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawRoundedRect(QRectF(60, 90, 200, 200), 16, 16);
    p.setPen(Qt::white);
    p.setFont(font(30, true));
    p.drawText(QRectF(60, 90, 200, 200), Qt::AlignCenter, name);

    p.setPen(QColor(51, 51, 51));
    p.setFont(font(18, true));
    p.drawText(QPointF(290, 112), name);
    p.setFont(font(13));
    p.setPen(QColor(102, 102, 102));
    p.drawText(QRectF(290, 120, 400, 24), Qt::AlignLeft | Qt::AlignVCenter, note);

    p.setPen(QColor(51, 51, 51));
    p.setFont(font(13));
    // The label box spans x 300 to 380, leaving a 5-pixel gap before the filter button at x 385;
    // the "题" texts at x 505 sit after the counters at x 476.
    p.drawText(QRectF(300, 149, 80, 30), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("选择："));
    p.drawText(QRectF(505, 149, 40, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("题"));
    p.drawText(QRectF(505, 179, 40, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("题"));
    p.setPen(QColor(153, 153, 153));
    p.setFont(font(12));
    p.drawText(QRectF(290, 300, 440, 40), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("练习时完成的题目记为已复习；清除只删除所选的一组。"));
    return img;
}

} // namespace

void writeListPictures(const QString& dataFolder)
{
    // A slash is added only when it is missing, so "data" becomes "data/" while "data/" stays as
    // it is.
    const QString dir = dataFolder.endsWith('/') ? dataFolder : dataFolder + '/';
    save(listPanel(QStringLiteral("收藏题目"), QStringLiteral("练习中标记的题目，集中复习"), QColor(47, 160, 90)),
         dir + QStringLiteral("l20057.mxy"));
    save(listPanel(QStringLiteral("我的错题"), QStringLiteral("做错的题目，反复练习直到掌握"), QColor(124, 77, 190)),
         dir + QStringLiteral("l20058.mxy"));
}
