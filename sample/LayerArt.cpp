// Small pictures shown in the editor's picture layers: opened drop-down lists, drawn context
// menus, the layer boxes and handles that drag steps move, and the pictures of the questions.

#include "PictureBook.h"
#include "Screens.h"

#include <QFontMetrics>
#include <QLinearGradient>

using art::Canvas;
namespace col = art::col;
using art::uiFont;

namespace {

QStringList itemsOf(const Params& p) { return p.get("items").split(QLatin1Char(','), Qt::KeepEmptyParts); }

// An opened drop-down list under a combo box.
std::unique_ptr<Canvas> dropList(const Params& p)
{
    const QStringList items = itemsOf(p);
    const int w = p.num("w", 120);
    const int rh = 18;
    auto c = std::make_unique<Canvas>(w, int(items.size()) * rh + 4, Qt::white);
    c->frame(QRect(0, 0, w, int(items.size()) * rh + 4), Qt::black);
    for (int i = 0; i < items.size(); ++i) {
        const QRect r(2, 2 + i * rh, w - 4, rh);
        const bool sel = p.is("sel", items.at(i));
        if (sel)
            c->fill(r, col::select);
        c->text(r.adjusted(4, 0, 0, 0), items.at(i), Qt::AlignLeft | Qt::AlignVCenter,
                sel ? QColor(Qt::white) : col::text);
        c->region(QStringLiteral("item.") + items.at(i), r);
    }
    return c;
}

// A context menu drawn as a picture (for steps that show the menu as the screen's state).
std::unique_ptr<Canvas> contextMenu(const Params& p)
{
    const QStringList items = itemsOf(p);
    int w = 140;
    for (const QString& it : items)
        w = std::max(w, Canvas(1, 1).textWidth(it) + 60);
    int h = 4;
    for (const QString& it : items)
        h += it == QLatin1String("-") ? 7 : 21;
    auto c = std::make_unique<Canvas>(w, h, QColor(252, 252, 252));
    c->frame(QRect(0, 0, w, h), QColor(120, 120, 120));
    c->fill(QRect(1, 1, 24, h - 2), QColor(238, 238, 232));
    int y = 2;
    for (const QString& it : items) {
        if (it == QLatin1String("-")) {
            c->line(28, y + 3, w - 4, y + 3, col::shadow);
            y += 7;
            continue;
        }
        const QRect r(2, y, w - 4, 21);
        const bool sel = p.is("sel", it);
        if (sel) {
            c->fill(r, QColor(193, 210, 238));
            c->frame(r, QColor(49, 106, 197));
        }
        QString shown = it;
        const bool sub = shown.endsWith(QLatin1Char('>'));
        if (sub)
            shown.chop(1);
        c->accelText(30, y + 2, shown);
        if (sub)
            c->text(QRect(w - 18, y, 12, 21), QStringLiteral("▶"), Qt::AlignCenter, col::text, uiFont(8));
        c->region(QStringLiteral("item.") + QString(shown).remove(QLatin1Char('&')), r);
        y += 21;
    }
    return c;
}

// A layer as the editor draws it: a box with its handle, its name and content.
std::unique_ptr<Canvas> layerBox(const Params& p)
{
    const int w = p.num("w", 160);
    const int h = p.num("h", 90);
    auto c = std::make_unique<Canvas>(w, h, QColor(p.get("bg", QStringLiteral("#FFF8DC"))));
    c->frame(QRect(0, 0, w, h), QColor(90, 90, 90));
    c->fill(QRect(0, 0, 14, 12), QColor(230, 230, 230));
    c->frame(QRect(0, 0, 14, 12), QColor(90, 90, 90));
    c->fill(QRect(4, 3, 6, 6), QColor(49, 106, 197));
    const QString content = p.get("text", QStringLiteral("特价线路：江南水乡三日游，仅需 998 元！"));
    const QRect textArea(8, 14, w - 16, h - 18);
    c->text(textArea, content, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, QColor(153, 0, 0), uiFont(12, true));
    c->keep(QStringLiteral("layer text"), QFontMetrics(uiFont(12, true)).boundingRect(textArea, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, content));
    c->text(QRect(w - 60, h - 16, 56, 14), p.get("name", QStringLiteral("Layer1")), Qt::AlignRight | Qt::AlignVCenter,
            col::grayText, uiFont(10));
    c->region(QStringLiteral("box"), QRect(0, 0, w, h));
    c->region(QStringLiteral("handle"), QRect(0, 0, 14, 12));
    return c;
}

// A thin bar that a drag step moves: a frame border or a table edge.
std::unique_ptr<Canvas> dragBar(const Params& p)
{
    const int w = p.num("w", 6);
    const int h = p.num("h", 200);
    auto c = std::make_unique<Canvas>(w, h, QColor(p.get("color", QStringLiteral("#6E6E6E"))));
    if (w > h) {
        c->line(0, 0, w - 1, 0, Qt::white);
        c->line(0, h - 1, w - 1, h - 1, QColor(60, 60, 60));
    } else {
        c->line(0, 0, 0, h - 1, Qt::white);
        c->line(w - 1, 0, w - 1, h - 1, QColor(60, 60, 60));
    }
    c->region(QStringLiteral("bar"), QRect(0, 0, w, h));
    return c;
}

// A file being dragged from the files panel: icon and name in a faint box.
std::unique_ptr<Canvas> dragFile(const Params& p)
{
    const QString name = p.get("name", QStringLiteral("banner.jpg"));
    auto c = std::make_unique<Canvas>(110, 22, QColor(225, 235, 250));
    c->frame(QRect(0, 0, 110, 22), QColor(120, 150, 200));
    c->icon(3, 3, name.endsWith(QLatin1String(".htm")) ? QStringLiteral("htm") : QStringLiteral("img"));
    c->text(QRect(22, 0, 86, 22), name);
    c->region(QStringLiteral("box"), QRect(0, 0, 110, 22));
    return c;
}

// Pictures shown with a question: how the finished page should look. Each is drawn for one
// task and records the code of its question ("for", unit and number as in the question file)
// in the picture file, so the bank check can tell a picture shown with another question.
// The pop-up is centred on the screen, over the editor's centre: a picture must leave free
// the places its question's steps point at.
std::unique_ptr<Canvas> questionPicture(const Params& p)
{
    const QString kind = p.get("kind", QStringLiteral("text"));
    // The table widened by its right border: small, so that the pop-up stays left of the
    // border the step drags (at 494 of the 800-pixel editor, 94 pixels right of its centre).
    const bool small = kind == QLatin1String("tablewidth");
    const int w = small ? 170 : 360;
    const int h = small ? 124 : 220;
    auto c = std::make_unique<Canvas>(w, h, Qt::white);
    c->note(QStringLiteral("Question"), p.get("for"));
    c->frame(QRect(0, 0, w, h), QColor(150, 150, 150));
    c->fill(QRect(1, 1, w - 2, 20), QColor(235, 235, 235));
    c->text(QRect(8, 1, w - 16, 20), QStringLiteral("效果图"), Qt::AlignLeft | Qt::AlignVCenter, col::text, uiFont(12, true));
    if (small) {
        // Three rows of three cells, 140 wide; the old right border dashed at 112.
        const QRect t(10, 30, 140, 60);
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k)
                c->frame(QRect(t.left() + k * t.width() / 3, t.top() + r * 20, t.width() / 3, 20), QColor(60, 60, 60));
        QPainter& painter = c->p();
        painter.save();
        painter.setPen(QPen(QColor(150, 150, 150), 1, Qt::DashLine));
        painter.drawLine(112, 26, 112, 94);
        painter.restore();
        c->line(114, 98, 148, 98, QColor(200, 0, 0), 2);
        c->line(142, 94, 148, 98, QColor(200, 0, 0), 2);
        c->line(142, 102, 148, 98, QColor(200, 0, 0), 2);
        c->text(QRect(6, 102, w - 12, 20), QStringLiteral("右边框拖到 540 像素处"), Qt::AlignLeft | Qt::AlignVCenter,
                QColor(153, 0, 0), uiFont(11));
    } else if (kind == QLatin1String("layout")) {
        c->fill(QRect(20, 30, 320, 36), QColor(0, 102, 153));
        c->text(QRect(20, 30, 320, 36), QStringLiteral("网站标志与导航栏"), Qt::AlignCenter, Qt::white, uiFont(14, true));
        c->fill(QRect(20, 70, 90, 110), QColor(230, 240, 250));
        c->text(QRect(20, 70, 90, 110), QStringLiteral("左侧栏"), Qt::AlignCenter, col::text, uiFont(12));
        c->fill(QRect(114, 70, 226, 110), QColor(255, 255, 230));
        c->text(QRect(114, 70, 226, 110), QStringLiteral("正文"), Qt::AlignCenter, col::text, uiFont(13));
        c->fill(QRect(20, 184, 320, 24), QColor(200, 200, 200));
        c->frame(QRect(20, 184, 320, 24), QColor(220, 0, 0), 2);
        c->text(QRect(20, 184, 320, 24), QStringLiteral("版权信息 → 库项目“copyright”"), Qt::AlignCenter, QColor(200, 0, 0),
                uiFont(11, true));
    } else {
        c->text(QRect(20, 30, 320, 160), p.get("text"), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, col::text, uiFont(13));
    }
    return c;
}

} // namespace

namespace screens {

void registerLayerArt(PictureBook& book)
{
    book.family(QStringLiteral("drop"), QStringLiteral("ls"), dropList);
    book.family(QStringLiteral("ctx"), QStringLiteral("cm"), contextMenu);
    book.family(QStringLiteral("layerbox"), QStringLiteral("lb"), layerBox);
    book.family(QStringLiteral("bar"), QStringLiteral("br"), dragBar);
    book.family(QStringLiteral("dragfile"), QStringLiteral("fd"), dragFile);
    book.family(QStringLiteral("qpic"), QStringLiteral("qp"), questionPicture);
}

} // namespace screens
