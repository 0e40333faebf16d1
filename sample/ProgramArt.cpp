// The program's own pictures: splash screen, window icon and logo, the message box's
// background, icons and button faces (four frames side by side: normal, hover, pressed,
// disabled).

#include "PictureBook.h"
#include "Screens.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

using art::Canvas;
namespace col = art::col;
using art::uiFont;

namespace {

// Sets every coordinate and pen width as a fraction of r, so the same mark serves the 20 to 72
// pixel uses below; save() and restore() keep the caller's pen, brush and hint.
void appGlyph(QPainter& p, const QRectF& r)
{
    // A page with a pen nib over a blue disc: the trainer's mark.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QRadialGradient g(r.center(), r.width() / 2);
    g.setColorAt(0, QColor(90, 170, 255));
    g.setColorAt(1, QColor(0, 84, 200));
    p.setBrush(g);
    p.setPen(QPen(QColor(0, 50, 140), r.width() / 32));
    // Inset by a pixel so the outline is not cut off at the edge of r.
    p.drawEllipse(r.adjusted(1, 1, -1, -1));
    // The page spans 28% to 68% of the width and 20% to 76% of the height.
    const QRectF page(r.left() + r.width() * 0.28, r.top() + r.height() * 0.2, r.width() * 0.4, r.height() * 0.56);
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(40, 40, 40), r.width() / 40));
    p.drawRect(page);
    p.setPen(QPen(QColor(0, 140, 70), r.width() / 20));
    for (int i = 0; i < 3; ++i) {
        // Three text lines at 25%, 45% and 65% of the page height, inset 15% from each side.
        const double y = page.top() + page.height() * (0.25 + 0.2 * i);
        p.drawLine(QPointF(page.left() + page.width() * 0.15, y), QPointF(page.right() - page.width() * 0.15, y));
    }
    QPainterPath pen;
    // A four-point nib slanting up to the right, crossing the page's right edge.
    pen.moveTo(r.left() + r.width() * 0.62, r.top() + r.height() * 0.78);
    pen.lineTo(r.left() + r.width() * 0.82, r.top() + r.height() * 0.42);
    pen.lineTo(r.left() + r.width() * 0.88, r.top() + r.height() * 0.46);
    pen.lineTo(r.left() + r.width() * 0.68, r.top() + r.height() * 0.82);
    pen.closeSubpath();
    p.setBrush(QColor(250, 180, 30));
    p.setPen(QPen(QColor(120, 70, 0), r.width() / 48));
    p.drawPath(pen);
    p.restore();
}

std::unique_ptr<Canvas> icon32(const Params&)
{
    // The whole 32 x 32 area is painted with the grey face colour before the glyph goes on.
    auto c = std::make_unique<Canvas>(32, 32, QColor(255, 255, 255));
    c->fill(QRect(0, 0, 32, 32), QColor(236, 233, 216));
    appGlyph(c->p(), QRectF(0, 0, 32, 32));
    return c;
}

std::unique_ptr<Canvas> splash(const Params&)
{
    auto c = std::make_unique<Canvas>(400, 200);
    QLinearGradient g(0, 0, 0, 200);
    g.setColorAt(0, QColor(20, 90, 190));
    g.setColorAt(1, QColor(4, 36, 96));
    c->p().fillRect(QRect(0, 0, 400, 200), g);
    // soft arcs
    c->p().save();
    c->p().setRenderHint(QPainter::Antialiasing, true);
    c->p().setPen(QPen(QColor(255, 255, 255, 40), 18));
    c->p().setBrush(Qt::NoBrush);
    // Both ellipses lie partly outside the 400 x 200 canvas, so only arcs of their translucent
    // outlines show.
    c->p().drawEllipse(QRect(220, -120, 320, 260));
    c->p().setPen(QPen(QColor(255, 255, 255, 25), 10));
    c->p().drawEllipse(QRect(-160, 90, 360, 240));
    c->p().restore();
    // The mark spans x 24 to 96, so the titles start at x 110, just to its right.
    appGlyph(c->p(), QRectF(24, 30, 72, 72));
    c->text(QRect(110, 34, 280, 34), QStringLiteral("网页制作"), Qt::AlignLeft | Qt::AlignVCenter, Qt::white, uiFont(28, true));
    c->text(QRect(112, 72, 280, 24), QStringLiteral("上机考试模拟练习系统"), Qt::AlignLeft | Qt::AlignVCenter,
            QColor(200, 225, 255), uiFont(16));
    // A one-pixel translucent rule between the subtitle, which ends at y 96, and the topic list at
    // y 121.
    c->fill(QRect(24, 118, 352, 1), QColor(255, 255, 255, 90));
    c->text(QRect(8, 121, 384, 18), QStringLiteral("站点·页面·文本·图像·链接·表格·表单·框架·层·样式·模板·发布"),
            Qt::AlignCenter, QColor(170, 200, 240), uiFont(11));
    // lower band where the start-up text is shown (the window's label sits at y = 144)
    c->fill(QRect(0, 138, 400, 36), QColor(0, 0, 0, 60));
    c->frame(QRect(0, 0, 400, 200), QColor(0, 30, 80));
    return c;
}

std::unique_ptr<Canvas> logo(const Params&)
{
    // The glyph is 21 pixels square at the left; the caption starts at x 26, clear of it.
    auto c = std::make_unique<Canvas>(116, 23, QColor(236, 233, 216));
    appGlyph(c->p(), QRectF(2, 1, 21, 21));
    c->text(QRect(26, 0, 90, 23), QStringLiteral("网页制作练习"), Qt::AlignLeft | Qt::AlignVCenter, QColor(0, 60, 150),
            uiFont(12, true));
    return c;
}

std::unique_ptr<Canvas> smallLogo(const Params&)
{
    auto c = std::make_unique<Canvas>(24, 24);
    QLinearGradient g(0, 0, 0, 24);
    g.setColorAt(0, QColor(61, 149, 255));
    g.setColorAt(1, QColor(0, 84, 227));
    c->p().fillRect(QRect(0, 0, 24, 24), g);
    appGlyph(c->p(), QRectF(2, 2, 20, 20));
    return c;
}

std::unique_ptr<Canvas> messageBack(const Params&)
{
    auto c = std::make_unique<Canvas>(370, 250, QColor(247, 249, 253));
    // A 36-pixel title band, then a 2-pixel orange strip under it; the lighter band from y 184 to
    // the bottom is set off by a line.
    QLinearGradient g(0, 0, 0, 36);
    g.setColorAt(0, QColor(61, 149, 255));
    g.setColorAt(1, QColor(0, 84, 227));
    c->p().fillRect(QRect(0, 0, 370, 36), g);
    c->fill(QRect(0, 36, 370, 2), QColor(255, 190, 60));
    c->fill(QRect(0, 184, 370, 66), QColor(232, 238, 248));
    c->line(0, 184, 369, 184, QColor(200, 210, 230));
    c->frame(QRect(0, 0, 370, 250), QColor(0, 60, 160));
    return c;
}

// confirm picks a blue disc with "?"; otherwise the icon is an amber triangle with "!".
std::unique_ptr<Canvas> questionIcon(bool confirm)
{
    auto c = std::make_unique<Canvas>(48, 48, QColor(247, 249, 253));
    c->p().save();
    c->p().setRenderHint(QPainter::Antialiasing, true);
    if (confirm) {
        QRadialGradient g(QPointF(20, 18), 26);
        g.setColorAt(0, QColor(120, 180, 255));
        g.setColorAt(1, QColor(20, 80, 200));
        c->p().setBrush(g);
        c->p().setPen(QPen(QColor(10, 50, 140), 1.5));
        c->p().drawEllipse(QRectF(4, 4, 40, 40));
    } else {
        QRadialGradient g(QPointF(20, 18), 26);
        g.setColorAt(0, QColor(255, 230, 120));
        g.setColorAt(1, QColor(235, 160, 20));
        c->p().setBrush(g);
        c->p().setPen(QPen(QColor(150, 90, 0), 1.5));
        QPolygonF t;
        t << QPointF(24, 4) << QPointF(45, 42) << QPointF(3, 42);
        c->p().drawPolygon(t);
    }
    c->p().setPen(confirm ? Qt::white : QColor(60, 40, 0));
    c->p().setFont(uiFont(26, true));
    // The "!" box starts 6 pixels lower than the "?" box so the mark sits in the triangle's wider
    // lower part.
    c->p().drawText(QRect(0, confirm ? 4 : 10, 48, 38), Qt::AlignCenter, confirm ? QStringLiteral("?") : QStringLiteral("!"));
    c->p().restore();
    return c;
}

// Four frames side by side: normal, hover, pressed, disabled.
std::unique_ptr<Canvas> buttonStrip(int w, int h, const QString& caption, bool closeBox, const QColor& base)
{
    // One frame per state, each w wide, with frame f starting at x f*w. E.g. 90 x 30 gives a 360 x
    // 30 strip with the pressed frame at x 180.
    auto c = std::make_unique<Canvas>(w * 4, h, QColor(247, 249, 253));
    for (int f = 0; f < 4; ++f) {
        const QRect r(f * w, 0, w, h);
        QColor top = base.lighter(150);
        QColor bottom = base;
        // Hover lightens both ends; pressed darkens the top and lightens the bottom, reversing the
        // light; disabled swaps base for greys.
        if (f == 1) {
            top = base.lighter(175);
            bottom = base.lighter(120);
        } else if (f == 2) {
            top = base.darker(120);
            bottom = base.lighter(110);
        } else if (f == 3) {
            top = QColor(225, 225, 225);
            bottom = QColor(200, 200, 200);
        }
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, top);
        g.setColorAt(1, bottom);
        c->p().save();
        c->p().setRenderHint(QPainter::Antialiasing, true);
        c->p().setBrush(g);
        c->p().setPen(QPen(f == 3 ? QColor(160, 160, 160) : base.darker(160), 1));
        // The half-pixel inset puts the one-pixel antialiased outline on pixel centres, so it
        // stays sharp and inside the frame.
        c->p().drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        // Close-box strips draw a glyph instead of text: a cross for "x", and for any other
        // caption a line along the bottom of the 6-pixel inset.
        if (closeBox) {
            c->p().setPen(QPen(f == 3 ? QColor(150, 150, 150) : QColor(Qt::white), 2));
            // The pressed frame shifts its glyph, and below its text, by one pixel right and down.
            const QRect x = r.adjusted(6, 6, -6, -6).translated(f == 2 ? 1 : 0, f == 2 ? 1 : 0);
            if (caption == QLatin1String("x")) {
                c->p().drawLine(x.topLeft(), x.bottomRight());
                c->p().drawLine(x.topRight(), x.bottomLeft());
            } else {
                c->p().drawLine(x.left(), x.bottom(), x.right(), x.bottom());
            }
        }
        c->p().restore();
        if (!closeBox)
            c->text(r.translated(f == 2 ? 1 : 0, f == 2 ? 1 : 0), caption, Qt::AlignCenter,
                    f == 3 ? QColor(150, 150, 150) : QColor(Qt::white), uiFont(13, true));
    }
    return c;
}

} // namespace

namespace screens {

void registerProgramArt(PictureBook& book)
{
    // Each id becomes a family whose only named picture is the reference without parameters; the
    // lambdas below adapt drawers that take arguments to the Drawer signature.
    book.fixed(QStringLiteral("l20059"), splash);
    book.fixed(QStringLiteral("l62011"), icon32);
    book.fixed(QStringLiteral("l62009"), logo);
    book.fixed(QStringLiteral("l20069"), messageBack);
    book.fixed(QStringLiteral("l20067"), smallLogo);
    book.fixed(QStringLiteral("l20071"), [](const Params&) { return questionIcon(true); });
    book.fixed(QStringLiteral("l20072"), [](const Params&) { return questionIcon(false); });
    // The two 90 x 30 text buttons differ only in caption and base colour; the 22 x 22 close-box
    // strips after them draw the "_" and "x" glyphs.
    book.fixed(QStringLiteral("l20000"),
               [](const Params&) { return buttonStrip(90, 30, QStringLiteral("取 消"), false, QColor(120, 130, 150)); });
    book.fixed(QStringLiteral("l20001"),
               [](const Params&) { return buttonStrip(90, 30, QStringLiteral("确 定"), false, QColor(30, 110, 220)); });
    book.fixed(QStringLiteral("l20002"),
               [](const Params&) { return buttonStrip(22, 22, QStringLiteral("_"), true, QColor(40, 110, 220)); });
    book.fixed(QStringLiteral("l20003"),
               [](const Params&) { return buttonStrip(22, 22, QStringLiteral("x"), true, QColor(210, 70, 40)); });
}

} // namespace screens
