// The home page's pictures, drawn for this project: an 800 x 600 home screen with two or four
// entry tiles, a blue top bar with five tabs over white panels, and the unit panel's list, chart
// and buttons. Every button face is a strip of four frames (normal, hover, pressed, disabled);
// where a group shows its chosen member by disabling it, the disabled frame is the "chosen"
// look rather than a greyed one.
#include "home_pictures.h"

#include "CursorFile.h"
#include "formats/TextFile.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <functional>

namespace {

namespace col {
// Palette of this file's pictures; the chart legend and the filter chips use their own green and
// orange, not col::green and col::orange.
const QColor blue(29, 111, 201);
const QColor blueDark(20, 80, 143);
const QColor blueDeep(14, 58, 112);
const QColor blueLight(234, 242, 252);
const QColor blueSoft(207, 227, 250);
const QColor orange(241, 138, 30);
const QColor green(47, 160, 90);
const QColor purple(124, 77, 190);
const QColor red(217, 69, 59);
const QColor text(51, 51, 51);
const QColor grey(150, 158, 170);
const QColor line(201, 214, 230);
const QColor white(255, 255, 255);
} // namespace col

// A frame's value is also its slot in a strip: frame f covers x from f × w to (f + 1) × w.
enum Frame { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };

// How a button's disabled frame looks: greyed (an action that cannot run) or chosen (a member of
// a group that marks its choice by disabling it).
enum class DisabledLook { Greyed, Chosen };

// A pixel size keeps the text the same size in the picture whatever the screen resolution;
// antialiasing is asked for because the text is baked into the pictures.
QFont cjk(int pixelSize, bool bold = false)
{
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Encodes to PNG in memory and hands the bytes to textfile::writeBytes.
void save(const QImage& image, const QString& path)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    textfile::writeBytes(path, bytes);
}

// Premultiplied ARGB keeps the transparent corners of rounded faces; the default fill is fully
// transparent.
QImage canvas(int w, int h, const QColor& fill = Qt::transparent)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    return img;
}

using FrameDraw = std::function<void(QPainter&, const QRectF&, int frame)>;

// Four frames side by side, each drawn by draw() in its own slot.
QImage strip(int w, int h, const FrameDraw& draw)
{
    // Clipping to the slot keeps antialiased edges and overflow (such as the chosen tab's card)
    // out of the next frame; the translation lets draw work from 0, and save/restore resets clip,
    // pen, brush and transform per frame. With w 82, frame 2 covers x 164 to 245.
    QImage img = canvas(4 * w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (int f = 0; f < 4; ++f) {
        p.save();
        p.setClipRect(f * w, 0, w, h);
        p.translate(f * w, 0);
        draw(p, QRectF(0, 0, w, h), f);
        p.restore();
    }
    return img;
}

// Hover is 12 % lighter and Pressed 18 % darker; Normal and Disabled return the colour unchanged,
// so each style chooses its own disabled look.
QColor shade(const QColor& c, int frame)
{
    switch (frame) {
    case Hover:
        return c.lighter(112);
    case Pressed:
        return c.darker(118);
    default:
        return c;
    }
}

void centredText(QPainter& p, const QRectF& r, const QString& s, const QFont& f, const QColor& c)
{
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, s);
}

// --- icons, drawn in a square box --------------------------------------------------------------

using Icon = std::function<void(QPainter&, const QRectF&, const QColor&)>;

// Every coordinate is a fraction of the box, so the icon scales with it; the pen is w/18 wide but
// never thinner than 1.5.
void iconBook(QPainter& p, const QRectF& r, const QColor& c)
{
    const double w = r.width(), h = r.height();
    QPainterPath left, right;
    left.moveTo(r.left() + w * 0.5, r.top() + h * 0.2);
    left.cubicTo(r.left() + w * 0.35, r.top() + h * 0.1, r.left() + w * 0.15, r.top() + h * 0.12, r.left() + w * 0.05, r.top() + h * 0.18);
    left.lineTo(r.left() + w * 0.05, r.top() + h * 0.85);
    left.cubicTo(r.left() + w * 0.2, r.top() + h * 0.78, r.left() + w * 0.38, r.top() + h * 0.8, r.left() + w * 0.5, r.top() + h * 0.9);
    left.closeSubpath();
    // Mirrors the left page about the box's vertical centre: x becomes 2 × left + w − x, so with
    // left 0 and w 52 a point at 5 lands at 47.
    right = QTransform().translate(r.left() * 2 + w, 0).scale(-1, 1).map(left);
    p.setPen(QPen(c, std::max(1.5, w / 18)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(left);
    p.drawPath(right);
    // Three text lines per page, each slanting down by 3 % of the height towards the spine.
    for (int i = 0; i < 3; ++i) {
        const double y = r.top() + h * (0.35 + 0.14 * i);
        p.drawLine(QPointF(r.left() + w * 0.15, y), QPointF(r.left() + w * 0.4, y + h * 0.03));
        p.drawLine(QPointF(r.left() + w * 0.6, y + h * 0.03), QPointF(r.left() + w * 0.85, y));
    }
}

void iconPaper(QPainter& p, const QRectF& r, const QColor& c)
{
    const double w = r.width(), h = r.height();
    // The sheet leaves the lower right free for the clock that overlaps it.
    const QRectF sheet(r.left() + w * 0.18, r.top() + h * 0.08, w * 0.56, h * 0.8);
    p.setPen(QPen(c, std::max(1.5, w / 18)));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(sheet, w * 0.05, w * 0.05);
    // Four text lines; the last ends 15 % of the box width short of the others.
    for (int i = 0; i < 4; ++i) {
        const double y = sheet.top() + sheet.height() * (0.2 + 0.16 * i);
        p.drawLine(QPointF(sheet.left() + w * 0.1, y), QPointF(sheet.right() - w * (i == 3 ? 0.25 : 0.1), y));
    }
    // A clock at the lower right.
    const QRectF clock(r.left() + w * 0.52, r.top() + h * 0.52, w * 0.44, h * 0.44);
    // In white (on a tile) the clock face is translucent so the tile colour shows through; in any
    // other colour it is opaque white and hides the sheet lines beneath.
    p.setBrush(QColor(255, 255, 255, c == col::white ? 60 : 255));
    p.drawEllipse(clock);
    p.drawLine(clock.center(), clock.center() + QPointF(0, -clock.height() * 0.3));
    p.drawLine(clock.center(), clock.center() + QPointF(clock.width() * 0.22, 0));
}

void iconFlag(QPainter& p, const QRectF& r, const QColor& c)
{
    const double w = r.width(), h = r.height();
    p.setPen(QPen(c, std::max(1.5, w / 16), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(r.left() + w * 0.22, r.top() + h * 0.1), QPointF(r.left() + w * 0.22, r.top() + h * 0.92));
    QPainterPath flag;
    flag.moveTo(r.left() + w * 0.22, r.top() + h * 0.12);
    flag.cubicTo(r.left() + w * 0.45, r.top() + h * 0.02, r.left() + w * 0.6, r.top() + h * 0.25, r.left() + w * 0.85, r.top() + h * 0.14);
    flag.lineTo(r.left() + w * 0.85, r.top() + h * 0.52);
    flag.cubicTo(r.left() + w * 0.6, r.top() + h * 0.62, r.left() + w * 0.45, r.top() + h * 0.4, r.left() + w * 0.22, r.top() + h * 0.5);
    flag.closeSubpath();
    QColor fill = c;
    // Same hue as the pole at alpha 110, so the flag reads as a tint of the pen colour.
    fill.setAlpha(110);
    p.setBrush(fill);
    p.drawPath(flag);
}

void iconWrong(QPainter& p, const QRectF& r, const QColor& c)
{
    const double w = r.width(), h = r.height();
    const QRectF sheet(r.left() + w * 0.14, r.top() + h * 0.08, w * 0.62, h * 0.82);
    p.setPen(QPen(c, std::max(1.5, w / 18)));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(sheet, w * 0.05, w * 0.05);
    for (int i = 0; i < 3; ++i) {
        const double y = sheet.top() + sheet.height() * (0.2 + 0.17 * i);
        p.drawLine(QPointF(sheet.left() + w * 0.1, y), QPointF(sheet.right() - w * 0.1, y));
    }
    // The cross is centred at 72 % of the box and reaches 15 % of the width each way, over the
    // sheet's lower right corner, with a thicker stroke than the sheet.
    const QPointF o(r.left() + w * 0.72, r.top() + h * 0.72);
    const double d = w * 0.15;
    p.setPen(QPen(c, std::max(2.0, w / 10), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(o + QPointF(-d, -d), o + QPointF(d, d));
    p.drawLine(o + QPointF(-d, d), o + QPointF(d, -d));
}

void iconHome(QPainter& p, const QRectF& r, const QColor& c)
{
    const double w = r.width(), h = r.height();
    QPainterPath roof;
    roof.moveTo(r.left() + w * 0.08, r.top() + h * 0.5);
    roof.lineTo(r.left() + w * 0.5, r.top() + h * 0.12);
    roof.lineTo(r.left() + w * 0.92, r.top() + h * 0.5);
    p.setPen(QPen(c, std::max(1.5, w / 14), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(roof);
    p.drawRect(QRectF(r.left() + w * 0.22, r.top() + h * 0.45, w * 0.56, h * 0.42));
    p.drawRect(QRectF(r.left() + w * 0.42, r.top() + h * 0.62, w * 0.16, h * 0.25));
}

void iconUp(QPainter& p, const QRectF& r, const QColor& c)
{
    const double w = r.width(), h = r.height();
    p.setPen(QPen(c, std::max(1.5, w / 12), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // Circle inset by 6 % on each side so the pen stays inside the box.
    p.drawEllipse(r.adjusted(w * 0.06, h * 0.06, -w * 0.06, -h * 0.06));
    p.drawLine(QPointF(r.center().x(), r.top() + h * 0.28), QPointF(r.center().x(), r.top() + h * 0.74));
    p.drawLine(QPointF(r.center().x(), r.top() + h * 0.28), QPointF(r.left() + w * 0.3, r.top() + h * 0.48));
    p.drawLine(QPointF(r.center().x(), r.top() + h * 0.28), QPointF(r.left() + w * 0.7, r.top() + h * 0.48));
}

void iconHelp(QPainter& p, const QRectF& r, const QColor& c)
{
    const double w = r.width(), h = r.height();
    p.setPen(QPen(c, std::max(1.5, w / 12)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r.adjusted(w * 0.06, h * 0.06, -w * 0.06, -h * 0.06));
    // The glyph is 60 % of the box height, raised by 4 % of it to sit centred in the circle.
    centredText(p, r.adjusted(0, -h * 0.04, 0, 0), QStringLiteral("?"), cjk(int(h * 0.6), true), c);
}

void iconGlobe(QPainter& p, const QRectF& r, const QColor& c)
{
    const double w = r.width(), h = r.height();
    const QRectF g = r.adjusted(w * 0.06, h * 0.06, -w * 0.06, -h * 0.06);
    p.setPen(QPen(c, std::max(1.2, w / 16)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(g);
    // The inner ellipse, narrowed by 28 % of the globe's width on each side, draws the meridian.
    p.drawEllipse(g.adjusted(g.width() * 0.28, 0, -g.width() * 0.28, 0));
    p.drawLine(QPointF(g.left(), g.center().y()), QPointF(g.right(), g.center().y()));
    p.drawLine(QPointF(g.left() + g.width() * 0.1, g.top() + g.height() * 0.28), QPointF(g.right() - g.width() * 0.1, g.top() + g.height() * 0.28));
    p.drawLine(QPointF(g.left() + g.width() * 0.1, g.top() + g.height() * 0.72), QPointF(g.right() - g.width() * 0.1, g.top() + g.height() * 0.72));
}

void iconChart(QPainter& p, const QRectF& r, const QColor& c)
{
    const double w = r.width(), h = r.height();
    p.setPen(Qt::NoPen);
    // The bar colours are fixed; only the base line follows c.
    const QColor bars[] = {col::blue, col::green, col::orange};
    const double heights[] = {0.75, 0.5, 0.3};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(bars[i]);
        const double bh = h * heights[i];
        p.drawRoundedRect(QRectF(r.left() + w * (0.14 + 0.26 * i), r.bottom() - h * 0.1 - bh, w * 0.2, bh), 2, 2);
    }
    p.setPen(QPen(c, 2));
    p.drawLine(QPointF(r.left() + w * 0.06, r.bottom() - h * 0.1), QPointF(r.right() - w * 0.04, r.bottom() - h * 0.1));
}

// --- button styles -----------------------------------------------------------------------------

// A rounded coloured button with its caption.
QImage roundButton(int w, int h, const QString& caption, const QColor& base, int fontPx, DisabledLook look,
                   double radius = 6)
{
    // Disabled: Greyed paints a light grey body with near-white text; Chosen keeps white text on
    // the base colour darkened by 25 %.
    return strip(w, h, [&](QPainter& p, const QRectF& r, int f) {
        QColor c = shade(base, f);
        QColor textColour = col::white;
        if (f == Disabled) {
            c = look == DisabledLook::Greyed ? QColor(196, 201, 208) : base.darker(125);
            textColour = look == DisabledLook::Greyed ? QColor(245, 245, 245) : col::white;
        }
        // The body is one pixel shorter at the bottom so that the pressed frame, shifted down by
        // one, stays inside the slot.
        const QRectF body = r.adjusted(1, 1, -1, -2);
        QLinearGradient g(body.topLeft(), body.bottomLeft());
        g.setColorAt(0, c.lighter(118));
        g.setColorAt(1, c);
        p.setPen(QPen(c.darker(125), 1));
        p.setBrush(g);
        p.drawRoundedRect(body.translated(0, f == Pressed ? 1 : 0), radius, radius);
        // The pressed caption moves one pixel right and down, while the body moves only down.
        centredText(p, body.translated(f == Pressed ? 1 : 0, f == Pressed ? 1 : 0), caption, cjk(fontPx, true), textColour);
    });
}

// The large entry tiles of the home screen.
QImage tile(const QString& caption, const QString& subtitle, const QColor& base, const Icon& icon)
{
    // Each frame is 150 × 160; the body is 142 high from y 4, leaving room below for the shadow 3
    // lower and the pressed face 2 lower.
    const int w = 150, h = 160;
    return strip(w, h, [&](QPainter& p, const QRectF&, int f) {
        const QRectF body(4, 4, w - 8, 142);
        const QColor c = shade(base, f);
        // Shadow.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 40));
        // The shadow does not move when pressed, so the face sinks towards it.
        p.drawRoundedRect(body.translated(0, 3), 14, 14);
        QLinearGradient g(body.topLeft(), body.bottomRight());
        g.setColorAt(0, c.lighter(125));
        g.setColorAt(1, c.darker(105));
        p.setBrush(g);
        const QRectF face = body.translated(0, f == Pressed ? 2 : 0);
        p.drawRoundedRect(face, 14, 14);
        // A soft light at the top.
        QLinearGradient gloss(face.topLeft(), QPointF(face.left(), face.top() + 60));
        // White gloss fading out over the face's top 60 pixels, painted with the face's own
        // rounded outline.
        gloss.setColorAt(0, QColor(255, 255, 255, 70));
        gloss.setColorAt(1, QColor(255, 255, 255, 0));
        p.setBrush(gloss);
        p.drawRoundedRect(face, 14, 14);
        // Icon 52 pixels square, 16 below the face's top; caption 76 and subtitle 106 below it,
        // all moving with the pressed face.
        icon(p, QRectF(face.center().x() - 26, face.top() + 16, 52, 52), col::white);
        centredText(p, QRectF(face.left(), face.top() + 76, face.width(), 30), caption, cjk(21, true), col::white);
        centredText(p, QRectF(face.left(), face.top() + 106, face.width(), 22), subtitle, cjk(12), QColor(255, 255, 255, 225));
    });
}

// The two small corner buttons: minimise and exit.
QImage cornerButton(bool close, bool onBar)
{
    return strip(22, 22, [&](QPainter& p, const QRectF& r, int f) {
        // Normal and Disabled leave the background transparent; only Hover and Pressed paint one.
        QColor bg = Qt::transparent;
        // Close turns red; minimise gets translucent white on the top bar and opaque white
        // elsewhere.
        if (f == Hover)
            bg = close ? col::red : QColor(255, 255, 255, onBar ? 70 : 255);
        else if (f == Pressed)
            bg = close ? col::red.darker(120) : QColor(255, 255, 255, onBar ? 110 : 200);
        p.setPen(Qt::NoPen);
        p.setBrush(bg);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 4, 4);
        // The glyph is white on the bar and dark blue elsewhere; on Hover and Pressed it is white
        // for close (on red) and dark blue for minimise (on white).
        QColor fg = onBar ? col::white : col::blueDark;
        if (f == Hover || f == Pressed)
            fg = close ? col::white : col::blueDark;
        p.setPen(QPen(fg, 2, Qt::SolidLine, Qt::RoundCap));
        // Close is a cross from 7 to 15 on both axes; minimise is a bar at y 14 from x 6 to 16.
        if (close) {
            p.drawLine(QPointF(7, 7), QPointF(15, 15));
            p.drawLine(QPointF(7, 15), QPointF(15, 7));
        } else {
            p.drawLine(QPointF(6, 14), QPointF(16, 14));
        }
    });
}

// The bottom row of the home screen: an icon above a two-character caption.
QImage bottomButton(const QString& caption, const Icon& icon)
{
    return strip(36, 55, [&](QPainter& p, const QRectF& r, int f) {
        // Frames differ only by colour and a translucent blue backdrop; the disabled frame looks
        // like the normal one.
        const QColor fg = f == Hover ? col::blue : f == Pressed ? col::blueDeep : col::blueDark;
        if (f == Hover || f == Pressed) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(29, 111, 201, f == Hover ? 30 : 55));
            p.drawRoundedRect(r.adjusted(0, 0, 0, 0), 5, 5);
        }
        // A 24-pixel icon at the top and the caption in the 20-pixel band from y 32.
        icon(p, QRectF(6, 6, 24, 24), fg);
        centredText(p, QRectF(0, 32, r.width(), 20), caption, cjk(12), fg);
    });
}

// A tab of the top bar; the chosen tab (disabled) is a white card joined to the panel below.
QImage tabButton(const QString& caption, const Icon& icon)
{
    return strip(82, 80, [&](QPainter& p, const QRectF& r, int f) {
        const QRectF card = r.adjusted(2, 2, -2, 0);
        QColor fg = col::white;
        if (f == Hover || f == Pressed) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, f == Hover ? 45 : 80));
            p.drawRoundedRect(card, 8, 8);
        } else if (f == Disabled) {
            QPainterPath path;
            // The chosen card reaches 10 pixels below the 80-pixel slot; the strip's clip cuts it
            // there, so its lower rounded corners fall outside and the card meets the panel with a
            // square edge.
            path.addRoundedRect(card.adjusted(0, 0, 0, 10), 8, 8);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(250, 252, 255));
            p.drawPath(path);
            fg = col::blue;
        }
        // Icon and caption keep their places in every frame; only their colour changes, blue on
        // the white chosen card.
        icon(p, QRectF(r.center().x() - 17, 12, 34, 34), fg);
        centredText(p, QRectF(0, 50, r.width(), 22), caption, cjk(14, true), fg);
    });
}

// An item of a panel's left column (help topics, paper categories, the unit summary).
QImage sideItem(int w, int h, const QString& caption, const QString& subtitle = {})
{
    return strip(w, h, [&](QPainter& p, const QRectF& r, int f) {
        QColor bg = f == Hover ? QColor(222, 235, 251) : f == Pressed ? QColor(200, 222, 248) : QColor(244, 248, 253);
        QColor fg = col::blueDark;
        // The disabled frame is the chosen look: a blue gradient with white text and an orange bar
        // at the left, drawn after the bottom rule so it covers the rule's start.
        if (f == Disabled) {
            QLinearGradient g(r.topLeft(), r.topRight());
            g.setColorAt(0, col::blue);
            g.setColorAt(1, col::blue.lighter(125));
            p.fillRect(r, g);
            fg = col::white;
        } else {
            p.fillRect(r, bg);
        }
        p.setPen(col::line);
        p.drawLine(QPointF(r.left(), r.bottom() - 0.5), QPointF(r.right(), r.bottom() - 0.5));
        if (f == Disabled) {
            p.fillRect(QRectF(r.left(), r.top(), 5, r.height()), col::orange);
        }
        // Without a subtitle the caption is centred in the whole item; with one, the caption takes
        // the upper half from 6 down and the subtitle the lower half less 6.
        if (subtitle.isEmpty()) {
            centredText(p, r, caption, cjk(15, true), fg);
        } else {
            centredText(p, QRectF(r.left(), r.top() + 6, r.width(), r.height() / 2), caption, cjk(15, true), fg);
            centredText(p, QRectF(r.left(), r.center().y(), r.width(), r.height() / 2 - 6), subtitle, cjk(11),
                        f == Disabled ? QColor(255, 255, 255, 220) : col::grey);
        }
    });
}

// The unit buttons' face: the caption (black) is the button's own.
QImage unitItem()
{
    // No caption is drawn, since the button's own text sits on the face; the chosen (disabled)
    // frame is soft blue with the orange bar.
    return strip(180, 35, [&](QPainter& p, const QRectF& r, int f) {
        QColor bg = f == Hover ? QColor(226, 238, 252) : f == Pressed ? QColor(205, 224, 248) : QColor(250, 252, 255);
        if (f == Disabled)
            bg = col::blueSoft;
        p.fillRect(r, bg);
        if (f == Disabled)
            p.fillRect(QRectF(r.left(), r.top(), 5, r.height()), col::orange);
        p.setPen(col::line);
        // The bottom rule is inset 8 pixels at each end.
        p.drawLine(QPointF(r.left() + 8, r.bottom() - 0.5), QPointF(r.right() - 8, r.bottom() - 0.5));
    });
}

// The filter chips of the unit panel (plain and highlighted faces).
QImage chip(int w, int h, const QString& caption, bool on, const QColor& base)
{
    // on selects the highlighted face: shaded base colour with white bold text; otherwise an
    // outline in the base colour over white or a light tint, greyed when disabled.
    return strip(w, h, [&](QPainter& p, const QRectF& r, int f) {
        const QRectF body = r.adjusted(1, 1, -1, -1);
        if (on) {
            p.setPen(QPen(base.darker(115), 1));
            p.setBrush(shade(base, f));
            // A radius of half the height minus one gives round ends: a 25-pixel chip has radius
            // 11.5.
            p.drawRoundedRect(body, h / 2.0 - 1, h / 2.0 - 1);
            centredText(p, body, caption, cjk(12, true), col::white);
        } else {
            p.setPen(QPen(f == Disabled ? col::line : base, 1));
            p.setBrush(f == Hover ? base.lighter(185) : f == Pressed ? base.lighter(165) : col::white);
            p.drawRoundedRect(body, h / 2.0 - 1, h / 2.0 - 1);
            centredText(p, body, caption, cjk(12), f == Disabled ? col::grey : base.darker(110));
        }
    });
}

// --- backgrounds -------------------------------------------------------------------------------

QImage windowPicture()
{
    // The flat fill is then covered entirely by the vertical gradient.
    QImage img = canvas(800, 600, col::blueLight);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 600);
    g.setColorAt(0, QColor(238, 245, 253));
    g.setColorAt(1, QColor(224, 235, 248));
    p.fillRect(img.rect(), g);
    return img;
}

QImage homeBackground()
{
    QImage img = canvas(800, 600);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Sky-blue page with a deep-blue header.
    QLinearGradient page(0, 0, 0, 600);
    page.setColorAt(0, QColor(246, 250, 255));
    page.setColorAt(1, QColor(228, 238, 250));
    p.fillRect(img.rect(), page);

    // Diagonal gradient from deep blue at the top left to a lighter blue at the bottom right.
    QLinearGradient header(0, 0, 800, 170);
    header.setColorAt(0, col::blueDeep);
    header.setColorAt(0.55, col::blue);
    header.setColorAt(1, QColor(64, 152, 232));
    QPainterPath band;
    band.moveTo(0, 0);
    band.lineTo(800, 0);
    band.lineTo(800, 150);
    // The band's lower edge curves from y 150 at the right edge to y 172 at the left.
    band.cubicTo(600, 190, 260, 130, 0, 172);
    band.closeSubpath();
    p.fillPath(band, header);
    // Decorative circles in the header.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i) {
        p.setBrush(QColor(255, 255, 255, 14 + 4 * i));
        // Six circles stepping right and down as they shrink, from (640, 30) with radius 70 to
        // (750, 75) with radius 25, each more opaque than the last.
        p.drawEllipse(QPointF(640 + 22 * i, 30 + 9 * i), 70 - 9 * i, 70 - 9 * i);
    }
    // A small browser window as the module's emblem.
    const QRectF emblem(40, 38, 74, 58);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawRoundedRect(emblem, 6, 6);
    p.setBrush(col::orange);
    p.drawRoundedRect(QRectF(emblem.left(), emblem.top(), emblem.width(), 13), 6, 6);
    // Squares off the lower corners of the rounded bar above, so only its top corners stay round.
    p.fillRect(QRectF(emblem.left(), emblem.top() + 7, emblem.width(), 6), col::orange);
    p.setBrush(col::blue);
    p.drawRect(QRectF(emblem.left() + 8, emblem.top() + 20, 24, 28));
    p.setPen(QPen(col::grey, 2));
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(emblem.left() + 38, emblem.top() + 22 + 7 * i), QPointF(emblem.right() - 8, emblem.top() + 22 + 7 * i));
    p.setPen(col::white);
    p.setFont(cjk(34, true));
    // drawText at a point puts the baseline there, so the title's glyphs rise above y 78.
    p.drawText(QPointF(132, 78), QStringLiteral("网页制作上机考试模拟练习系统"));
    p.setFont(cjk(15));
    p.setPen(QColor(255, 255, 255, 220));
    p.drawText(QPointF(134, 108), QStringLiteral("全国计算机应用技能考试 · 网页制作模块  单元练习 · 模拟考试 · 错题攻克"));

    // A light card behind the entry tiles.
    p.setPen(QPen(QColor(210, 224, 242), 1));
    p.setBrush(QColor(255, 255, 255, 170));
    // The card spans x 24 to 776 and y 186 to 430; the tiles are separate pictures shown over it.
    p.drawRoundedRect(QRectF(24, 186, 752, 244), 16, 16);
    p.setPen(col::blueDark);
    p.setFont(cjk(14, true));
    p.drawText(QRectF(44, 196, 120, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("学习中心"));
    p.setFont(cjk(11));
    p.setPen(col::grey);
    p.drawText(QRectF(44, 218, 120, 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("选择学习方式"));

    // The link areas are click areas over these texts.
    struct Link {
        QRectF r;
        QString text;
    } links[] = {
        {QRectF(32, 438, 188, 20), QStringLiteral("关于本软件 · 版本说明")},
        {QRectF(96, 456, 92, 20), QStringLiteral("访问官方网站")},
        {QRectF(202, 456, 92, 20), QStringLiteral("在线题库中心")},
        {QRectF(96, 496, 92, 20), QStringLiteral("在线咨询客服")},
        {QRectF(202, 496, 92, 20), QStringLiteral("学员交流群")},
    };
    p.setFont(cjk(12));
    // Each link is an orange dot 4 pixels in from its area's left, with the text indented by 12.
    for (const Link& l : links) {
        p.setPen(Qt::NoPen);
        p.setBrush(col::orange);
        p.drawEllipse(QPointF(l.r.left() + 4, l.r.center().y()), 2.5, 2.5);
        p.setPen(col::blueDark);
        p.drawText(l.r.adjusted(12, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, l.text);
    }
    p.setPen(QPen(col::line, 1, Qt::DashLine));
    // Dashed rule between the two rows of links.
    p.drawLine(QPointF(96, 486), QPointF(300, 486));

    // Tip box beside the links.
    p.setPen(QPen(QColor(244, 200, 150), 1));
    p.setBrush(QColor(255, 248, 238));
    p.drawRoundedRect(QRectF(318, 444, 180, 82), 8, 8);
    p.setPen(col::orange.darker(120));
    p.setFont(cjk(12, true));
    p.drawText(QRectF(330, 450, 160, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("学习建议"));
    p.setFont(cjk(11));
    p.setPen(col::text);
    // Word-wrapped into a 160 × 54 area inside the tip box.
    p.drawText(QRectF(330, 470, 160, 54), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("先按单元练习，再做模拟试卷；做错的题目会自动收入错题本。"));

    // Footer line above the information line.
    p.setPen(QPen(col::line, 1));
    // Ends 16 pixels from each side.
    p.drawLine(QPointF(16, 566), QPointF(784, 566));
    return img;
}

QImage topBar()
{
    // Same gradient scheme as the home header, over the whole 800 × 110 bar.
    QImage img = canvas(800, 110);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 800, 110);
    g.setColorAt(0, col::blueDeep);
    g.setColorAt(0.6, col::blue);
    g.setColorAt(1, QColor(64, 152, 232));
    p.fillRect(img.rect(), g);
    p.setPen(Qt::NoPen);
    // Five circles from (700, 90) with radius 60 to (772, 58) with radius 28.
    for (int i = 0; i < 5; ++i) {
        p.setBrush(QColor(255, 255, 255, 12 + 4 * i));
        p.drawEllipse(QPointF(700 + 18 * i, 90 - 8 * i), 60 - 8 * i, 60 - 8 * i);
    }
    return img;
}

QImage panelBackground()
{
    // Panel colour with a single rule along the top edge.
    QImage img = canvas(800, 460, QColor(250, 252, 255));
    QPainter p(&img);
    p.setPen(col::line);
    p.drawLine(0, 0, 800, 0);
    return img;
}

QImage unitLeftStrip()
{
    // 181 wide so the rule at x 180 lies inside the picture; the lower 48 pixels from y 410 form
    // the page buttons' tray with its own top rule.
    QImage img = canvas(181, 458, QColor(244, 248, 253));
    QPainter p(&img);
    p.setPen(col::line);
    p.drawLine(180, 0, 180, 458);
    // The page buttons' tray.
    p.fillRect(QRect(0, 410, 180, 48), QColor(228, 237, 249));
    p.drawLine(0, 410, 180, 410);
    return img;
}

// The chart: a grid of 10 % steps from the base line at y 258 (panel 370) up to y 20 (panel
// 132), a full bar for all questions at x 112-172 (panel 294-354), and room for the done and
// not-done bars at x 212-272 and 312-372.
QImage unitChart()
{
    // From the chart's top (1680 twips) down to the filter buttons (5700): the axis labels,
    // "0%" under the base line included, lie whole inside.
    QImage img = canvas(560, 268);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // base is the y of the 0 % line and full the height of 100 %: line i sits at 258 − 23.8 × i,
    // so 50 % is at y 139 and 100 % at y 20.
    const double base = 258, full = 238;
    p.setFont(cjk(11));
    for (int i = 0; i <= 10; ++i) {
        const double y = base - full * i / 10.0;
        // The 0 % line is grey and solid, the 100 % line solid in the grid colour, the others
        // dashed.
        p.setPen(QPen(i == 0 ? col::grey : QColor(224, 231, 241), 1, i == 0 || i == 10 ? Qt::SolidLine : Qt::DashLine));
        p.drawLine(QPointF(64, y), QPointF(420, y));
        // Labels every 20 %, right-aligned in the 58 pixels left of the axis at x 64.
        if (i % 2 == 0) {
            p.setPen(col::grey);
            p.drawText(QRectF(0, y - 9, 58, 18), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1%").arg(i * 10));
        }
    }
    p.setPen(QPen(col::grey, 1));
    p.drawLine(QPointF(64, base - full), QPointF(64, base));
    // Full bar: all questions.
    const QRectF all(112, base - full, 60, full);
    // Horizontal gradient across the full bar, which spans x 112 to 172 from the 100 % line to the
    // base line.
    QLinearGradient g(all.topLeft(), all.topRight());
    g.setColorAt(0, QColor(120, 180, 240));
    g.setColorAt(0.45, col::blue.lighter(115));
    g.setColorAt(1, col::blue);
    p.setPen(QPen(col::blue.darker(130), 1));
    p.setBrush(g);
    p.drawRect(all);

    // Legend at the right.
    struct Item {
        QColor c;
        QString text;
    } legend[] = {
        {col::blue, QStringLiteral("题目总数")},
        {QColor(52, 160, 64), QStringLiteral("已学题目")},
        {QColor(232, 112, 28), QStringLiteral("未学题目")},
    };
    p.setFont(cjk(12));
    // Legend rows 28 pixels apart from y 40, each a 14-pixel swatch at x 452 with its text from x
    // 474.
    for (int i = 0; i < 3; ++i) {
        const double y = 40 + 28 * i;
        p.setPen(Qt::NoPen);
        p.setBrush(legend[i].c);
        p.drawRoundedRect(QRectF(452, y, 14, 14), 3, 3);
        p.setPen(col::text);
        p.drawText(QRectF(474, y - 3, 86, 20), Qt::AlignLeft | Qt::AlignVCenter, legend[i].text);
    }
    return img;
}

QImage unitDecoration()
{
    // A 56-pixel rounded square with the chart icon inset by 6.
    QImage img = canvas(56, 56);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(col::blueSoft);
    p.drawRoundedRect(QRectF(0, 0, 56, 56), 12, 12);
    iconChart(p, QRectF(6, 6, 44, 44), col::blueDark);
    return img;
}

} // namespace

void writeHomePictures(const QString& dataFolder)
{
    // Accepts the folder with or without a trailing slash.
    const QString dir = dataFolder.endsWith('/') ? dataFolder : dataFolder + '/';
    auto put = [&](const QString& name, const QImage& img) { save(img, dir + name + QStringLiteral(".mxy")); };
    // face(n) names the picture "l200" plus n padded to two digits: 4 gives l20004, 86 gives
    // l20086.
    auto face = [&](int n, const QImage& img) { put(QStringLiteral("l200%1").arg(n, 2, 10, QLatin1Char('0')), img); };

    put(QStringLiteral("l20060"), windowPicture());
    put(QStringLiteral("l20051"), homeBackground());
    put(QStringLiteral("l20052"), topBar());
    put(QStringLiteral("l20053"), panelBackground());
    put(QStringLiteral("l20054"), unitLeftStrip());
    put(QStringLiteral("l20055"), unitChart());
    put(QStringLiteral("l20064"), unitDecoration());

    // Faces 0-3 are shared with the message box (its two buttons, minimise and close) and drawn
    // with its pictures; the home page hides 0 and 1 and uses 2 and 3 on the home screen.
    face(13, cornerButton(false, true));
    // Both corner faces use the on-bar look, white glyphs over a transparent background.
    face(14, cornerButton(true, true));

    face(4, tile(QStringLiteral("单元练习"), QStringLiteral("按章节逐题学习"), col::blue, iconBook));
    face(5, tile(QStringLiteral("模拟考试"), QStringLiteral("真题试卷 限时模考"), col::orange, iconPaper));
    face(6, tile(QStringLiteral("标记题"), QStringLiteral("复习标记的难题"), col::green, iconFlag));
    face(7, tile(QStringLiteral("错题本"), QStringLiteral("攻克做错的题目"), col::purple, iconWrong));

    face(8, bottomButton(QStringLiteral("升级"), iconUp));
    face(11, bottomButton(QStringLiteral("帮助"), iconHelp));
    face(12, bottomButton(QStringLiteral("官网"), iconGlobe));

    face(15, tabButton(QStringLiteral("首页"), iconHome));
    face(16, tabButton(QStringLiteral("单元练习"), iconBook));
    face(17, tabButton(QStringLiteral("模拟考试"), iconPaper));
    face(18, tabButton(QStringLiteral("标记题"), iconFlag));
    face(19, tabButton(QStringLiteral("错题本"), iconWrong));

    // Faces 20 to 25 all grey out when disabled; 24 and 25 repeat 22 and 23 exactly, so each pair
    // is one picture under two names.
    face(20, roundButton(120, 40, QStringLiteral("开始学习"), col::orange, 16, DisabledLook::Greyed, 8));
    face(21, roundButton(120, 40, QStringLiteral("抽取新试卷"), col::orange, 15, DisabledLook::Greyed, 8));
    face(22, roundButton(120, 40, QStringLiteral("开始练习"), col::orange, 16, DisabledLook::Greyed, 8));
    face(23, roundButton(80, 25, QStringLiteral("清除"), col::red, 12, DisabledLook::Greyed, 5));
    face(24, roundButton(120, 40, QStringLiteral("开始练习"), col::orange, 16, DisabledLook::Greyed, 8));
    face(25, roundButton(80, 25, QStringLiteral("清除"), col::red, 12, DisabledLook::Greyed, 5));

    const QString categories[] = {QStringLiteral("冲刺试卷"), QStringLiteral("模拟试卷"), QStringLiteral("随机组卷"),
                                  QStringLiteral("随机试卷")};
    // Paper categories are faces 28 to 31; the help topics follow at 32 to 36.
    for (int i = 0; i < 4; ++i)
        face(28 + i, sideItem(180, 50, categories[i]));
    const QString topics[] = {QStringLiteral("软件介绍"), QStringLiteral("备考指南"), QStringLiteral("考试大纲"),
                              QStringLiteral("答题技巧"), QStringLiteral("常见问题")};
    for (int i = 0; i < 5; ++i)
        face(32 + i, sideItem(180, 50, topics[i]));

    const QString filters[] = {QStringLiteral("全部题"), QStringLiteral("已学题"), QStringLiteral("未学题")};
    const QColor filterColours[] = {col::blue, QColor(52, 160, 64), QColor(232, 112, 28)};
    // Plain chips at 37 to 39, highlighted ones 50 higher at 87 to 89.
    for (int i = 0; i < 3; ++i) {
        face(37 + i, chip(60, 25, filters[i], false, filterColours[i]));
        face(87 + i, chip(60, 25, filters[i], true, filterColours[i]));
    }
    const QString reviews[] = {QStringLiteral("未复习"), QStringLiteral("已复习")};
    // Four faces from two captions: i % 2 alternates them, so 40 and 42 carry the first caption
    // and 41 and 43 the second; highlighted copies at 90 to 93.
    for (int i = 0; i < 4; ++i) {
        face(40 + i, chip(80, 25, reviews[i % 2], false, col::blue));
        face(90 + i, chip(80, 25, reviews[i % 2], true, col::blue));
    }

    // Face 44 is the only side item with a subtitle, and 58 high instead of 50.
    face(44, sideItem(180, 58, QStringLiteral("全部单元"), QStringLiteral("题库学习进度总览")));
    face(45, unitItem());
    // Faces 46 and 86 have no caption.
    face(46, roundButton(79, 37, QString(), QColor(143, 167, 196), 12, DisabledLook::Greyed, 6));
    face(86, roundButton(79, 37, QString(), col::blue, 12, DisabledLook::Greyed, 6));
    // The paper cards' start buttons: sprint papers and the others.
    face(47, roundButton(85, 30, QStringLiteral("开始考试"), col::blue, 13, DisabledLook::Greyed, 6));
    face(48, roundButton(85, 30, QStringLiteral("开始考试"), col::green, 13, DisabledLook::Greyed, 6));

    // The pointer of every home-page button: the pointing hand.
    QPoint hot;
    // Cursor number 4 drawn by cursorfile, saved with the hot spot it reports as 9l0015.mxy.
    const QImage hand = cursorfile::draw(4, &hot);
    textfile::writeBytes(dir + QStringLiteral("9l0015.mxy"), cursorfile::encode(hand, hot));
}
