// The paper panel's pictures, drawn in the home page's colours.
#include "paper_pictures.h"

#include "formats/TextFile.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// Encodes the image as PNG in memory, then hands the bytes to textfile::writeBytes, so the file
// keeps its own name while its content is PNG.
void save(const QImage& image, const QString& path)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    textfile::writeBytes(path, bytes);
}

QFont font(int pixels, bool bold)
{
    QFont f;
    // Qt takes the first listed family that is installed, so the later names serve only as
    // fallbacks.
    f.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Sans")});
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// A paper card, 294 x 80: a white sheet with a soft border, a blue edge on the left and a small
// sheet icon on the right above the start button's place.
QImage card()
{
    QImage img(294, 80, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath sheet;
    // The half-pixel offset puts the 1-pixel border on whole pixels rather than across two, and
    // 293 x 79 keeps that border inside the 294 x 80 image.
    sheet.addRoundedRect(QRectF(0.5, 0.5, 293, 79), 6, 6);
    QLinearGradient g(0, 0, 0, 80);
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(1, QColor(240, 245, 251));
    p.fillPath(sheet, g);
    p.setPen(QPen(QColor(190, 205, 225), 1));
    p.drawPath(sheet);
    // Clipping to the rounded sheet makes the 4-pixel blue edge follow the left corners' curve
    // instead of poking out past them.
    p.setClipPath(sheet);
    p.fillRect(QRectF(0, 0, 4, 80), QColor(12, 127, 233));
    p.setClipping(false);
    // Sheet icon.
    const QRectF icon(246, 8, 22, 28);
    p.setPen(QPen(QColor(150, 175, 205), 1.2));
    p.setBrush(QColor(250, 252, 255));
    p.drawRoundedRect(icon, 2, 2);
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(icon.left() + 5, icon.top() + 7 + 5 * i), QPointF(icon.right() - 5, icon.top() + 7 + 5 * i));
    return img;
}

// The generator category, 480 x 200: a panel that explains the draw, with room below for the
// draw button.
QImage generator()
{
    QImage img(480, 200, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(0.5, 0.5, 479, 199), 10, 10);
    QLinearGradient g(0, 0, 0, 200);
    g.setColorAt(0, QColor(235, 244, 255));
    g.setColorAt(1, QColor(255, 255, 255));
    p.fillPath(box, g);
    p.setPen(QPen(QColor(170, 195, 225), 1));
    p.drawPath(box);
    // Three fanned sheets.
    for (int i = 0; i < 3; ++i) {
        // save and restore keep translate and rotate from adding up, so each sheet turns about
        // (70, 95) by -14, 0 and 14 degrees for i = 0, 1 and 2.
        p.save();
        p.translate(70, 95);
        p.rotate(-14 + 14 * i);
        p.setPen(QPen(QColor(120, 150, 190), 1.2));
        // Only the last sheet is white and carries the mark, and because it is drawn last it lies
        // over the other two.
        p.setBrush(i == 2 ? QColor(255, 255, 255) : QColor(226, 236, 250));
        p.drawRoundedRect(QRectF(-24, -32, 48, 64), 3, 3);
        if (i == 2) {
            p.setPen(QColor(12, 127, 233));
            p.setFont(font(20, true));
            // The text box is given in the rotated coordinates, so the mark turns with its sheet.
            p.drawText(QRectF(-24, -32, 48, 64), Qt::AlignCenter, QStringLiteral("?"));
        }
        p.restore();
    }
    p.setPen(QColor(51, 51, 51));
    p.setFont(font(18, true));
    p.drawText(QRectF(130, 28, 330, 28), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("随机组卷"));
    p.setPen(QColor(102, 102, 102));
    p.setFont(font(12, false));
    // Word-wrapped into a 330 x 70 box starting at x 130, to the right of the fanned sheets.
    p.drawText(QRectF(130, 62, 330, 70), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("从整个题库中随机抽取40道题，组成一套新试卷，立即开始模拟考试。最多保存10套随机试卷。"));
    return img;
}

} // namespace

void writePaperPictures(const QString& dataFolder)
{
    // A slash is appended only when missing, so "data" and "data/" both give "data/l20065.mxy".
    const QString dir = dataFolder.endsWith('/') ? dataFolder : dataFolder + '/';
    save(card(), dir + QStringLiteral("l20065.mxy"));
    save(generator(), dir + QStringLiteral("l20066.mxy"));
}
