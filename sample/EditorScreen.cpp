// The simulated web-page editor's main screen, 800 x 600 pixels: title bar, menu bar, tool bar,
// insert bar, the document window with the page being edited, the panel group on the right and
// the property inspector at the bottom. Parameters choose the page, the selection, the panel
// and the values shown, so every step of a task gets a matching screen.

#include "PictureBook.h"
#include "Screens.h"

#include <QLinearGradient>
#include <QPainterPath>

using art::Canvas;
namespace col = art::col;
using art::uiFont;

namespace {

// Ten menu titles in bar order; menuBar names each region menu.1 ... menu.10 by position, so
// reordering this list renames the regions.
const QStringList kMenuTitles = {QStringLiteral("文件(&F)"), QStringLiteral("编辑(&E)"), QStringLiteral("查看(&V)"),
                                 QStringLiteral("插入(&I)"), QStringLiteral("格式(&O)"), QStringLiteral("工具(&T)"),
                                 QStringLiteral("表格(&A)"), QStringLiteral("框架(&R)"), QStringLiteral("窗口(&W)"),
                                 QStringLiteral("帮助(&H)")};

// One insert-bar button: kind picks the icon and forms the region name ins.<kind>; tip holds the
// button's caption text.
struct InsertButton {
    QString kind;
    QString tip;
};

// Returns the buttons for one insert-bar category by exact string match; any category not listed
// here, including the default 常用 and the HTML and 收藏夹 tabs, gets the common set of eleven.
QList<InsertButton> insertButtons(const QString& category)
{
    if (category == QStringLiteral("表单"))
        return {{"form", "表单"},         {"textfield", "文本字段"}, {"hidden", "隐藏域"},
                {"textarea", "文本区域"}, {"checkbox", "复选框"},    {"radio", "单选按钮"},
                {"list", "列表/菜单"},    {"imagefield", "图像域"},  {"filefield", "文件域"},
                {"submit", "按钮"}};
    if (category == QStringLiteral("布局"))
        return {{"table", "表格"}, {"layer", "绘制层"}, {"frames", "框架"}, {"hr", "水平线"}};
    if (category == QStringLiteral("文本"))
        return {{"bold", "粗体"}, {"italic", "斜体"}, {"ul", "项目列表"}, {"ol", "编号列表"}, {"hr", "水平线"}};
    if (category == QStringLiteral("模板"))
        return {{"tpl", "创建模板"}, {"edit", "可编辑区域"}, {"lib", "库项目"}};
    return {{"link", "超级链接"}, {"email", "电子邮件链接"}, {"anchor", "命名锚记"}, {"table", "表格"},
            {"layer", "绘制层"},  {"image", "图像"},         {"media", "媒体"},     {"date", "日期"},
            {"comment", "注释"},  {"tpl", "模板"},           {"hr", "水平线"}};
}

// ---------------------------------------------------------------- frame of the window

void titleBar(Canvas& c, const Params& p)
{
    // Vertical gradient over the 25-px bar: col::titleB at the top, col::titleA a fifth of the way
    // down, a fixed dark blue at the bottom.
    QLinearGradient g(0, 0, 0, 25);
    g.setColorAt(0, col::titleB);
    g.setColorAt(0.2, col::titleA);
    g.setColorAt(1, QColor(0, 61, 178));
    c.p().fillRect(QRect(0, 0, 800, 25), g);
    // program icon: a small page with a pen
    c.fill(QRect(6, 5, 14, 15), QColor(255, 255, 255));
    c.frame(QRect(6, 5, 14, 15), QColor(20, 60, 140));
    c.fill(QRect(8, 8, 10, 2), QColor(0, 140, 70));
    c.fill(QRect(8, 12, 10, 2), QColor(0, 140, 70));
    c.fill(QRect(8, 16, 6, 2), QColor(0, 140, 70));
    const QString site = p.get("site", QStringLiteral("我的站点"));
    const QString doc = p.get("doc", QStringLiteral("index.htm"));
    // nosite=1 shows only the document name; otherwise title, site and document, with a trailing *
    // when dirty=1. With no parameters this gives 网页设计器 - [无标题文档 (我的站点/index.htm)].
    const QString caption = p.is("nosite", "1") ? QStringLiteral("网页设计器 - [%1]").arg(doc)
                                                : QStringLiteral("网页设计器 - [%1 (%2/%3)%4]")
                                                      .arg(p.get("title", QStringLiteral("无标题文档")), site, doc,
                                                           p.is("dirty", "1") ? QStringLiteral("*") : QString());
    c.text(QRect(26, 0, 600, 25), caption, Qt::AlignLeft | Qt::AlignVCenter, Qt::white, uiFont(12, true));
    // minimise, maximise, close
    const char* glyphs[] = {"min", "max", "close"};
    // Three caption buttons 24 px apart from x 727; the third, the close button, gets the
    // orange-red fill.
    for (int i = 0; i < 3; ++i) {
        const QRect b(727 + i * 24, 2, 21, 21);
        c.p().save();
        c.p().setRenderHint(QPainter::Antialiasing, true);
        c.p().setBrush(i == 2 ? QColor(222, 87, 48) : QColor(46, 110, 228));
        c.p().setPen(QPen(Qt::white, 1));
        c.p().drawRoundedRect(QRectF(b).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        c.p().setPen(QPen(Qt::white, 2));
        // The glyph name picks the drawing: a bar for min, a box for max, and an X otherwise.
        if (QLatin1String(glyphs[i]) == QLatin1String("min"))
            c.p().drawLine(b.left() + 6, b.bottom() - 6, b.left() + 12, b.bottom() - 6);
        else if (QLatin1String(glyphs[i]) == QLatin1String("max"))
            c.p().drawRect(b.adjusted(5, 5, -6, -6));
        else {
            c.p().drawLine(b.left() + 6, b.top() + 6, b.right() - 6, b.bottom() - 6);
            c.p().drawLine(b.right() - 6, b.top() + 6, b.left() + 6, b.bottom() - 6);
        }
        c.p().restore();
    }
}

void menuBar(Canvas& c, const Params& p)
{
    c.fill(QRect(0, 25, 800, 25), col::face);
    c.line(0, 49, 799, 49, col::shadow);
    for (int i = 0; i < kMenuTitles.size(); ++i) {
        // Title i starts at MenuBarLeftPx + i * MenuTitleStepPx; its region begins 6 px left of
        // that and is 52 px wide.
        const int x = screens::MenuBarLeftPx + i * screens::MenuTitleStepPx;
        c.region(QStringLiteral("menu.%1").arg(i + 1), QRect(x - 6, 27, 52, 21));
        // menu=0 hides the titles but still records their regions, so steps can point at them.
        if (!p.is("menu", "0"))
            c.accelText(x, screens::MenuBarTopPx, kMenuTitles.at(i));
    }
}

void toolBar(Canvas& c)
{
    c.fill(QRect(0, 50, 800, 26), col::face);
    c.line(0, 50, 799, 50, Qt::white);
    c.line(0, 75, 799, 75, col::shadow);
    // grip
    for (int y = 54; y < 72; y += 3)
        c.fill(QRect(3, y, 2, 2), col::shadow);
    // "|" entries draw an etched separator and advance 8 px; every other entry is an icon with a
    // tb.<kind> region, advancing 24. So new is at x 10, open at 34, save at 58, saveall at 82,
    // and cut at 114 after the first separator.
    const QStringList kinds = {"new", "open", "save", "saveall", "|", "cut", "copy", "paste", "|",
                               "undo", "redo", "|", "preview", "refresh", "|", "help"};
    int x = 10;
    for (const QString& k : kinds) {
        if (k == QLatin1String("|")) {
            c.line(x + 2, 54, x + 2, 71, col::shadow);
            c.line(x + 3, 54, x + 3, 71, Qt::white);
            x += 8;
            continue;
        }
        c.icon(x + 3, 55, k);
        c.region(QStringLiteral("tb.") + k, QRect(x, 52, 23, 22));
        x += 24;
    }
}

void insertBar(Canvas& c, const Params& p)
{
    // ins selects both the highlighted tab and the button set below it; default 常用.
    const QString category = p.get("ins", QStringLiteral("常用"));
    c.fill(QRect(0, 76, 800, 46), col::face);
    c.line(0, 121, 799, 121, col::shadow);
    c.text(QRect(6, 77, 30, 18), QStringLiteral("插入"), Qt::AlignLeft | Qt::AlignVCenter, col::text,
           uiFont(12, true));
    const QStringList cats = {"常用", "布局", "表单", "文本", "HTML", "模板", "收藏夹"};
    int x = 40;
    for (const QString& cat : cats) {
        // Each tab is its text width plus 16, placed left to right with 2-px gaps, so tab
        // positions depend on the font's metrics.
        const int w = c.textWidth(cat) + 16;
        const QRect t(x, 78, w, 18);
        const bool sel = cat == category;
        // The selected tab gets a light fill, a frame and an orange line along its top edge.
        if (sel) {
            c.fill(t, QColor(252, 252, 254));
            c.frame(t, col::shadow);
            c.line(t.left() + 1, t.top() + 1, t.right() - 1, t.top() + 1, QColor(255, 200, 60));
        }
        c.text(t, cat, Qt::AlignCenter, sel ? col::text : QColor(60, 60, 60), uiFont(12, sel));
        c.region(QStringLiteral("ins.tab.") + cat, t);
        x += w + 2;
    }
    // Light strip holding the buttons of the chosen category.
    c.fill(QRect(2, 96, 796, 25), QColor(252, 252, 254));
    const auto buttons = insertButtons(category);
    x = 8;
    for (const auto& b : buttons) {
        const QRect r(x, 97, 24, 23);
        // A button is highlighted when it is the tooltip anchor (tipat) or the pressed control,
        // both named ins.<kind>.
        if (p.is("tipat", QStringLiteral("ins.") + b.kind) || p.is("pressed", QStringLiteral("ins.") + b.kind)) {
            c.fill(r, QColor(255, 238, 194));
            c.frame(r, QColor(75, 75, 111));
        }
        c.icon(x + 4, 101, b.kind);
        c.region(QStringLiteral("ins.") + b.kind, r);
        // Buttons are 24 wide on a 26-px step from x 8: the fourth sits at x 86.
        x += 26;
    }
}

// ---------------------------------------------------------------- page content

void selectionHandles(Canvas& c, const QRect& r)
{
    // Black frame one pixel outside r, plus eight 5 x 5 handles centred on the corners and edge
    // midpoints.
    c.frame(r.adjusted(-1, -1, 1, 1), Qt::black);
    const QList<QPoint> pts = {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight(),
                               QPoint(r.center().x(), r.top()), QPoint(r.center().x(), r.bottom()),
                               QPoint(r.left(), r.center().y()), QPoint(r.right(), r.center().y())};
    for (const QPoint& pt : pts)
        c.fill(QRect(pt.x() - 2, pt.y() - 2, 5, 5), Qt::black);
}

// When selected, the highlight covers only the text width + 2 rather than all of r, and the text
// turns white; otherwise the text is drawn in fg. The text is always vertically centred.
void selectedText(Canvas& c, const QRect& r, const QString& s, const QFont& f, bool selected, const QColor& fg,
                  int align = Qt::AlignLeft)
{
    if (selected) {
        const int w = c.textWidth(s, f) + 2;
        QRect hr = r;
        // Only an exact AlignHCenter centres the highlight on r; any other align starts it at r's
        // left. Callers pass AlignHCenter without other flags.
        if (align == Qt::AlignHCenter)
            hr = QRect(r.center().x() - w / 2, r.top(), w, r.height());
        else
            hr.setWidth(w);
        c.fill(hr, col::select);
    }
    c.text(r, s, align | Qt::AlignVCenter, selected ? QColor(Qt::white) : fg, f);
}

// Landscape scaled to r: a sky gradient, a sun a fifth of the width in from the right, two
// quadratic hills and a translucent strip over the bottom 18%, then a grey frame.
void banner(Canvas& c, const QRect& r)
{
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, QColor(120, 180, 240));
    sky.setColorAt(1, QColor(200, 230, 250));
    c.p().fillRect(r, sky);
    c.p().save();
    c.p().setRenderHint(QPainter::Antialiasing, true);
    c.p().setPen(Qt::NoPen);
    c.p().setBrush(QColor(255, 220, 80));
    // Sun radius is height / 9 + 2: the default 100-px picture gives 11 + 2 = 13.
    c.p().drawEllipse(QPoint(r.right() - r.width() / 5, r.top() + r.height() / 4), r.height() / 9 + 2, r.height() / 9 + 2);
    QPainterPath hills;
    hills.moveTo(r.left(), r.bottom());
    hills.lineTo(r.left(), r.top() + r.height() * 0.65);
    // Each quadTo passes through a control point above the line, so the hills peak near a quarter
    // and three quarters of the width.
    hills.quadTo(r.left() + r.width() * 0.25, r.top() + r.height() * 0.35, r.left() + r.width() * 0.5,
                 r.top() + r.height() * 0.62);
    hills.quadTo(r.left() + r.width() * 0.75, r.top() + r.height() * 0.45, r.right(), r.top() + r.height() * 0.6);
    hills.lineTo(r.right(), r.bottom());
    hills.closeSubpath();
    c.p().setBrush(QColor(70, 150, 80));
    c.p().drawPath(hills);
    c.p().setBrush(QColor(60, 120, 200, 180));
    c.p().drawRect(QRectF(r.left(), r.top() + r.height() * 0.82, r.width(), r.height() * 0.18 + 1));
    c.p().restore();
    c.frame(r, QColor(90, 90, 90));
}

void logoPicture(Canvas& c, const QRect& r)
{
    c.fill(r, QColor(255, 250, 235));
    c.p().save();
    c.p().setRenderHint(QPainter::Antialiasing, true);
    c.p().setPen(Qt::NoPen);
    c.p().setBrush(QColor(250, 160, 30));
    // The circle is the height minus 8, capped at 30: a 100-px picture gets 30, a 20-px one 12.
    // The name text starts 8 px past it.
    const int d = std::min(r.height() - 8, 30);
    c.p().drawEllipse(QRect(r.left() + 4, r.top() + (r.height() - d) / 2, d, d));
    c.p().restore();
    c.text(QRect(r.left() + d + 8, r.top(), r.width() - d - 10, r.height()), QStringLiteral("阳光旅行"),
           Qt::AlignLeft | Qt::AlignVCenter, QColor(200, 90, 0), uiFont(14, true));
    c.frame(r, QColor(200, 180, 140));
}

// Where a page draws: the white canvas of the document window and the content origin inside it.
struct PageArea {
    QRect canvas; // white area of the document window
    int x0;       // left margin of the content
    int y0;       // top of the content
};

// Lays out the home page top to bottom, moving y past each block: heading, two paragraph lines,
// picture with the route list beside it, link line, optional rule, footer. Each block names its
// rectangle page.<part> for steps, and sel picks which part draws as selected.
void pageHome(Canvas& c, const Params& p, const PageArea& a)
{
    const QString sel = p.get("sel");
    // linkcolor is parsed by QColor from a name such as #0000CC; the same colour serves the route
    // links, the main link and the mail text.
    const QColor linkColor(p.get("linkcolor", QStringLiteral("#0000CC")));
    int y = a.y0;
    // heading
    const bool h1 = p.get("fmt") == QLatin1String("h1");
    QFont hf = uiFont(h1 ? 24 : 18, true);
    const QString headingClass = p.get("hclass");
    // hclass=title turns the heading dark red; otherwise it is dark blue.
    QColor headColor = p.is("hclass", "title") ? QColor(153, 0, 0) : QColor(0, 51, 102);
    // hbg fills behind the heading before its text is drawn, sized to the same line height.
    if (p.has("hbg"))
        c.fill(QRect(a.x0 - 2, y - 1, 540, h1 ? 34 : 28), QColor(p.get("hbg")));
    const QString heading = p.get("heading", QStringLiteral("欢迎访问阳光旅行社"));
    const int hh = h1 ? 34 : 28;
    selectedText(c, QRect(a.x0, y, 540, hh), heading, hf, sel == QLatin1String("heading"), headColor,
                 p.is("halign", "center") ? int(Qt::AlignHCenter) : int(Qt::AlignLeft));
    // The heading's region covers only its text width + 4, not the 540-px line; keep records the
    // same rectangle under "page heading".
    c.region(QStringLiteral("page.heading"), QRect(a.x0, y, c.textWidth(heading, hf) + 4, hh));
    c.keep(QStringLiteral("page heading"), QRect(a.x0, y, c.textWidth(heading, hf) + 4, hh));
    // caret=top draws a caret just left of the heading, 8 px shorter than its line.
    if (p.is("caret", "top"))
        c.fill(QRect(a.x0 - 2, y + 4, 1, hh - 8), Qt::black);
    // The border needs both hclass=title and hborder=1.
    if (p.is("hclass", "title") && p.is("hborder", "1"))
        c.frame(QRect(a.x0 - 3, y - 2, 546, hh + 4), QColor(153, 0, 0));
    y += hh + 4;
    // paragraph
    const QStringList para = {p.get("para1", QStringLiteral("阳光旅行社成立于2008年，专业经营国内外旅游线路，")),
                              p.get("para2", QStringLiteral("为您提供贴心周到的旅行服务。"))};
    // align=center centres both paragraph lines; the highlight follows through selectedText.
    const bool centre = p.is("align", "center");
    for (int i = 0; i < para.size(); ++i) {
        const QRect lr(a.x0, y + i * 20, 540, 20);
        selectedText(c, lr, para.at(i), uiFont(13), sel == QLatin1String("para"), col::text,
                     centre ? int(Qt::AlignHCenter) : int(Qt::AlignLeft));
    }
    // page.para covers both 20-px lines; page.para.end starts just right of the second line's
    // text.
    c.region(QStringLiteral("page.para"), QRect(a.x0, y, 360, 40));
    c.region(QStringLiteral("page.para.end"), QRect(a.x0 + c.textWidth(para.at(1), uiFont(13)) + 2, y + 20, 60, 20));
    y += 46;
    // picture and the list of routes beside it
    const int iw = p.num("imgw", 180);
    const int ih = p.num("imgh", 100);
    const int border = p.num("imgborder", 0);
    QRect img(a.x0 + border, y + border, std::min(iw, 300), std::min(ih, 140));
    // img=0 leaves the picture out, img=logo draws the logo, any other value the banner.
    if (!p.is("img", "0")) {
        if (p.is("img", "logo"))
            logoPicture(c, img);
        else
            banner(c, img);
        // Each border pixel is one frame further out: border 2 draws frames 1 and 2 px outside
        // img.
        for (int b = 0; b < border; ++b)
            c.frame(img.adjusted(-b - 1, -b - 1, b + 1, b + 1), Qt::black);
        if (sel == QLatin1String("image"))
            selectionHandles(c, img);
        c.region(QStringLiteral("page.image"), img);
    } else {
        // With no picture the width becomes 0, so img.right() falls just left of its start and the
        // route list's x comes from the x0 + 200 floor.
        img.setWidth(0);
        c.region(QStringLiteral("page.imageplace"), QRect(a.x0, y, 60, 20));
        if (p.is("caret", "image"))
            c.fill(QRect(a.x0 + 1, y + 2, 1, 16), Qt::black);
    }
    // The route list starts 20 px right of the picture but never nearer than x0 + 200: the default
    // 180-px banner ends at x0 + 179, giving x0 + 199 and so x0 + 200; a 250-px picture gives x0 +
    // 269.
    const int lx = std::max(a.x0 + 200, img.right() + 20);
    c.text(QRect(lx, y, 240, 20), QStringLiteral("热门线路："), Qt::AlignLeft | Qt::AlignVCenter, QColor(0, 102, 0),
           uiFont(13, true));
    const QStringList routes = {"江南水乡三日游", "北京文化五日游", "海南阳光七日游"};
    for (int i = 0; i < routes.size(); ++i) {
        const QString key = QStringLiteral("route%1").arg(i + 1);
        QFont rf = uiFont(13);
        // routelink=n underlines route n (1-based) and draws it in linkColor.
        const bool linked = p.is("routelink", QString::number(i + 1));
        rf.setUnderline(linked);
        c.text(QRect(lx, y + (i + 1) * 20, 14, 20), QStringLiteral("·"), Qt::AlignLeft | Qt::AlignVCenter, col::text, rf);
        // Each route's rectangle fits its text, so its region is the width of the words plus 4.
        const QRect tr(lx + 14, y + (i + 1) * 20, c.textWidth(routes.at(i), rf) + 4, 20);
        selectedText(c, tr, routes.at(i), rf, sel == key, linked ? linkColor : col::text);
        c.region(QStringLiteral("page.") + key, tr);
    }
    c.region(QStringLiteral("page.routes"), QRect(lx, y, 200, 80));
    // links
    const int ly = y + 84;
    QFont lf = uiFont(13);
    lf.setUnderline(true);
    const QString linkText = p.get("linktext", QStringLiteral("联系我们"));
    // linked=0 draws the link text in the plain text colour, still underlined.
    selectedText(c, QRect(lx, ly, 80, 20), linkText, lf, sel == QLatin1String("link"),
                 p.is("linked", "0") ? col::text : linkColor);
    c.region(QStringLiteral("page.link"), QRect(lx, ly, c.textWidth(linkText, lf) + 4, 20));
    // mail draws an address to the right of the link with its own page.mail region.
    if (p.has("mail")) {
        c.text(QRect(lx + 90, ly, 120, 20), p.get("mail"), Qt::AlignLeft | Qt::AlignVCenter, linkColor, lf);
        c.region(QStringLiteral("page.mail"), QRect(lx + 90, ly, 100, 20));
    }
    // The footer goes below whichever ends lower: the picture plus 10 or the link line plus 26.
    y = std::max(img.bottom() + 10, ly + 26);
    if (p.has("anchor")) {
        // anchor marker at the top of the page
        c.icon(a.x0 - 6, a.y0 - 8, QStringLiteral("anchor"));
    }
    // hr draws a two-tone rule across 540 px and pushes the footer down 10.
    if (p.has("hr")) {
        c.fill(QRect(a.x0, y + 2, 540, 2), QColor(150, 150, 150));
        c.fill(QRect(a.x0, y + 4, 540, 1), QColor(230, 230, 230));
        y += 10;
    }
    // footer
    const QString footer = p.get("footer", QStringLiteral("版权所有 © 2026 阳光旅行社"));
    selectedText(c, QRect(a.x0, y, 300, 20), footer, uiFont(12), sel == QLatin1String("footer"),
                 QColor(90, 90, 90));
    c.region(QStringLiteral("page.footer"), QRect(a.x0, y, c.textWidth(footer, uiFont(12)) + 4, 20));
    y += 22;
    // extra adds a line of text under the footer, at the spot named page.end.
    if (p.has("extra"))
        c.text(QRect(a.x0, y, 400, 20), p.get("extra"), Qt::AlignLeft | Qt::AlignVCenter, col::text, uiFont(13));
    c.region(QStringLiteral("page.end"), QRect(a.x0, y, 300, 20));
    // caret=end puts the caret at the start of that last line.
    if (p.is("caret", "end"))
        c.fill(QRect(a.x0 + 1, y + 2, 1, 16), Qt::black);
    if (p.is("caret", "para"))
        c.fill(QRect(a.x0 + c.textWidth(para.at(1), uiFont(13)) + 2, y - 80, 1, 16), Qt::black);
    Q_UNUSED(headingClass);
}

void pageTable(Canvas& c, const Params& p, const PageArea& a)
{
    const QString sel = p.get("sel");
    int y = a.y0;
    const QString heading = p.get("heading", QStringLiteral("旅游线路价格表"));
    c.text(QRect(a.x0, y, 400, 26), heading, Qt::AlignLeft | Qt::AlignVCenter, QColor(0, 51, 102), uiFont(17, true));
    c.keep(QStringLiteral("page heading"), QRect(a.x0, y, c.textWidth(heading, uiFont(17, true)) + 4, 26));
    y += 32;
    // rows and cols default to 4 x 4; tblw (default 480) is capped at 540, and each column gets tw
    // / cols pixels, so the table is narrower after rounding: 480 over 7 columns gives 68-px
    // columns and a 476-px table.
    const int rows = p.num("rows", 4);
    const int cols = p.num("cols", 4);
    const int tw = std::min(p.num("tblw", 480), 540);
    const int rh = 26;
    const QStringList head = {"线路", "天数", "价格", "出发日期", "备注"};
    // Five data rows; cell text comes from head for row 1 and from body for rows 2–6, and rows or
    // columns beyond those stay blank.
    const QStringList body[] = {{"江南水乡", "3", "1280", "每周六", ""},
                                {"北京文化", "5", "2680", "每周一", ""},
                                {"海南阳光", "7", "4580", "每日", ""},
                                {"云南风情", "6", "3980", "每周三", ""},
                                {"西部探险", "9", "6980", "每月1日", ""}};
    // empty=1 blanks every cell except the merged title.
    const bool empty = p.is("empty", "1");
    const int cw = tw / cols;
    const QRect table(a.x0, y, cw * cols, rh * rows);
    const int border = p.num("border", 1);
    const int spacing = p.num("spacing", 2);
    c.region(QStringLiteral("page.table"), table);
    for (int r = 0; r < rows; ++r) {
        QColor rowBg = Qt::white;
        if (p.has(QStringLiteral("rowbg%1").arg(r + 1)))
            rowBg = QColor(p.get(QStringLiteral("rowbg%1").arg(r + 1)));
        // merged=1 turns row 1 into one cell across the table: column 1 takes the full width and
        // the other columns are skipped, so only page.cell1.1 is recorded for that row.
        const bool mergedRow = r == 0 && p.is("merged", "1");
        for (int col = 0; col < cols; ++col) {
            QRect cell(table.left() + col * cw, table.top() + r * rh, cw, rh);
            if (mergedRow) {
                if (col > 0)
                    continue;
                cell.setWidth(cw * cols);
            }
            // Spacing insets each cell by spacing / 2 on every side: spacing 2 leaves 1 px per
            // side, 2 px between neighbours; an odd value loses a pixel to integer division.
            const QRect inner = cell.adjusted(spacing / 2, spacing / 2, -spacing / 2, -spacing / 2);
            // A cell draws selected when sel names it (cellR.C), its row (rowR) or its column
            // (colC).
            const bool cellSel = sel == QStringLiteral("cell%1.%2").arg(r + 1).arg(col + 1)
                                 || sel == QStringLiteral("row%1").arg(r + 1)
                                 || (sel == QStringLiteral("col%1").arg(col + 1));
            c.fill(inner, cellSel ? QColor(196, 214, 245) : rowBg);
            // border > 0 frames each cell dark; border 0 with guides=1 frames it light grey;
            // border 0 without guides draws a grey dashed outline.
            if (border > 0 || p.is("guides", "1"))
                c.frame(inner, border > 0 ? QColor(60, 60, 60) : QColor(170, 170, 170));
            else {
                c.p().save();
                c.p().setPen(QPen(QColor(150, 150, 150), 1, Qt::DashLine));
                c.p().drawRect(inner.adjusted(0, 0, -1, -1));
                c.p().restore();
            }
            QString t;
            if (mergedRow)
                t = QStringLiteral("阳光旅行社 2026 年线路价格");
            else if (!empty && r == 0 && col < head.size())
                t = head.at(col);
            else if (!empty && r > 0 && r - 1 < 5 && col < 5)
                t = body[r - 1][col];
            c.text(inner.adjusted(4, 0, -2, 0), t, (mergedRow ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter,
                   col::text, uiFont(12, r == 0));
            c.region(QStringLiteral("page.cell%1.%2").arg(r + 1).arg(col + 1), cell);
        }
        // Row and column regions span the whole table; column regions are recorded after every row
        // is drawn.
        c.region(QStringLiteral("page.row%1").arg(r + 1), QRect(table.left(), table.top() + r * rh, table.width(), rh));
    }
    for (int col = 0; col < cols; ++col)
        c.region(QStringLiteral("page.col%1").arg(col + 1), QRect(table.left() + col * cw, table.top(), cw, table.height()));
    // Borders thicker than one add nested frames around the whole table, growing one pixel per
    // step.
    if (border > 1)
        for (int b = 0; b < border; ++b)
            c.frame(table.adjusted(-b, -b, b, b), QColor(60, 60, 60));
    if (sel == QLatin1String("table"))
        selectionHandles(c, table);
    // width ruler above the table, as the editor shows it
    c.line(table.left(), table.top() - 5, table.right(), table.top() - 5, QColor(0, 153, 0));
    // The ruler label shows the tblw parameter as given when present, otherwise the drawn table
    // width.
    c.text(QRect(table.left(), table.top() - 13, table.width(), 10),
           QStringLiteral("%1 ▾").arg(p.get("tblw", QString::number(table.width()))), Qt::AlignCenter,
           QColor(0, 153, 0), uiFont(9));
    c.region(QStringLiteral("page.table.border"), QRect(table.left(), table.top() - 3, table.width(), 6));
    c.region(QStringLiteral("page.table.rightedge"), QRect(table.right() - 2, table.top(), 5, table.height()));
    c.region(QStringLiteral("page.below"), QRect(a.x0, table.bottom() + 6, 300, 20));
}

void pageForm(Canvas& c, const Params& p, const PageArea& a)
{
    const QString sel = p.get("sel");
    int y = a.y0;
    c.text(QRect(a.x0, y, 300, 26), QStringLiteral("会员注册"), Qt::AlignLeft | Qt::AlignVCenter, QColor(0, 51, 102),
           uiFont(17, true));
    c.keep(QStringLiteral("page heading"), QRect(a.x0, y, c.textWidth(QStringLiteral("会员注册"), uiFont(17, true)) + 4, 26));
    y += 32;
    // items lists the form's controls in order, comma-separated: user, pass, check and submit are
    // drawn, and every name, known or not, takes a 32-px row.
    const QStringList items = p.get("items").split(QLatin1Char(','), Qt::SkipEmptyParts);
    // form=0 draws no form and records only a placeholder line where it would go.
    if (!p.is("form", "0")) {
        const QRect form(a.x0, y, 540, 200);
        c.p().save();
        // Red dashed outline, the usual marker of a form in design view; sel=form adds a 2-px
        // selection frame inside it.
        c.p().setPen(QPen(QColor(220, 0, 0), 1, Qt::DashLine));
        c.p().drawRect(form.adjusted(0, 0, -1, -1));
        c.p().restore();
        if (sel == QLatin1String("form"))
            c.frame(form.adjusted(1, 1, -1, -1), col::select, 2);
        c.region(QStringLiteral("page.form"), form);
        int fy = form.top() + 10;
        for (const QString& it : items) {
            if (it == QLatin1String("user") || it == QLatin1String("pass")) {
                c.text(QRect(form.left() + 10, fy, 70, 22), it == QLatin1String("user") ? QStringLiteral("用户名：")
                                                                                       : QStringLiteral("密  码："));
                // The user field's width follows charw at 7 px per character (default 20 gives 140
                // px); the password field is fixed at 140.
                const int w = it == QLatin1String("user") ? p.num("charw", 20) * 7 : 140;
                const QRect f(form.left() + 80, fy, w, 22);
                c.fill(f, Qt::white);
                c.frame(f, QColor(120, 120, 120));
                if (it == QLatin1String("pass"))
                    c.text(f.adjusted(4, 0, 0, 0), QStringLiteral("******"));
                if (sel == QLatin1String("field.") + it)
                    selectionHandles(c, f);
                c.region(QStringLiteral("page.field.") + it, f);
            } else if (it == QLatin1String("check")) {
                c.check(form.left() + 80, fy, QStringLiteral("我已阅读并同意会员条款"), false,
                        QStringLiteral("page.field.check"));
            } else if (it == QLatin1String("submit")) {
                // value sets the submit button's label, default 提交.
                const QString label = p.get("value", QStringLiteral("提交"));
                const QRect b(form.left() + 80, fy, 64, 24);
                c.button(b, label, QStringLiteral("page.field.submit"));
                if (sel == QLatin1String("field.submit"))
                    selectionHandles(c, b);
            }
            fy += 32;
        }
        // page.form.end is the row just below the last item, where caret=form draws the caret.
        c.region(QStringLiteral("page.form.end"), QRect(form.left() + 10, fy, 200, 22));
        if (p.is("caret", "form"))
            c.fill(QRect(form.left() + 12, fy + 3, 1, 16), Qt::black);
    } else {
        c.region(QStringLiteral("page.form.place"), QRect(a.x0, y, 300, 22));
        if (p.is("caret", "end"))
            c.fill(QRect(a.x0 + 1, y + 3, 1, 16), Qt::black);
    }
}

void pageFrames(Canvas& c, const Params& p, const PageArea& a)
{
    const QString sel = p.get("sel");
    // The frameset fills the canvas less 4 px on each side.
    const QRect all = a.canvas.adjusted(4, 4, -4, -4);
    const QString kind = p.get("frames", QStringLiteral("left"));
    QRect nav;
    QRect main;
    // frames=top splits horizontally with a 60-px top frame by default; any other value splits
    // vertically with a 130-px left frame. split overrides either, and main starts 4 px past the
    // nav frame.
    const int split = p.num("split", kind == QLatin1String("top") ? 60 : 130);
    if (kind == QLatin1String("top")) {
        nav = QRect(all.left(), all.top(), all.width(), split);
        main = QRect(all.left(), all.top() + split + 4, all.width(), all.height() - split - 4);
    } else {
        nav = QRect(all.left(), all.top(), split, all.height());
        main = QRect(all.left() + split + 4, all.top(), all.width() - split - 4, all.height());
    }
    c.fill(nav, QColor(235, 242, 255));
    c.fill(main, Qt::white);
    // The same four nav items are laid out in a row for a top frame and in a column for a left
    // one.
    const QStringList navItems = {"首  页", "旅游线路", "签证服务", "联系我们"};
    for (int i = 0; i < navItems.size(); ++i) {
        if (kind == QLatin1String("top"))
            c.text(QRect(nav.left() + 20 + i * 110, nav.top() + 18, 100, 22), navItems.at(i),
                   Qt::AlignLeft | Qt::AlignVCenter, QColor(0, 0, 153), uiFont(13, true));
        else
            c.text(QRect(nav.left() + 16, nav.top() + 16 + i * 30, 100, 22), navItems.at(i),
                   Qt::AlignLeft | Qt::AlignVCenter, QColor(0, 0, 153), uiFont(13, true));
    }
    c.text(QRect(main.left() + 16, main.top() + 12, 360, 28), QStringLiteral("欢迎访问阳光旅行社"),
           Qt::AlignLeft | Qt::AlignVCenter, QColor(0, 51, 102), uiFont(18, true));
    c.keep(QStringLiteral("page heading"), QRect(main.left() + 16, main.top() + 12, c.textWidth(QStringLiteral("欢迎访问阳光旅行社"), uiFont(18, true)) + 4, 28));
    c.text(QRect(main.left() + 16, main.top() + 46, 380, 20), QStringLiteral("请从左侧的导航中选择您感兴趣的栏目。"),
           Qt::AlignLeft | Qt::AlignVCenter, col::text, uiFont(13));
    // frame borders
    const bool noBorder = p.is("fsborder", "0");
    const QColor borderC = noBorder ? QColor(200, 200, 200) : QColor(110, 110, 110);
    // The 3-px divider fills most of the 4-px gap between nav and main.
    QRect divider = kind == QLatin1String("top") ? QRect(all.left(), nav.bottom() + 1, all.width(), 3)
                                                 : QRect(nav.right() + 1, all.top(), 3, all.height());
    c.fill(divider, borderC);
    c.frame(all, borderC);
    if (sel == QLatin1String("frame.nav"))
        c.frame(nav.adjusted(1, 1, -1, -1), col::select, 2);
    if (sel == QLatin1String("frame.main"))
        c.frame(main.adjusted(1, 1, -1, -1), col::select, 2);
    // frameset selection draws a dotted outline just outside the frameset.
    if (sel == QLatin1String("frameset")) {
        c.p().save();
        c.p().setPen(QPen(Qt::black, 1, Qt::DotLine));
        c.p().drawRect(all.adjusted(-2, -2, 1, 1));
        c.p().restore();
    }
    c.region(QStringLiteral("page.frame.nav"), nav);
    c.region(QStringLiteral("page.frame.main"), main);
    // The divider region is grown by one pixel on every side, a 5-px band.
    c.region(QStringLiteral("page.frame.border"), divider.adjusted(-1, -1, 1, 1));
    c.region(QStringLiteral("page.frameset"), all);
}

void pageBlank(Canvas& c, const Params& p, const PageArea& a)
{
    // The caret is drawn at the content origin unless caret=0.
    if (!p.is("caret", "0"))
        c.fill(QRect(a.x0 + 1, a.y0 + 2, 1, 16), Qt::black);
    if (p.has("extra"))
        c.text(QRect(a.x0, a.y0, 500, 20), p.get("extra"), Qt::AlignLeft | Qt::AlignVCenter, col::text, uiFont(13));
    // page.top covers the first line of the page.
    c.region(QStringLiteral("page.top"), QRect(a.x0, a.y0, 300, 20));
}

// Fixed source listing with the title parameter substituted. Lines are 16 px apart, and drawing
// stops before a line would pass the area's bottom: a 100-px area shows 5 lines, the full 243-px
// canvas all 12.
void codeView(Canvas& c, const QRect& area, const Params& p)
{
    c.fill(area, Qt::white);
    c.fill(QRect(area.left(), area.top(), 28, area.height()), QColor(240, 240, 240));
    const QStringList lines = {
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\">",
        "<html>",
        "<head>",
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\" />",
        QStringLiteral("<title>%1</title>").arg(p.get("title", QStringLiteral("无标题文档"))),
        "</head>",
        "",
        "<body>",
        QStringLiteral("<h1>欢迎访问阳光旅行社</h1>"),
        QStringLiteral("<p>阳光旅行社成立于2008年……</p>"),
        "</body>",
        "</html>"};
    // 11-px monospaced font chosen by family name; Qt's font matching substitutes another if it is
    // not installed.
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPixelSize(11);
    for (int i = 0; i < lines.size(); ++i) {
        const int y = area.top() + 4 + i * 16;
        if (y + 16 > area.bottom())
            break;
        c.text(QRect(area.left(), y, 24, 16), QString::number(i + 1), Qt::AlignRight | Qt::AlignVCenter,
               col::grayText, mono);
        const QString& l = lines.at(i);
        // Lines that start with "<" are blue, other lines use the text colour.
        const QColor tc = l.startsWith(QLatin1Char('<')) ? QColor(0, 0, 160) : col::text;
        c.text(QRect(area.left() + 34, y, area.width() - 40, 16), l, Qt::AlignLeft | Qt::AlignVCenter, tc, mono);
    }
}

// Draws the document window at a fixed 591 x 311 from y 122: document tab, document tool bar, the
// page in the chosen view, then the status bar with the tag selector.
void documentWindow(Canvas& c, const Params& p)
{
    const QRect win(0, 122, 591, 311);
    c.fill(win, col::face);
    // document tab
    const QString doc = p.get("doc", QStringLiteral("index.htm")) + (p.is("dirty", "1") ? QStringLiteral("*") : QString());
    const QRect tab(4, 124, c.textWidth(doc) + 30, 18);
    c.fill(tab, QColor(252, 252, 254));
    c.frame(tab, col::shadow);
    c.icon(tab.left() + 2, tab.top() + 1, QStringLiteral("htm"));
    c.text(QRect(tab.left() + 20, tab.top(), tab.width() - 20, 18), doc);
    c.region(QStringLiteral("doc.tab"), tab);
    // document tool bar
    const QRect bar(0, 142, 591, 26);
    c.fill(bar, QColor(245, 244, 238));
    c.line(0, 167, 590, 167, col::shadow);
    const QString mode = p.get("mode", QStringLiteral("design"));
    const QStringList modes = {"code", "split", "design"};
    const QStringList modeNames = {"代码", "拆分", "设计"};
    // Three view buttons 50 px apart from x 4; the one matching mode (default design) is
    // highlighted.
    for (int i = 0; i < 3; ++i) {
        const QRect b(4 + i * 50, 144, 48, 22);
        if (modes.at(i) == mode) {
            c.fill(b, QColor(255, 238, 194));
            c.frame(b, QColor(75, 75, 111));
        }
        c.icon(b.left() + 3, b.top() + 3, modes.at(i));
        c.text(QRect(b.left() + 21, b.top(), 26, 22), modeNames.at(i));
        c.region(QStringLiteral("doc.") + modes.at(i), b);
    }
    c.text(QRect(162, 144, 36, 22), QStringLiteral("标题："));
    // focus=title draws the title field focused.
    c.field(QRect(198, 145, 190, 20), p.get("title", QStringLiteral("无标题文档")), QStringLiteral("doc.title"),
            p.is("focus", "title"));
    c.icon(398, 147, QStringLiteral("preview"));
    c.region(QStringLiteral("doc.preview"), QRect(395, 144, 22, 22));
    c.icon(422, 147, QStringLiteral("refresh"));
    c.region(QStringLiteral("doc.refresh"), QRect(419, 144, 22, 22));
    // page
    const QRect canvas(1, 168, 573, 243);
    // pagebg is parsed as a colour name, default white.
    const QColor pageBg(p.get("pagebg", QStringLiteral("#FFFFFF")));
    c.fill(canvas, pageBg);
    c.scrollBar(QRect(574, 168, 16, 243));
    c.region(QStringLiteral("page"), canvas);
    // The content origin is canvas + 6 + margin across and + 4 + margin down: the default margin
    // 10 puts it at (17, 182).
    const int margin = p.num("margin", 10);
    PageArea a{canvas, canvas.left() + 6 + margin, canvas.top() + 4 + margin};
    const QString page = p.get("page", QStringLiteral("blank"));
    // The page's content is the question's: a hint leaves in sight what its steps name.
    c.setKeepingControls(false);
    // code shows only the listing; split puts a 100-px listing above and always draws the home
    // page below, whatever page says; design draws the page named by page.
    if (mode == QLatin1String("code")) {
        codeView(c, canvas, p);
    } else if (mode == QLatin1String("split")) {
        codeView(c, QRect(canvas.left(), canvas.top(), canvas.width(), 100), p);
        c.line(canvas.left(), canvas.top() + 100, canvas.right(), canvas.top() + 100, col::shadow);
        // The split view keeps the normal left margin but starts content 108 px down, 6 below the
        // divider, without the vertical margin.
        PageArea b{QRect(canvas.left(), canvas.top() + 102, canvas.width(), canvas.height() - 102), a.x0,
                   canvas.top() + 108};
        c.p().save();
        // The clip keeps page content inside its area, off the listing, scroll bar and status bar.
        c.p().setClipRect(b.canvas);
        pageHome(c, p, b);
        c.p().restore();
    } else {
        c.p().save();
        c.p().setClipRect(canvas);
        // An unknown or missing page draws the blank page.
        if (page == QLatin1String("home"))
            pageHome(c, p, a);
        else if (page == QLatin1String("table"))
            pageTable(c, p, a);
        else if (page == QLatin1String("form"))
            pageForm(c, p, a);
        else if (page == QLatin1String("frames"))
            pageFrames(c, p, a);
        else
            pageBlank(c, p, a);
        c.p().restore();
    }
    // Keeping goes back on for the status bar, which is one of the window's own controls.
    c.setKeepingControls(true);
    // status bar with the tag selector
    const QRect status(0, 411, 591, 22);
    c.fill(status, col::face);
    c.line(0, 411, 590, 411, col::shadow);
    QStringList tags = {"<body>"};
    const QString sel = p.get("sel");
    // The tag path follows sel: sel=image gives <body> <p> <img>, sel=frame.nav gives <frameset>
    // <frame> with no <body>, and an unrecognised sel leaves only <body>.
    if (sel == QLatin1String("heading"))
        tags << (p.get("fmt") == QLatin1String("h1") ? "<h1>" : "<p>");
    else if (sel == QLatin1String("para"))
        tags << "<p>";
    else if (sel == QLatin1String("image"))
        tags << "<p>" << "<img>";
    else if (sel == QLatin1String("link"))
        tags << "<p>" << "<a>";
    else if (sel.startsWith(QLatin1String("route")) || sel == QLatin1String("footer"))
        tags << "<p>";
    else if (sel.startsWith(QLatin1String("frame")))
        tags = QStringList{"<frameset>"} + (sel == QLatin1String("frameset") ? QStringList{} : QStringList{"<frame>"});
    else if (sel.startsWith(QLatin1String("cell")) || sel.startsWith(QLatin1String("row")) || sel == QLatin1String("table"))
        tags << "<table>" << "<tr>" << "<td>";
    else if (sel == QLatin1String("form") || sel.startsWith(QLatin1String("field")))
        tags << "<form#form1>";
    else if (sel == QLatin1String("layer"))
        tags << "<div#Layer1>";
    int tx = 6;
    for (const QString& t : tags) {
        const int w = c.textWidth(t) + 6;
        const QRect tr(tx, 413, w, 18);
        // Only the last tag is highlighted, and only when there are at least two.
        const bool last = &t == &tags.last() && tags.size() > 1;
        if (last)
            c.fill(tr, QColor(255, 238, 194));
        c.text(tr, t, Qt::AlignCenter, last ? col::text : QColor(60, 60, 60));
        // The region name drops the angle brackets and any #id: <form#form1> becomes tag.form.
        QString key = t.mid(1, t.size() - 2);
        if (key.contains(QLatin1Char('#')))
            key = key.left(key.indexOf(QLatin1Char('#')));
        c.region(QStringLiteral("tag.") + key, tr);
        tx += w + 2;
    }
    // The zoom, size and download readout is fixed text.
    c.text(QRect(330, 411, 255, 22), QStringLiteral("100%   573 x 243 ▾   2 K / 1 秒"), Qt::AlignRight | Qt::AlignVCenter,
           QColor(60, 60, 60));
    c.frame(win, col::darkShadow);
}

// ---------------------------------------------------------------- panel group on the right

void filesPanel(Canvas& c, const Params& p, const QRect& area)
{
    // nosite=1 shows the desktop tree instead of the site, and the site box reads 桌面.
    const bool noSite = p.is("nosite", "1");
    c.combo(QRect(area.left() + 4, area.top() + 4, 106, 21), noSite ? QStringLiteral("桌面") : p.get("site", QStringLiteral("我的站点")),
            QStringLiteral("files.site"));
    c.combo(QRect(area.left() + 114, area.top() + 4, 88, 21), p.get("view", QStringLiteral("本地视图")),
            QStringLiteral("files.view"));
    const QStringList tools = {"connect", "refresh", "get", "put", "plus"};
    for (int i = 0; i < tools.size(); ++i) {
        const QRect b(area.left() + 4 + i * 24, area.top() + 28, 22, 21);
        // connect also draws pressed while connected=1.
        if (p.is("pressed", QStringLiteral("files.") + tools.at(i)) || (tools.at(i) == QLatin1String("connect") && p.is("connected", "1"))) {
            c.fill(b, QColor(255, 238, 194));
            c.frame(b, QColor(75, 75, 111));
        }
        c.icon(b.left() + 3, b.top() + 3, tools.at(i));
        c.region(QStringLiteral("files.") + tools.at(i), b);
    }
    const QRect tree(area.left() + 2, area.top() + 52, area.width() - 4, area.height() - 54);
    c.fill(tree, Qt::white);
    c.frame(tree, col::border);
    // One tree row: depth indents by 14 px, and key forms the files.<key> region and is what
    // selfiles matches.
    struct Row {
        int depth;
        QString icon;
        QString name;
        QString key;
    };
    QList<Row> rows;
    if (noSite) {
        rows = {{0, "site", "桌面", "desktop"}, {1, "folder", "我的电脑", "computer"}, {1, "folder", "网上邻居", "network"}};
    } else {
        const QString site = p.get("site", QStringLiteral("我的站点"));
        // Rows are added in tree order: the root, then newfolder right under it, css, images with
        // its files, Library, Templates, the four pages, and newfile last.
        rows << Row{0, "site", QStringLiteral("站点 - %1 (D:\\mysite)").arg(site), "root"};
        if (p.has("newfolder"))
            rows << Row{1, "folder", p.get("newfolder"), "newfolder"};
        // imgopen=0 shows images closed and leaves out its two files.
        rows << Row{1, "folder", "css", "css"} << Row{1, p.is("imgopen", "0") ? "folder" : "folderopen", "images", "images"};
        if (!p.is("imgopen", "0"))
            rows << Row{2, "img", "banner.jpg", "banner.jpg"} << Row{2, "img", "logo.gif", "logo.gif"};
        if (p.has("library"))
            rows << Row{1, "folder", "Library", "library"};
        if (p.has("templates"))
            rows << Row{1, "folder", "Templates", "templates"};
        rows << Row{1, "htm", "about.htm", "about.htm"} << Row{1, "htm", "contact.htm", "contact.htm"}
             << Row{1, "htm", "index.htm", "index.htm"} << Row{1, "htm", "news.htm", "news.htm"};
        if (p.has("newfile"))
            rows << Row{1, "htm", p.get("newfile"), "newfile"};
    }
    // selfiles is a comma-separated list of row keys to highlight, so several rows can be selected
    // at once.
    const QStringList selected = p.get("selfiles").split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (int i = 0; i < rows.size(); ++i) {
        const Row& r = rows.at(i);
        const int y = tree.top() + 2 + i * 18;
        // Rows stop once one would pass the tree's bottom, so a long tree is cut off: in the
        // 236-px tree, 12 rows of 18 px fit.
        if (y + 18 > tree.bottom())
            break;
        const int x = tree.left() + 4 + r.depth * 14;
        c.icon(x, y + 1, r.icon);
        const int w = c.textWidth(r.name) + 6;
        const QRect tr(x + 19, y, w, 18);
        const bool sel = selected.contains(r.key);
        // rename=1 shows the new folder or file row as an edit box 30 px wider than its text, with
        // its region grown to match.
        const bool renaming = (r.key == QLatin1String("newfolder") || r.key == QLatin1String("newfile"))
                              && p.is("rename", "1");
        if (renaming) {
            c.fill(tr.adjusted(-1, 0, 30, 0), Qt::white);
            c.frame(tr.adjusted(-1, 0, 30, 0), Qt::black);
        } else if (sel)
            c.fill(tr, col::select);
        c.text(tr.adjusted(3, 0, 0, 0), r.name, Qt::AlignLeft | Qt::AlignVCenter, sel && !renaming ? QColor(Qt::white) : col::text);
        c.region(QStringLiteral("files.") + r.key, renaming ? tr.adjusted(-1, 0, 30, 0) : tr);
    }
    c.region(QStringLiteral("files.tree"), tree);
}

void cssPanel(Canvas& c, const Params& p, const QRect& area)
{
    c.text(QRect(area.left() + 6, area.top() + 4, 190, 20), QStringLiteral("全部    正在"), Qt::AlignLeft | Qt::AlignVCenter,
           col::text, uiFont(12, true));
    const QRect list(area.left() + 2, area.top() + 26, area.width() - 4, 150);
    c.fill(list, Qt::white);
    c.frame(list, col::border);
    // The rule list always starts with <style>, body and a:link; rules appends comma-separated
    // names after them.
    QStringList rules = {"<style>", "body", "a:link"};
    for (const QString& r : p.get("rules").split(QLatin1Char(','), Qt::SkipEmptyParts))
        rules << r;
    for (int i = 0; i < rules.size(); ++i) {
        // Only the first row is top-level and gets the minus icon; the rest are indented 14 px.
        const int depth = i == 0 ? 0 : 1;
        const QRect row(list.left() + 4 + depth * 14, list.top() + 3 + i * 18, 150, 18);
        // selrule highlights the row with that exact name and also names the property heading
        // below, default body.
        const bool sel = p.is("selrule", rules.at(i));
        if (sel)
            c.fill(row, col::select);
        if (i == 0)
            c.icon(row.left() - 2, row.top() + 1, QStringLiteral("minus"));
        c.text(row.adjusted(i == 0 ? 16 : 2, 0, 0, 0), rules.at(i), Qt::AlignLeft | Qt::AlignVCenter,
               sel ? QColor(Qt::white) : col::text);
        c.region(QStringLiteral("css.rule.") + rules.at(i), row);
    }
    // properties of the selected rule
    c.text(QRect(area.left() + 6, list.bottom() + 4, 190, 18), QStringLiteral("“%1”的属性").arg(p.get("selrule", QStringLiteral("body"))),
           Qt::AlignLeft | Qt::AlignVCenter, col::text, uiFont(12, true));
    // buttons at the bottom of the panel
    const QStringList tools = {"cssnew", "edit", "trash"};
    // Three buttons under the list, starting 74 px left of the panel's right edge, 24 px apart.
    for (int i = 0; i < tools.size(); ++i) {
        const QRect b(area.right() - 74 + i * 24, list.bottom() + 4, 22, 20);
        c.icon(b.left() + 3, b.top() + 2, tools.at(i));
        c.region(QStringLiteral("css.") + tools.at(i), b);
    }
}

void assetsPanel(Canvas& c, const Params& p, const QRect& area)
{
    const QStringList cats = {"img", "media", "link", "tpl", "lib"};
    // asset picks the highlighted category button (default tpl); the list heading reads 库 only for
    // lib, 模板 for any other value.
    const QString cat = p.get("asset", QStringLiteral("tpl"));
    for (int i = 0; i < cats.size(); ++i) {
        const QRect b(area.left() + 2, area.top() + 4 + i * 26, 24, 24);
        if (cats.at(i) == cat) {
            c.fill(b, QColor(255, 238, 194));
            c.frame(b, QColor(75, 75, 111));
        }
        c.icon(b.left() + 4, b.top() + 4, cats.at(i));
        c.region(QStringLiteral("assets.") + cats.at(i), b);
    }
    const QRect list(area.left() + 30, area.top() + 4, area.width() - 34, 170);
    c.fill(list, Qt::white);
    c.frame(list, col::border);
    c.text(QRect(list.left() + 4, list.top() + 2, 150, 18), cat == QLatin1String("lib") ? QStringLiteral("库") : QStringLiteral("模板"),
           Qt::AlignLeft | Qt::AlignVCenter, col::text, uiFont(12, true));
    // assets is a comma-separated list of item names, one 18-px row each from 24 px below the list
    // top.
    const QStringList items = p.get("assets").split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (int i = 0; i < items.size(); ++i) {
        const QRect row(list.left() + 4, list.top() + 24 + i * 18, list.width() - 8, 18);
        const bool sel = p.is("selasset", items.at(i));
        // renameasset shows that item as an edit box instead of a highlight.
        const bool renaming = p.is("renameasset", items.at(i));
        if (renaming) {
            c.fill(row, Qt::white);
            c.frame(row, Qt::black);
        } else if (sel)
            c.fill(row, col::select);
        c.icon(row.left(), row.top() + 1, cat == QLatin1String("lib") ? QStringLiteral("lib") : QStringLiteral("tpl"));
        c.text(row.adjusted(20, 0, 0, 0), items.at(i), Qt::AlignLeft | Qt::AlignVCenter,
               sel && !renaming ? QColor(Qt::white) : col::text);
        c.region(QStringLiteral("assets.item.") + items.at(i), row);
    }
}

void layersPanel(Canvas& c, const Params& p, const QRect& area)
{
    c.check(area.left() + 6, area.top() + 6, QStringLiteral("防止重叠"), false, QStringLiteral("layers.overlap"));
    const QRect list(area.left() + 2, area.top() + 28, area.width() - 4, 120);
    c.fill(list, Qt::white);
    c.frame(list, col::border);
    c.fill(QRect(list.left() + 1, list.top() + 1, list.width() - 2, 18), QColor(235, 235, 228));
    c.text(QRect(list.left() + 24, list.top() + 1, 80, 18), QStringLiteral("名称"));
    c.text(QRect(list.left() + 150, list.top() + 1, 40, 18), QStringLiteral("Z"));
    // layers defaults to Layer1; the Z column shows each layer's position, i + 1, not a parameter.
    const QStringList layers = p.get("layers", QStringLiteral("Layer1")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (int i = 0; i < layers.size(); ++i) {
        const QRect row(list.left() + 2, list.top() + 20 + i * 18, list.width() - 4, 18);
        // sellayer highlights the layer with that exact name and turns its text white.
        if (p.is("sellayer", layers.at(i)))
            c.fill(row, col::select);
        c.text(row.adjusted(22, 0, 0, 0), layers.at(i), Qt::AlignLeft | Qt::AlignVCenter,
               p.is("sellayer", layers.at(i)) ? QColor(Qt::white) : col::text);
        c.text(QRect(row.left() + 148, row.top(), 30, 18), QString::number(i + 1), Qt::AlignLeft | Qt::AlignVCenter,
               p.is("sellayer", layers.at(i)) ? QColor(Qt::white) : col::text);
        c.region(QStringLiteral("layers.") + layers.at(i), row);
    }
}

void panelGroup(Canvas& c, const Params& p)
{
    // Fixed 208 x 311 group beside the document window; panel picks the tab and the contents, and
    // any value other than css, assets or layers shows files.
    const QRect group(592, 122, 208, 311);
    c.fill(group, col::face);
    const QString panel = p.get("panel", QStringLiteral("files"));
    const QStringList keys = {"files", "assets", "css", "layers"};
    const QStringList names = {"文件", "资源", "CSS样式", "层"};
    c.fill(QRect(group.left(), group.top(), group.width(), 20), col::panelHead);
    int x = group.left() + 2;
    for (int i = 0; i < keys.size(); ++i) {
        // Tab width is the name's text width plus 12, with 1-px gaps.
        const int w = c.textWidth(names.at(i)) + 12;
        const QRect t(x, group.top() + 2, w, 18);
        if (keys.at(i) == panel) {
            c.fill(t, col::face);
            c.frame(t, col::shadow);
        }
        c.text(t, names.at(i), Qt::AlignCenter, col::text, uiFont(12, keys.at(i) == panel));
        c.region(QStringLiteral("panel.") + keys.at(i), t);
        x += w + 1;
    }
    const QRect area(group.left(), group.top() + 21, group.width(), group.height() - 21);
    if (panel == QLatin1String("css"))
        cssPanel(c, p, area);
    else if (panel == QLatin1String("assets"))
        assetsPanel(c, p, area);
    else if (panel == QLatin1String("layers"))
        layersPanel(c, p, area);
    else
        filesPanel(c, p, area);
    // The outer frame is drawn after the panel so nothing covers it.
    c.frame(group, col::darkShadow);
}

// ---------------------------------------------------------------- property inspector

void props(Canvas& c, const Params& p)
{
    // Fixed inspector over the bottom 167 px; props picks its layout: text (default), image,
    // table, cell, form, textfield, button, layer, frame, frameset or checkbox. Any other value
    // leaves only the header.
    const QRect box(0, 433, 800, 167);
    c.fill(box, col::face);
    c.fill(QRect(0, 433, 800, 18), col::panelHead);
    c.text(QRect(6, 433, 200, 18), QStringLiteral("▼ 属性"), Qt::AlignLeft | Qt::AlignVCenter, col::text,
           uiFont(12, true));
    c.frame(box, col::darkShadow);
    const QString kind = p.get("props", QStringLiteral("text"));
    // v reads a field's value from the parameter p.<key>, e.g. p.w for an image width, falling
    // back to the value shown by default.
    auto v = [&](const QString& key, const QString& fallback) { return p.get(QStringLiteral("p.") + key, fallback); };
    // Four control rows at fixed heights shared by every layout.
    const int y1 = 460;
    const int y2 = 488;
    const int y3 = 516;
    const int y4 = 546;
    if (kind == QLatin1String("text")) {
        c.labelField(4, y1, 30, 86, QStringLiteral("格式"), v("format", QStringLiteral("段落")), QStringLiteral("prop.format"), true);
        c.labelField(128, y1, 30, 80, QStringLiteral("样式"), v("style", QStringLiteral("无")), QStringLiteral("prop.style"), true);
        const QStringList tools = {"bold", "italic", "alignL", "alignC", "alignR", "alignJ"};
        for (int i = 0; i < tools.size(); ++i) {
            // Bold and italic sit together; the four alignment buttons after them shift 8 px
            // further, so alignL is at 252 + 48 + 8 = 308.
            const QRect b(252 + i * 24 + (i >= 2 ? 8 : 0), y1, 22, 21);
            // alignC also draws pressed when align=center, matching the centred paragraph on the
            // home page.
            if (p.is("pressed", QStringLiteral("prop.") + tools.at(i)) || (tools.at(i) == QLatin1String("alignC") && p.is("align", "center"))) {
                c.fill(b, QColor(255, 238, 194));
                c.frame(b, QColor(75, 75, 111));
            }
            c.icon(b.left() + 3, b.top() + 2, tools.at(i));
            c.region(QStringLiteral("prop.") + tools.at(i), b);
        }
        c.labelField(4, y2, 30, 150, QStringLiteral("字体"), v("font", QStringLiteral("默认字体")), QStringLiteral("prop.font"), true);
        c.labelField(192, y2, 30, 60, QStringLiteral("大小"), v("size", QStringLiteral("无")), QStringLiteral("prop.size"), true);
        const QRect swatch(292, y2 + 1, 20, 19);
        // The colour swatch is filled from p.color, default black.
        c.fill(swatch, QColor(v("color", QStringLiteral("#000000"))));
        c.frame(swatch, col::darkShadow);
        c.region(QStringLiteral("prop.color"), swatch);
        c.labelField(4, y3, 30, 230, QStringLiteral("链接"), v("link", QString()), QStringLiteral("prop.link"));
        c.icon(272, y3 + 2, QStringLiteral("folder"));
        c.region(QStringLiteral("prop.browse"), QRect(270, y3, 20, 21));
        c.labelField(294, y3, 30, 90, QStringLiteral("目标"), v("target", QString()), QStringLiteral("prop.target"), true);
        const QStringList lists = {"ul", "ol"};
        for (int i = 0; i < lists.size(); ++i) {
            c.icon(40 + i * 24, y4 + 2, lists.at(i));
            c.region(QStringLiteral("prop.") + lists.at(i), QRect(37 + i * 24, y4, 22, 21));
        }
        c.button(QRect(330, y4, 90, 23), QStringLiteral("页面属性..."), QStringLiteral("prop.pageprops"));
        c.button(QRect(430, y4, 30, 23), QStringLiteral("..."), QStringLiteral("prop.listitem"));
    } else if (kind == QLatin1String("image")) {
        QRect thumb(8, y1, 48, 40);
        c.fill(thumb, QColor(200, 225, 250));
        c.icon(24, y1 + 12, QStringLiteral("img"));
        c.frame(thumb, col::darkShadow);
        c.text(QRect(8, y1 + 42, 60, 18), QStringLiteral("图像, 12K"), Qt::AlignLeft | Qt::AlignVCenter, col::text, uiFont(11));
        c.labelField(60, y1, 16, 50, QStringLiteral("宽"), v("w", QStringLiteral("180")), QStringLiteral("prop.w"));
        c.labelField(60, y2, 16, 50, QStringLiteral("高"), v("h", QStringLiteral("100")), QStringLiteral("prop.h"));
        c.labelField(136, y1, 40, 170, QStringLiteral("源文件"), v("src", QStringLiteral("images/banner.jpg")), QStringLiteral("prop.src"));
        c.labelField(136, y2, 40, 170, QStringLiteral("链接"), v("link", QString()), QStringLiteral("prop.link"));
        c.labelField(356, y1, 30, 70, QStringLiteral("替代"), v("alt", QString()), QStringLiteral("prop.alt"), true);
        c.labelField(4, y3, 56, 40, QStringLiteral("垂直边距"), v("vspace", QString()), QStringLiteral("prop.vspace"));
        c.labelField(108, y3, 56, 40, QStringLiteral("水平边距"), v("hspace", QString()), QStringLiteral("prop.hspace"));
        c.labelField(212, y3, 30, 40, QStringLiteral("边框"), v("border", QString()), QStringLiteral("prop.border"));
        c.labelField(290, y3, 30, 96, QStringLiteral("对齐"), v("align", QStringLiteral("默认值")), QStringLiteral("prop.align"), true);
        c.labelField(4, y4, 56, 120, QStringLiteral("目标"), v("target", QString()), QStringLiteral("prop.target"), true);
    } else if (kind == QLatin1String("table")) {
        c.text(QRect(8, y1, 60, 21), QStringLiteral("表格 Id"));
        c.combo(QRect(8, y2, 70, 21), v("id", QString()), QStringLiteral("prop.tid"));
        c.labelField(84, y1, 20, 40, QStringLiteral("行"), v("rows", QStringLiteral("4")), QStringLiteral("prop.rows"));
        c.labelField(84, y2, 20, 40, QStringLiteral("列"), v("cols", QStringLiteral("4")), QStringLiteral("prop.cols"));
        c.labelField(154, y1, 20, 50, QStringLiteral("宽"), v("tw", QStringLiteral("480")), QStringLiteral("prop.tw"), false, QStringLiteral("像素"));
        c.labelField(154, y2, 20, 50, QStringLiteral("高"), v("th", QString()), QStringLiteral("prop.th"));
        c.labelField(262, y1, 30, 36, QStringLiteral("填充"), v("pad", QString()), QStringLiteral("prop.pad"));
        c.labelField(262, y2, 30, 36, QStringLiteral("间距"), v("space", QString()), QStringLiteral("prop.space"));
        c.labelField(338, y1, 30, 80, QStringLiteral("对齐"), v("talign", QStringLiteral("默认")), QStringLiteral("prop.talign"), true);
        c.labelField(338, y2, 30, 36, QStringLiteral("边框"), v("border", QStringLiteral("1")), QStringLiteral("prop.border"));
        c.labelField(4, y3, 56, 80, QStringLiteral("背景颜色"), v("bg", QString()), QStringLiteral("prop.bg"));
        c.labelField(150, y3, 56, 80, QStringLiteral("边框颜色"), v("bordercolor", QString()), QStringLiteral("prop.bordercolor"));
        c.labelField(4, y4, 56, 160, QStringLiteral("背景图像"), v("bgimage", QString()), QStringLiteral("prop.bgimage"));
    } else if (kind == QLatin1String("cell")) {
        c.text(QRect(8, y1, 50, 21), QStringLiteral("行"));
        c.icon(30, y2 + 2, QStringLiteral("table"));
        c.region(QStringLiteral("prop.merge"), QRect(26, y2, 22, 21));
        c.frame(QRect(26, y2, 22, 21), col::shadow);
        c.icon(54, y2 + 2, QStringLiteral("frames"));
        c.region(QStringLiteral("prop.split"), QRect(50, y2, 22, 21));
        c.frame(QRect(50, y2, 22, 21), col::shadow);
        c.labelField(80, y1, 30, 80, QStringLiteral("水平"), v("halign", QStringLiteral("默认")), QStringLiteral("prop.halign"), true);
        c.labelField(80, y2, 30, 80, QStringLiteral("垂直"), v("valign", QStringLiteral("默认")), QStringLiteral("prop.valign"), true);
        c.labelField(200, y1, 16, 44, QStringLiteral("宽"), v("cw", QString()), QStringLiteral("prop.cw"));
        c.labelField(200, y2, 16, 44, QStringLiteral("高"), v("ch", QString()), QStringLiteral("prop.ch"));
        c.check(290, y1, QStringLiteral("不换行"), false, QStringLiteral("prop.nowrap"));
        c.check(290, y2, QStringLiteral("标题"), false, QStringLiteral("prop.header"));
        c.labelField(4, y3, 30, 80, QStringLiteral("背景"), v("cellbg", QString()), QStringLiteral("prop.cellbg"));
        c.labelField(130, y3, 30, 80, QStringLiteral("边框"), v("cellborder", QString()), QStringLiteral("prop.cellborder"));
    } else if (kind == QLatin1String("form")) {
        c.labelField(4, y1, 56, 100, QStringLiteral("表单名称"), v("fname", QStringLiteral("form1")), QStringLiteral("prop.fname"));
        c.labelField(170, y1, 30, 190, QStringLiteral("动作"), v("action", QString()), QStringLiteral("prop.action"));
        c.labelField(4, y2, 56, 100, QStringLiteral("方法"), v("method", QStringLiteral("POST")), QStringLiteral("prop.method"), true);
        c.labelField(170, y2, 30, 100, QStringLiteral("目标"), v("target", QString()), QStringLiteral("prop.target"), true);
        c.labelField(4, y3, 56, 190, QStringLiteral("MIME类型"), v("enctype", QString()), QStringLiteral("prop.enctype"), true);
    } else if (kind == QLatin1String("textfield")) {
        c.text(QRect(8, y1, 80, 21), QStringLiteral("文本域"));
        c.field(QRect(8, y2, 90, 21), v("tfname", QStringLiteral("textfield")), QStringLiteral("prop.tfname"));
        c.labelField(104, y1, 56, 40, QStringLiteral("字符宽度"), v("charw", QString()), QStringLiteral("prop.charw"));
        c.labelField(104, y2, 56, 40, QStringLiteral("最多字符"), v("maxc", QString()), QStringLiteral("prop.maxc"));
        c.text(QRect(220, y1, 30, 21), QStringLiteral("类型"));
        // p.type=pass checks the password radio and clears single-line; the multi-line radio is
        // never checked here.
        c.radio(254, y1, QStringLiteral("单行"), !p.is("p.type", "pass"), QStringLiteral("prop.single"));
        c.radio(310, y1, QStringLiteral("多行"), false, QStringLiteral("prop.multi"));
        c.radio(366, y1, QStringLiteral("密码"), p.is("p.type", "pass"), QStringLiteral("prop.pass"));
        c.labelField(210, y2, 40, 130, QStringLiteral("初始值"), v("init", QString()), QStringLiteral("prop.init"));
    } else if (kind == QLatin1String("button")) {
        c.text(QRect(8, y1, 80, 21), QStringLiteral("按钮名称"));
        c.field(QRect(8, y2, 90, 21), v("bname", QStringLiteral("Submit")), QStringLiteral("prop.bname"));
        c.labelField(104, y1, 30, 100, QStringLiteral("值"), v("value", QStringLiteral("提交")), QStringLiteral("prop.value"));
        c.text(QRect(250, y1, 30, 21), QStringLiteral("动作"));
        c.radio(284, y1, QStringLiteral("提交表单"), true, QStringLiteral("prop.submit"));
        c.radio(284, y2, QStringLiteral("重设表单"), false, QStringLiteral("prop.reset"));
        c.radio(284, y3, QStringLiteral("无"), false, QStringLiteral("prop.none"));
    } else if (kind == QLatin1String("layer")) {
        c.text(QRect(8, y1, 60, 21), QStringLiteral("层编号"));
        c.combo(QRect(8, y2, 80, 21), v("lid", QStringLiteral("Layer1")), QStringLiteral("prop.lid"));
        c.labelField(94, y1, 16, 50, QStringLiteral("左"), v("left", QStringLiteral("60px")), QStringLiteral("prop.left"));
        c.labelField(94, y2, 16, 50, QStringLiteral("上"), v("top", QStringLiteral("120px")), QStringLiteral("prop.top"));
        c.labelField(170, y1, 16, 50, QStringLiteral("宽"), v("w", QStringLiteral("160px")), QStringLiteral("prop.w"));
        c.labelField(170, y2, 16, 50, QStringLiteral("高"), v("h", QStringLiteral("90px")), QStringLiteral("prop.h"));
        c.labelField(246, y1, 30, 40, QStringLiteral("Z轴"), v("z", QStringLiteral("1")), QStringLiteral("prop.z"));
        c.labelField(246, y2, 40, 90, QStringLiteral("可见性"), v("vis", QStringLiteral("default")), QStringLiteral("prop.vis"), true);
        c.labelField(4, y3, 56, 70, QStringLiteral("背景颜色"), v("bg", QString()), QStringLiteral("prop.bg"));
        c.labelField(150, y3, 30, 80, QStringLiteral("溢出"), v("overflow", QString()), QStringLiteral("prop.overflow"), true);
        c.labelField(4, y4, 56, 150, QStringLiteral("背景图像"), v("bgimage", QString()), QStringLiteral("prop.bgimage"));
    } else if (kind == QLatin1String("frame")) {
        c.text(QRect(8, y1, 60, 21), QStringLiteral("框架名称"));
        c.field(QRect(8, y2, 80, 21), v("frname", QStringLiteral("leftFrame")), QStringLiteral("prop.frname"));
        c.labelField(96, y1, 40, 180, QStringLiteral("源文件"), v("src", QStringLiteral("nav.htm")), QStringLiteral("prop.src"));
        c.labelField(96, y2, 40, 80, QStringLiteral("滚动"), v("scroll", QStringLiteral("默认")), QStringLiteral("prop.scroll"), true);
        // p.noresize=1 ticks the no-resize box.
        c.check(230, y2, QStringLiteral("不能调整大小"), p.is("p.noresize", "1"), QStringLiteral("prop.noresize"));
        c.labelField(96, y3, 40, 80, QStringLiteral("边框"), v("fborder", QStringLiteral("默认")), QStringLiteral("prop.fborder"), true);
        c.labelField(230, y3, 56, 70, QStringLiteral("边框颜色"), v("fbcolor", QString()), QStringLiteral("prop.fbcolor"));
    } else if (kind == QLatin1String("frameset")) {
        c.text(QRect(8, y1, 80, 21), QStringLiteral("框架集"));
        c.text(QRect(8, y2, 80, 21), QStringLiteral("行: 1 列: 2"), Qt::AlignLeft | Qt::AlignVCenter, col::text, uiFont(11));
        c.labelField(96, y1, 30, 70, QStringLiteral("边框"), v("fsborder", QStringLiteral("是")), QStringLiteral("prop.fsborder"), true);
        c.labelField(210, y1, 56, 40, QStringLiteral("边框宽度"), v("fsbw", QStringLiteral("6")), QStringLiteral("prop.fsbw"));
        c.labelField(96, y2, 56, 70, QStringLiteral("边框颜色"), v("fsbc", QString()), QStringLiteral("prop.fsbc"));
        c.labelField(96, y3, 30, 50, QStringLiteral("列值"), v("colv", QStringLiteral("130")), QStringLiteral("prop.colv"));
        c.labelField(200, y3, 30, 70, QStringLiteral("单位"), v("unit", QStringLiteral("像素")), QStringLiteral("prop.unit"), true);
    } else if (kind == QLatin1String("checkbox")) {
        c.text(QRect(8, y1, 80, 21), QStringLiteral("复选框名称"));
        c.field(QRect(8, y2, 90, 21), v("cname", QStringLiteral("checkbox")), QStringLiteral("prop.cname"));
        c.labelField(104, y1, 44, 80, QStringLiteral("选定值"), v("cvalue", QString()), QStringLiteral("prop.cvalue"));
        c.text(QRect(250, y1, 60, 21), QStringLiteral("初始状态"));
        c.radio(250, y2, QStringLiteral("已勾选"), false, QStringLiteral("prop.checked"));
        c.radio(330, y2, QStringLiteral("未选中"), true, QStringLiteral("prop.unchecked"));
    }
    if (p.has("focus") && p.get("focus").startsWith(QLatin1String("prop.")))
        Q_UNUSED(0);
}

// Draws nothing without tip. The box sits 10 px right of and 6 px below the region named by tipat,
// so that region must already be recorded; if tipat names none, the fallback rectangle at
// (100,100) is used.
void tooltip(Canvas& c, const Params& p)
{
    if (!p.has("tip"))
        return;
    const QRect anchor = c.regions().value(p.get("tipat"), QRect(100, 100, 20, 20));
    const QString t = p.get("tip");
    const QRect r(anchor.left() + 10, anchor.bottom() + 6, c.textWidth(t) + 10, 19);
    c.fill(r, QColor(255, 255, 225));
    c.frame(r, Qt::black);
    c.text(r, t, Qt::AlignCenter);
}

// Parts are drawn in a fixed order: title, menu, tool and insert bars; then, with keeping on, the
// document window, panels and inspector; then the tooltip last, so it lies on top and can look up
// regions the others recorded. The caller owns the returned canvas.
std::unique_ptr<Canvas> drawEditor(const Params& p)
{
    auto c = std::make_unique<Canvas>(800, 600);
    titleBar(*c, p);
    menuBar(*c, p);
    toolBar(*c);
    insertBar(*c, p);
    // The document window's own controls (its tool bar and 标题 box, the page's scroll bar, the
    // tag selector), the panels and the property inspector: what the candidate works with, which
    // hints stand clear of.
    c->setKeepingControls(true);
    documentWindow(*c, p);
    panelGroup(*c, p);
    props(*c, p);
    c->setKeepingControls(false);
    tooltip(*c, p);
    return c;
}

} // namespace

namespace screens {

// The editor is one family, registered with ed as both its long and short name.
void registerEditor(PictureBook& book) { book.family(QStringLiteral("ed"), QStringLiteral("ed"), drawEditor); }

} // namespace screens
