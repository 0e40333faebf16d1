// The question panel's pictures, drawn when registered. Sizes follow the panel's design (pixels at 15 twips each):
// the panel is 332 x 242 with a 30-pixel title strip; the command buttons are 48 or 58 x 22,
// the picker buttons 30 x 30, the picker's and the candidate frame's buttons 55 x 22.
#include "panel_pictures.h"

#include "Canvas.h"
#include "PictureBook.h"

#include <QLinearGradient>
#include <QStringList>
#include <QPainterPath>

using art::Canvas;

namespace {

const QColor kStripTop(52, 120, 210);
const QColor kStripBottom(24, 80, 168);

// The panel's background: the title strip on top, the light face below.
std::unique_ptr<Canvas> background(const Params&)
{
    auto c = std::make_unique<Canvas>(332, 242, QColor(240, 240, 240));
    QPainter& p = c->p();
    QLinearGradient g(0, 0, 0, 30);
    g.setColorAt(0, kStripTop);
    g.setColorAt(1, kStripBottom);
    p.fillRect(QRect(0, 0, 332, 30), g);
    p.setPen(QColor(120, 170, 235));
    p.drawLine(0, 0, 331, 0);
    p.setPen(QColor(16, 56, 120));
    p.drawLine(0, 29, 331, 29);
    p.setPen(QColor(150, 150, 150));
    p.drawRect(QRect(0, 0, 331, 241));
    return c;
}

// Four frames side by side (normal, hover, pressed, disabled) of a rounded button with an
// optional caption drawn into the face.
std::unique_ptr<Canvas> strip(int w, int h, const QString& caption, const QColor& base, const QColor& ink,
                              int pixelSize = 12)
{
    auto c = std::make_unique<Canvas>(w * 4, h, QColor(240, 240, 240));
    QPainter& p = c->p();
    for (int f = 0; f < 4; ++f) {
        const QRect r(f * w, 0, w, h);
        QColor top = base.lighter(112);
        QColor bottom = base.darker(108);
        QColor edge = base.darker(150);
        QColor text = ink;
        if (f == 1) {
            top = base.lighter(130);
            bottom = base.lighter(105);
            edge = QColor(230, 150, 20);
        } else if (f == 2) {
            top = base.darker(115);
            bottom = base.lighter(105);
        } else if (f == 3) {
            top = QColor(236, 236, 236);
            bottom = QColor(214, 214, 214);
            edge = QColor(170, 170, 170);
            text = QColor(160, 160, 160);
        }
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, top);
        g.setColorAt(1, bottom);
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setBrush(g);
        p.setPen(QPen(edge, 1));
        p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        p.restore();
        if (!caption.isEmpty()) {
            const QRect t = r.translated(f == 2 ? 1 : 0, f == 2 ? 1 : 0);
            c->text(t, caption, Qt::AlignCenter, text, art::uiFont(pixelSize));
        }
    }
    return c;
}

const QColor kCommand(226, 236, 250);
const QColor kCommandInk(20, 50, 110);
const QColor kExam(255, 236, 200);
const QColor kExamInk(130, 60, 0);

// The input-method setting button: a small drop arrow.
std::unique_ptr<Canvas> imeSetting(const Params&)
{
    auto c = strip(16, 18, QString(), QColor(210, 222, 240), kCommandInk);
    QPainter& p = c->p();
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int f = 0; f < 4; ++f) {
        QPainterPath tri;
        const double x = f * 16 + 4 + (f == 2 ? 1 : 0);
        const double y = 7 + (f == 2 ? 1 : 0);
        tri.moveTo(x, y);
        tri.lineTo(x + 8, y);
        tri.lineTo(x + 4, y + 5);
        tri.closeSubpath();
        p.fillPath(tri, f == 3 ? QColor(160, 160, 160) : kCommandInk);
    }
    return c;
}

} // namespace

namespace screens {

void registerPanelArt(PictureBook& book)
{
    book.fixed(QStringLiteral("l01046"), background);

    // Command buttons CmdGN(0..11): the caption is part of the face.
    const char* captions[12] = {"上一题", "下一题", "重做本题", "标记本题", "选题", "退出练习",
                                "操作提示", "观看演示", "交卷", "考生信息", "查看答案", "取消标记"};
    for (int i = 0; i < 12; ++i) {
        const int w = (i == 0 || i == 1 || i == 4) ? 48 : 58;
        const bool examSet = i >= 8 && i <= 10;
        const QString caption = QString::fromUtf8(captions[i]);
        book.fixed(QStringLiteral("l010%1").arg(i, 2, 10, QLatin1Char('0')), [=](const Params&) {
            return strip(w, 22, caption, examSet ? kExam : kCommand, examSet ? kExamInk : kCommandInk);
        });
    }
    // The mark buttons' faces in exams.
    book.fixed(QStringLiteral("l01053"),
               [](const Params&) { return strip(58, 22, QStringLiteral("标记本题"), kExam, kExamInk); });
    book.fixed(QStringLiteral("l01054"),
               [](const Params&) { return strip(58, 22, QStringLiteral("取消标记"), kExam, kExamInk); });

    // The picture button (its caption is set by the panel) and the input-method setting button.
    book.fixed(QStringLiteral("l01044"),
               [](const Params&) { return strip(58, 22, QString(), QColor(250, 246, 214), Qt::black); });
    book.fixed(QStringLiteral("l01043"), imeSetting);

    // Picker buttons: not visited, visited, marked (the number is the button's caption).
    book.fixed(QStringLiteral("l01030"),
               [](const Params&) { return strip(30, 30, QString(), QColor(246, 246, 246), Qt::black); });
    book.fixed(QStringLiteral("l01031"),
               [](const Params&) { return strip(30, 30, QString(), QColor(196, 232, 196), Qt::black); });
    book.fixed(QStringLiteral("l01032"),
               [](const Params&) { return strip(30, 30, QString(), QColor(255, 206, 120), Qt::black); });

    // Close / return, previous page, next page.
    book.fixed(QStringLiteral("l01045"),
               [](const Params&) { return strip(55, 22, QStringLiteral("返回"), kCommand, kCommandInk); });
    book.fixed(QStringLiteral("l01047"),
               [](const Params&) { return strip(55, 22, QStringLiteral("上一页"), kCommand, kCommandInk); });
    book.fixed(QStringLiteral("l01048"),
               [](const Params&) { return strip(55, 22, QStringLiteral("下一页"), kCommand, kCommandInk); });

    // The panel loads them by name whether or not a step names them.
    QStringList ids = {QStringLiteral("l01046"), QStringLiteral("l01053"), QStringLiteral("l01054"),
                       QStringLiteral("l01044"), QStringLiteral("l01043"), QStringLiteral("l01030"),
                       QStringLiteral("l01031"), QStringLiteral("l01032"), QStringLiteral("l01045"),
                       QStringLiteral("l01047"), QStringLiteral("l01048")};
    for (int i = 0; i < 12; ++i)
        ids << QStringLiteral("l010%1").arg(i, 2, 10, QLatin1Char('0'));
    for (const QString& id : ids)
        book.get(id);
}

} // namespace screens
