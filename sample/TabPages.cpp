// Pages of the editor's tabbed dialogs. Each dialog's tab strip and Cancel button sit exactly
// where the editor's built-in dialog layouts (keys "A" to "I") place the tab hot spots and the
// step-back spot, so the pictures named in those layouts show the page of each tab.

#include "PictureBook.h"
#include "Screens.h"
#include "TabGeometry.h"

using art::Canvas;
namespace col = art::col;
using art::uiFont;

namespace {

// Carries the state every page drawer needs: the canvas, the request's parameters and the 1-based
// tab number that drawTabPage has already clamped to the layout's tab count. v forwards to
// Params::get with an empty fallback by default, so a missing key draws an empty field unless the
// caller supplies a sample value.
struct Page {
    Canvas& c;
    const Params& p;
    int tab;
    QString v(const QString& key, const QString& fallback = {}) const { return p.get(key, fallback); }
};

// ---------------------------------------------------------------- A: CSS rule definition
void pageCss(Page& g)
{
    Canvas& c = g.c;
    const int x = 20;
    int y = 66;
    // Tabs 1 to 5 each have a case, and default draws the list page ("列表"), the sixth entry in
    // this dialog's tab list. Each case lays out rows from y = 66 downward at its own pitch, so
    // moving one row means shifting every row below it.
    switch (g.tab) {
    case 1:
        c.labelField(x, y, 60, 200, QStringLiteral("字体(F)："), g.v("font"), QStringLiteral("font"), true);
        y += 30;
        c.labelField(x, y, 60, 60, QStringLiteral("大小(S)："), g.v("size"), QStringLiteral("size"), true);
        // The unit combo sits on the same row as the size field, 132 pixels right of the label
        // column (x = 152). The weight field follows at x + 200, which forms the right-hand column
        // used on the next rows too.
        c.combo(QRect(x + 132, y, 60, 21), g.v("sizeunit", QStringLiteral("像素")), QStringLiteral("sizeunit"));
        c.labelField(x + 200, y, 60, 70, QStringLiteral("粗细(W)："), g.v("weight"), QStringLiteral("weight"), true);
        y += 30;
        c.labelField(x, y, 60, 60, QStringLiteral("样式(T)："), g.v("style"), QStringLiteral("style"), true);
        c.labelField(x + 200, y, 60, 70, QStringLiteral("变体(V)："), g.v("variant"), QStringLiteral("variant"), true);
        y += 30;
        c.labelField(x, y, 60, 60, QStringLiteral("行高(I)："), g.v("lineheight"), QStringLiteral("lineheight"), true);
        c.labelField(x + 200, y, 60, 70, QStringLiteral("大小写(E)："), g.v("case"), QStringLiteral("case"), true);
        // The larger 34-pixel step leaves room for the decoration block. Its four checkboxes stack
        // at 22-pixel steps, from y to y + 66, while the colour field shares the first of those
        // rows in the right column.
        y += 34;
        c.text(QRect(x, y, 60, 20), QStringLiteral("修饰(D)："), Qt::AlignRight | Qt::AlignVCenter);
        c.check(x + 64, y, QStringLiteral("下划线(U)"), g.p.is("deco", "under"), QStringLiteral("deco.under"));
        // Only the "under" and "none" boxes follow the deco parameter, through Params::is. The
        // over and through boxes are always drawn unchecked.
        c.check(x + 64, y + 22, QStringLiteral("上划线(O)"), false, QStringLiteral("deco.over"));
        c.check(x + 64, y + 44, QStringLiteral("删除线(L)"), false, QStringLiteral("deco.through"));
        c.check(x + 64, y + 66, QStringLiteral("无(N)"), g.p.is("deco", "none"), QStringLiteral("deco.none"));
        c.labelField(x + 200, y, 60, 70, QStringLiteral("颜色(C)："), g.v("color"), QStringLiteral("color"));
        break;
    case 2:
        // The background tab uses an 84-pixel label column and a 32-pixel row pitch. The browse
        // button on the image row starts at x + 276 (296 pixels from the left), just past the
        // 180-wide field.
        c.labelField(x, y, 84, 90, QStringLiteral("背景颜色(C)："), g.v("bgcolor"), QStringLiteral("bgcolor"));
        y += 32;
        c.labelField(x, y, 84, 180, QStringLiteral("背景图像(I)："), g.v("bgimage"), QStringLiteral("bgimage"), true);
        c.button(QRect(x + 276, y, 60, 21), QStringLiteral("浏览..."), QStringLiteral("browse"));
        y += 32;
        c.labelField(x, y, 84, 100, QStringLiteral("重复(R)："), g.v("repeat"), QStringLiteral("repeat"), true);
        y += 32;
        c.labelField(x, y, 84, 100, QStringLiteral("附件(T)："), g.v("attach"), QStringLiteral("attach"), true);
        y += 32;
        c.labelField(x, y, 84, 100, QStringLiteral("水平位置(Z)："), g.v("hpos"), QStringLiteral("hpos"), true);
        y += 32;
        c.labelField(x, y, 84, 100, QStringLiteral("垂直位置(E)："), g.v("vpos"), QStringLiteral("vpos"), true);
        break;
    case 3:
        // Seven rows at a 32-pixel pitch take this tab from y = 66 down to 258. Only the indent
        // row passes no trailing true flag, and it uses a narrower 60-pixel field.
        c.labelField(x, y, 84, 90, QStringLiteral("单词间距(W)："), g.v("wordsp"), QStringLiteral("wordsp"), true);
        y += 32;
        c.labelField(x, y, 84, 90, QStringLiteral("字母间距(L)："), g.v("lettersp"), QStringLiteral("lettersp"), true);
        y += 32;
        c.labelField(x, y, 84, 90, QStringLiteral("垂直对齐(V)："), g.v("valign"), QStringLiteral("valign"), true);
        y += 32;
        c.labelField(x, y, 84, 90, QStringLiteral("文本对齐(T)："), g.v("talign"), QStringLiteral("talign"), true);
        y += 32;
        c.labelField(x, y, 84, 60, QStringLiteral("文字缩进(I)："), g.v("indent"), QStringLiteral("indent"));
        y += 32;
        c.labelField(x, y, 84, 90, QStringLiteral("空格(H)："), g.v("space"), QStringLiteral("space"), true);
        y += 32;
        c.labelField(x, y, 84, 90, QStringLiteral("显示(D)："), g.v("display"), QStringLiteral("display"), true);
        break;
    case 4: {
        c.labelField(x, y, 50, 60, QStringLiteral("宽(W)："), g.v("w"), QStringLiteral("w"), true);
        c.labelField(x + 170, y, 50, 80, QStringLiteral("浮动(T)："), g.v("float"), QStringLiteral("float"), true);
        y += 30;
        c.labelField(x, y, 50, 60, QStringLiteral("高(I)："), g.v("h"), QStringLiteral("h"), true);
        c.labelField(x + 170, y, 50, 80, QStringLiteral("清除(C)："), g.v("clear"), QStringLiteral("clear"), true);
        y += 34;
        // sides and keys are parallel lists, so index i pairs a label with the suffix that builds
        // both the parameter read and the control id. For example, i = 2 gives "下(B)：" with pad.b
        // and mar.b.
        const QStringList sides = {"上(P)：", "右(R)：", "下(B)：", "左(L)："};
        const QStringList keys = {"t", "r", "b", "l"};
        // Each group is 136 pixels tall so it holds four rows at a 28-pixel pitch starting 20
        // below its top. The last row starts at y + 104 and a 21-pixel field ends at y + 125. The
        // padding group starts 6 pixels left of x, and the margin fields sit 6 pixels inside their
        // group at x + 176.
        c.group(QRect(x - 6, y, 170, 136), QStringLiteral("填充"));
        c.group(QRect(x + 170, y, 170, 136), QStringLiteral("边界"));
        for (int i = 0; i < 4; ++i) {
            c.labelField(x, y + 20 + i * 28, 44, 60, sides.at(i), g.v(QStringLiteral("pad.") + keys.at(i)),
                         QStringLiteral("pad.") + keys.at(i), true);
            c.labelField(x + 176, y + 20 + i * 28, 44, 60, sides.at(i), g.v(QStringLiteral("mar.") + keys.at(i)),
                         QStringLiteral("mar.") + keys.at(i), true);
        }
        break;
    }
    case 5: {
        c.text(QRect(x + 56, y, 90, 20), QStringLiteral("样式"), Qt::AlignCenter);
        c.text(QRect(x + 150, y, 70, 20), QStringLiteral("宽度"), Qt::AlignCenter);
        c.text(QRect(x + 226, y, 90, 20), QStringLiteral("颜色"), Qt::AlignCenter);
        y += 22;
        // The three "全部相同" boxes are always drawn checked and line up above the style, width and
        // colour columns, at x + 56, x + 150 and x + 226.
        c.check(x + 56, y, QStringLiteral("全部相同"), true, QStringLiteral("same.style"));
        c.check(x + 150, y, QStringLiteral("全部相同"), true, QStringLiteral("same.width"));
        c.check(x + 226, y, QStringLiteral("全部相同"), true, QStringLiteral("same.color"));
        y += 24;
        const QStringList sides = {"上(T)：", "右(R)：", "下(B)：", "左(L)："};
        const QStringList keys = {"t", "r", "b", "l"};
        for (int i = 0; i < 4; ++i) {
            c.text(QRect(x, y + i * 28, 52, 21), sides.at(i), Qt::AlignRight | Qt::AlignVCenter);
            // Only the top row (i == 0) shows the bstyle, bwidth and bcolor values. The right,
            // bottom and left rows are drawn empty, though each control still gets its own
            // per-side id such as bstyle.r.
            c.combo(QRect(x + 56, y + i * 28, 90, 21), i == 0 ? g.v("bstyle") : QString(), QStringLiteral("bstyle.") + keys.at(i));
            c.combo(QRect(x + 150, y + i * 28, 70, 21), i == 0 ? g.v("bwidth") : QString(), QStringLiteral("bwidth.") + keys.at(i));
            c.field(QRect(x + 226, y + i * 28, 90, 21), i == 0 ? g.v("bcolor") : QString(), QStringLiteral("bcolor.") + keys.at(i));
        }
        break;
    }
    default:
        // Default draws the list tab, using the same 84-pixel label column as tabs 2 and 3. The
        // browse button sits at x + 256, just past the 160-wide image field.
        c.labelField(x, y, 84, 120, QStringLiteral("类型(T)："), g.v("ltype"), QStringLiteral("ltype"), true);
        y += 32;
        c.labelField(x, y, 84, 160, QStringLiteral("项目符号图像(B)："), g.v("limage"), QStringLiteral("limage"), true);
        c.button(QRect(x + 256, y, 60, 21), QStringLiteral("浏览..."), QStringLiteral("browse"));
        y += 32;
        c.labelField(x, y, 84, 120, QStringLiteral("位置(P)："), g.v("lpos"), QStringLiteral("lpos"), true);
        break;
    }
}

// ---------------------------------------------------------------- B: page properties
void pagePageProps(Page& g)
{
    Canvas& c = g.c;
    const int x = 14;
    int y = 72;
    switch (g.tab) {
    case 1:
        // The fallback shows "默认字体" when no font parameter is given, while size, colours and image
        // start empty.
        c.labelField(x, y, 70, 200, QStringLiteral("页面字体："), g.v("font", QStringLiteral("默认字体")), QStringLiteral("font"), true);
        y += 28;
        c.labelField(x, y, 70, 60, QStringLiteral("大小："), g.v("size"), QStringLiteral("size"), true);
        y += 28;
        c.labelField(x, y, 70, 80, QStringLiteral("文本颜色："), g.v("text"), QStringLiteral("text"));
        y += 28;
        c.labelField(x, y, 70, 80, QStringLiteral("背景颜色："), g.v("bg"), QStringLiteral("bg"));
        y += 28;
        c.labelField(x, y, 70, 170, QStringLiteral("背景图像："), g.v("bgimage"), QStringLiteral("bgimage"));
        c.button(QRect(x + 250, y, 56, 21), QStringLiteral("浏览..."), QStringLiteral("browse"));
        y += 34;
        // The margins form a two-by-two grid: left and top at x, right and bottom at x + 164. Each
        // passes false and then a "像素" suffix string as its last two arguments.
        c.labelField(x, y, 70, 50, QStringLiteral("左边距："), g.v("ml"), QStringLiteral("ml"), false, QStringLiteral("像素"));
        c.labelField(x + 164, y, 60, 50, QStringLiteral("右边距："), g.v("mr"), QStringLiteral("mr"), false, QStringLiteral("像素"));
        y += 28;
        c.labelField(x, y, 70, 50, QStringLiteral("上边距："), g.v("mt"), QStringLiteral("mt"), false, QStringLiteral("像素"));
        c.labelField(x + 164, y, 60, 50, QStringLiteral("下边距："), g.v("mb"), QStringLiteral("mb"), false, QStringLiteral("像素"));
        break;
    case 2:
        // The link tab uses a wider 90-pixel label column than the appearance tab's 70, so the
        // longer labels such as "变换图像链接：" fit. Each row steps by 28 pixels.
        c.labelField(x, y, 90, 180, QStringLiteral("链接字体："), g.v("lfont", QStringLiteral("(同页面字体)")), QStringLiteral("lfont"), true);
        y += 28;
        c.labelField(x, y, 90, 60, QStringLiteral("大小："), g.v("lsize"), QStringLiteral("lsize"), true);
        y += 28;
        c.labelField(x, y, 90, 80, QStringLiteral("链接颜色："), g.v("link"), QStringLiteral("link"));
        y += 28;
        c.labelField(x, y, 90, 80, QStringLiteral("已访问链接："), g.v("vlink"), QStringLiteral("vlink"));
        y += 28;
        c.labelField(x, y, 90, 80, QStringLiteral("变换图像链接："), g.v("hlink"), QStringLiteral("hlink"));
        y += 28;
        c.labelField(x, y, 90, 80, QStringLiteral("活动链接："), g.v("alink"), QStringLiteral("alink"));
        y += 28;
        c.labelField(x, y, 90, 150, QStringLiteral("下划线样式："), g.v("uline", QStringLiteral("始终有下划线")), QStringLiteral("uline"), true);
        break;
    default:
        c.labelField(x, y, 70, 200, QStringLiteral("标题字体："), g.v("hfont", QStringLiteral("(同页面字体)")), QStringLiteral("hfont"), true);
        y += 30;
        // Draws four heading rows, one per level 1 to 4. The same number fills the label "标题 %1：",
        // the size id h1..h4 and the id hc1..hc4 of a second field at x + 150, which is always
        // drawn empty. The rows end 28 × 4 = 112 pixels below the font row.
        for (int i = 1; i <= 4; ++i) {
            c.labelField(x, y, 70, 60, QStringLiteral("标题 %1：").arg(i), g.v(QStringLiteral("h%1").arg(i)),
                         QStringLiteral("h%1").arg(i), true);
            c.field(QRect(x + 150, y, 70, 21), QString(), QStringLiteral("hc%1").arg(i));
            y += 28;
        }
        break;
    }
}

// ---------------------------------------------------------------- C: site definition
void pageSite(Page& g)
{
    Canvas& c = g.c;
    const int x = 16;
    int y = 70;
    // Tab 1 draws the basic page, and every other tab number draws the advanced page.
    if (g.tab == 1) {
        // The intro paragraph gets a 40-pixel-tall word-wrapped box and a grey colour. The next
        // step of 50 leaves 10 pixels below it before the first question.
        c.text(QRect(x, y, 300, 40), QStringLiteral("站点是文件和资源的集合。请为站点命名，并指定站点文件在本机上的存放位置。"),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, QColor(60, 60, 60));
        y += 50;
        c.text(QRect(x, y, 200, 20), QStringLiteral("您打算为您的站点起什么名字？"));
        y += 22;
        c.field(QRect(x, y, 220, 21), g.v("name", QStringLiteral("未命名站点 1")), QStringLiteral("name"));
        y += 36;
        c.text(QRect(x, y, 280, 20), QStringLiteral("您将把文件存储在计算机上的什么位置？"));
        y += 22;
        c.field(QRect(x, y, 220, 21), g.v("root"), QStringLiteral("root"));
        c.icon(x + 226, y + 2, QStringLiteral("folder"));
        // Names a 20 × 21 region "rootbrowse" that covers the folder icon drawn 2 pixels inside
        // it, to the right of the 220-wide root field.
        c.region(QStringLiteral("rootbrowse"), QRect(x + 224, y, 20, 21));
        y += 36;
        c.text(QRect(x, y, 280, 20), QStringLiteral("您的站点的 HTTP 地址（URL）是什么？"));
        y += 22;
        c.field(QRect(x, y, 220, 21), g.v("http", QStringLiteral("http://")), QStringLiteral("http"));
        y += 40;
        c.check(x, y, QStringLiteral("启用缓存"), true, QStringLiteral("cache"));
        c.check(x, y + 24, QStringLiteral("区分大小写的链接"), false, QStringLiteral("case"));
    } else {
        const QStringList cats = {"本地信息", "远程信息", "测试服务器", "遮盖", "设计备注", "文件视图列"};
        c.text(QRect(x, y - 4, 60, 20), QStringLiteral("分类"), Qt::AlignLeft | Qt::AlignVCenter, col::text, uiFont(12, true));
        // The selected row is where the cat parameter (default "本地信息") appears in cats.
        // QList::indexOf returns -1 when the value is not in the list, and int() narrows the index
        // type for listBox.
        c.listBox(QRect(x, y + 16, 90, 150), cats, int(cats.indexOf(g.v("cat", QStringLiteral("本地信息")))),
                  QStringLiteral("cat"), 20);
        const int fx = x + 100;
        // The heading and fields to the right always show the local-information page, whichever
        // category is selected in the list. They start 100 pixels right of the list, at fx = 116.
        c.text(QRect(fx, y - 4, 200, 20), QStringLiteral("本地信息"), Qt::AlignLeft | Qt::AlignVCenter, col::text, uiFont(12, true));
        int fy = y + 20;
        c.text(QRect(fx, fy, 200, 20), QStringLiteral("站点名称："));
        c.field(QRect(fx, fy + 20, 200, 21), g.v("name", QStringLiteral("我的站点")), QStringLiteral("name"));
        fy += 50;
        c.text(QRect(fx, fy, 200, 20), QStringLiteral("本地根文件夹："));
        c.field(QRect(fx, fy + 20, 200, 21), g.v("root", QStringLiteral("D:\\mysite\\")), QStringLiteral("root"));
        fy += 50;
        c.text(QRect(fx, fy, 200, 20), QStringLiteral("默认图像文件夹："));
        c.field(QRect(fx, fy + 20, 200, 21), g.v("imgdir"), QStringLiteral("imgdir"));
        fy += 52;
        c.text(QRect(fx, fy, 80, 20), QStringLiteral("链接相对于："));
        // Exactly one radio is on: "文档" unless rel equals "root", in which case "站点根目录" is on. A
        // missing rel therefore selects the document option.
        c.radio(fx + 80, fy, QStringLiteral("文档"), !g.p.is("rel", "root"), QStringLiteral("rel.doc"));
        c.radio(fx + 140, fy, QStringLiteral("站点根目录"), g.p.is("rel", "root"), QStringLiteral("rel.root"));
        fy += 30;
        c.text(QRect(fx, fy, 200, 20), QStringLiteral("HTTP 地址："));
        c.field(QRect(fx, fy + 20, 200, 21), g.v("http", QStringLiteral("http://")), QStringLiteral("http"));
        fy += 54;
        c.check(fx, fy, QStringLiteral("启用缓存"), true, QStringLiteral("cache"));
    }
}

// ---------------------------------------------------------------- D: image tag editor
void pageImage(Page& g)
{
    Canvas& c = g.c;
    const int x = 18;
    int y = 74;
    if (g.tab == 1) {
        // The sample values (banner path, width 180, height 100) show only when the request leaves
        // those keys out. Explicit parameters replace them.
        c.labelField(x, y, 80, 220, QStringLiteral("源："), g.v("src", QStringLiteral("images/banner.jpg")), QStringLiteral("src"));
        c.button(QRect(x + 310, y, 60, 21), QStringLiteral("浏览..."), QStringLiteral("browse"));
        y += 30;
        c.labelField(x, y, 80, 220, QStringLiteral("替换文本："), g.v("alt"), QStringLiteral("alt"));
        y += 30;
        c.labelField(x, y, 80, 120, QStringLiteral("名称："), g.v("name"), QStringLiteral("name"));
        y += 30;
        c.labelField(x, y, 80, 60, QStringLiteral("宽度："), g.v("w", QStringLiteral("180")), QStringLiteral("w"));
        y += 30;
        c.labelField(x, y, 80, 60, QStringLiteral("高度："), g.v("h", QStringLiteral("100")), QStringLiteral("h"));
        y += 30;
        c.labelField(x, y, 80, 220, QStringLiteral("低解析度源："), g.v("lowsrc"), QStringLiteral("lowsrc"));
    } else if (g.tab == 2) {
        c.labelField(x, y, 80, 120, QStringLiteral("类："), g.v("class", QStringLiteral("无")), QStringLiteral("class"), true);
        y += 30;
        c.labelField(x, y, 80, 220, QStringLiteral("样式："), g.v("style"), QStringLiteral("style"));
        y += 30;
        c.labelField(x, y, 80, 220, QStringLiteral("标题："), g.v("title"), QStringLiteral("title"));
        y += 30;
        c.labelField(x, y, 80, 120, QStringLiteral("语言："), g.v("lang"), QStringLiteral("lang"), true);
    } else {
        c.labelField(x, y, 80, 60, QStringLiteral("边框："), g.v("border"), QStringLiteral("border"));
        y += 30;
        c.labelField(x, y, 80, 120, QStringLiteral("对齐："), g.v("align", QStringLiteral("默认值")), QStringLiteral("align"), true);
        y += 30;
        c.labelField(x, y, 80, 60, QStringLiteral("垂直边距："), g.v("vspace"), QStringLiteral("vspace"));
        y += 30;
        c.labelField(x, y, 80, 60, QStringLiteral("水平边距："), g.v("hspace"), QStringLiteral("hspace"));
        y += 30;
        c.labelField(x, y, 80, 120, QStringLiteral("地图："), g.v("usemap"), QStringLiteral("usemap"));
        y += 30;
        c.check(x + 84, y, QStringLiteral("是地图"), false, QStringLiteral("ismap"));
    }
    // The tag-information strip sits at fixed coordinates, not relative to x and y, and is drawn
    // after whichever tab body was chosen, so it shows on all three tabs. The text box starts 6
    // pixels inside the filled rectangle.
    c.fill(QRect(18, 300, 300, 40), QColor(255, 255, 240));
    c.frame(QRect(18, 300, 300, 40), col::shadow);
    c.text(QRect(24, 300, 290, 40), QStringLiteral("标签信息：<img> 在网页中插入图像。"), Qt::AlignLeft | Qt::AlignVCenter,
           QColor(80, 80, 80));
}

// ---------------------------------------------------------------- E: preferences
void pagePrefs(Page& g)
{
    Canvas& c = g.c;
    const int x = 20;
    int y = 70;
    switch (g.tab) {
    case 1:
        c.text(QRect(x, y, 200, 20), QStringLiteral("文档选项："), Qt::AlignLeft | Qt::AlignVCenter, col::text, uiFont(12, true));
        c.check(x + 10, y + 22, QStringLiteral("显示起始页"), true, QStringLiteral("startpage"));
        c.check(x + 10, y + 44, QStringLiteral("启动时重新打开文档"), false, QStringLiteral("reopen"));
        c.check(x + 10, y + 66, QStringLiteral("打开只读文件时警告用户"), true, QStringLiteral("readonly"));
        y += 96;
        c.text(QRect(x, y, 200, 20), QStringLiteral("编辑选项："), Qt::AlignLeft | Qt::AlignVCenter, col::text, uiFont(12, true));
        // The two checkbox styles differ for a missing parameter. dlgins is checked unless it is
        // exactly "0", while spaces is checked only when it is exactly "1".
        c.check(x + 10, y + 22, QStringLiteral("插入对象时显示对话框"), !g.p.is("dlgins", "0"), QStringLiteral("dlgins"));
        c.check(x + 10, y + 44, QStringLiteral("允许多个连续的空格"), g.p.is("spaces", "1"), QStringLiteral("spaces"));
        c.check(x + 10, y + 66, QStringLiteral("使用 CSS 而不是 HTML 标签"), true, QStringLiteral("usecss"));
        y += 96;
        // The history row starts two 96-pixel blocks below the top (y = 262). Each block is a bold
        // heading plus three checkboxes at 22-pixel steps.
        c.labelField(x, y, 110, 50, QStringLiteral("历史步骤最多次数："), g.v("hist", QStringLiteral("50")), QStringLiteral("hist"));
        break;
    case 2: {
        c.text(QRect(x, y, 100, 20), QStringLiteral("字体设置："));
        const QStringList encs = {"简体中文 (GB2312)", "繁体中文 (Big5)", "西欧", "日文", "韩文", "Unicode (UTF-8)"};
        // The selection follows the enc parameter, with the first encoding as its default. An
        // unknown encoding gives index -1.
        c.listBox(QRect(x, y + 22, 150, 140), encs, int(encs.indexOf(g.v("enc", QStringLiteral("简体中文 (GB2312)")))),
                  QStringLiteral("enc"), 20);
        const int fx = x + 162;
        c.labelField(fx, y + 22, 60, 150, QStringLiteral("均衡字体："), g.v("prop", QStringLiteral("新宋体")), QStringLiteral("prop"), true);
        c.combo(QRect(fx + 64, y + 48, 70, 21), g.v("propsize", QStringLiteral("9 pt")), QStringLiteral("propsize"));
        c.labelField(fx, y + 80, 60, 150, QStringLiteral("固定字体："), g.v("fixed", QStringLiteral("新宋体")), QStringLiteral("fixed"), true);
        // The fixed-font and code-view size combos always show "9 pt". Only the proportional size
        // reads a parameter (propsize).
        c.combo(QRect(fx + 64, y + 106, 70, 21), QStringLiteral("9 pt"), QStringLiteral("fixedsize"));
        c.labelField(fx, y + 138, 60, 150, QStringLiteral("代码视图："), g.v("codefont", QStringLiteral("Fixedsys")), QStringLiteral("codefont"), true);
        c.combo(QRect(fx + 64, y + 164, 70, 21), QStringLiteral("9 pt"), QStringLiteral("codesize"));
        break;
    }
    case 3:
        c.labelField(x, y, 84, 50, QStringLiteral("缩进："), g.v("indent", QStringLiteral("2")), QStringLiteral("indent"));
        c.combo(QRect(x + 144, y, 70, 21), QStringLiteral("空格"), QStringLiteral("indentunit"));
        y += 30;
        c.labelField(x, y, 84, 50, QStringLiteral("制表符大小："), g.v("tab", QStringLiteral("4")), QStringLiteral("tab"));
        y += 30;
        c.labelField(x, y, 84, 140, QStringLiteral("换行符类型："), g.v("crlf", QStringLiteral("CR LF (Windows)")), QStringLiteral("crlf"), true);
        y += 30;
        c.labelField(x, y, 84, 140, QStringLiteral("默认标签大小写："), g.v("tagcase", QStringLiteral("<小写>")), QStringLiteral("tagcase"), true);
        y += 30;
        c.labelField(x, y, 84, 140, QStringLiteral("默认属性大小写："), g.v("attrcase", QStringLiteral("小写=\"值\"")), QStringLiteral("attrcase"), true);
        break;
    case 4: {
        c.text(QRect(x, y, 100, 20), QStringLiteral("窗口大小："));
        const QStringList sizes = {"592 x 426 (800 x 600，最大值)", "760 x 420 (800 x 600，最大值)", "795 x 470 (832 x 624，最大值)",
                                   "955 x 600 (1024 x 768，最大值)"};
        // Passes -1 as the selected index, the same value indexOf gives for a missing item, so no
        // window size is preselected.
        c.listBox(QRect(x, y + 22, 300, 90), sizes, -1, QStringLiteral("size"), 20);
        c.labelField(x, y + 130, 70, 80, QStringLiteral("连接速度："), g.v("speed", QStringLiteral("56")), QStringLiteral("speed"), true);
        c.text(x + 160, y + 132, QStringLiteral("千位/秒"));
        break;
    }
    case 5:
        c.text(QRect(x, y, 100, 20), QStringLiteral("浏览器："));
        c.listBox(QRect(x, y + 22, 220, 80), {"默认浏览器  F12", "辅助浏览器  Ctrl+F12"}, 0, QStringLiteral("browser"), 20);
        c.check(x, y + 120, QStringLiteral("使用临时文件预览"), true, QStringLiteral("temp"));
        break;
    default:
        // Default draws the site tab, the sixth entry in this dialog's tab list. Its first value
        // is fixed as "本地文件" rather than read from the parameters.
        c.labelField(x, y, 70, 80, QStringLiteral("总是显示："), QStringLiteral("本地文件"), QStringLiteral("show"), true);
        c.text(x + 160, y + 2, QStringLiteral("在"));
        c.combo(QRect(x + 178, y, 60, 21), QStringLiteral("右侧"), QStringLiteral("side"));
        y += 34;
        c.text(QRect(x, y, 70, 20), QStringLiteral("相关文件："), Qt::AlignRight | Qt::AlignVCenter);
        c.check(x + 76, y, QStringLiteral("下载/取出时要提示"), true, QStringLiteral("askget"));
        c.check(x + 76, y + 22, QStringLiteral("上传/存回时要提示"), !g.p.is("askput", "0"), QStringLiteral("askput"));
        y += 56;
        // The timeout field is only 40 wide, and its suffix string carries the rest of the
        // sentence after the number.
        c.labelField(x, y, 70, 40, QStringLiteral("FTP 连接："), g.v("timeout", QStringLiteral("30")), QStringLiteral("timeout"), false,
                     QStringLiteral("分钟未活动后断开"));
        break;
    }
}

// ---------------------------------------------------------------- F: table properties
void pageTableProps(Page& g)
{
    Canvas& c = g.c;
    const int x = 20;
    int y = 72;
    if (g.tab == 1) {
        c.labelField(x, y, 60, 60, QStringLiteral("行："), g.v("rows", QStringLiteral("4")), QStringLiteral("rows"));
        c.labelField(x + 170, y, 60, 60, QStringLiteral("列："), g.v("cols", QStringLiteral("4")), QStringLiteral("cols"));
        y += 32;
        c.labelField(x, y, 60, 60, QStringLiteral("宽："), g.v("w", QStringLiteral("480")), QStringLiteral("w"));
        c.combo(QRect(x + 130, y, 60, 21), QStringLiteral("像素"), QStringLiteral("wunit"));
        y += 32;
        c.labelField(x, y, 60, 60, QStringLiteral("高："), g.v("h"), QStringLiteral("h"));
        y += 32;
        c.labelField(x, y, 60, 60, QStringLiteral("边框："), g.v("border", QStringLiteral("1")), QStringLiteral("border"));
        c.labelField(x + 170, y, 60, 60, QStringLiteral("填充："), g.v("pad"), QStringLiteral("pad"));
        y += 32;
        // On this row the spacing field is drawn before the alignment field. Both share the row,
        // at x + 170 and at x.
        c.labelField(x + 170, y, 60, 60, QStringLiteral("间距："), g.v("space"), QStringLiteral("space"));
        c.labelField(x, y, 60, 80, QStringLiteral("对齐："), g.v("align", QStringLiteral("默认")), QStringLiteral("align"), true);
        y += 32;
        c.labelField(x, y, 60, 80, QStringLiteral("背景颜色："), g.v("bg"), QStringLiteral("bg"));
        c.labelField(x + 170, y, 60, 80, QStringLiteral("边框颜色："), g.v("bordercolor"), QStringLiteral("bordercolor"));
    } else if (g.tab == 2) {
        // The selected row number is substituted into the caption text, with "2" as the default.
        c.text(QRect(x, y, 300, 20), QStringLiteral("所选行：第 %1 行").arg(g.v("row", QStringLiteral("2"))));
        y += 30;
        c.labelField(x, y, 60, 90, QStringLiteral("水平："), g.v("halign", QStringLiteral("默认")), QStringLiteral("halign"), true);
        y += 32;
        c.labelField(x, y, 60, 90, QStringLiteral("垂直："), g.v("valign", QStringLiteral("默认")), QStringLiteral("valign"), true);
        y += 32;
        c.labelField(x, y, 60, 90, QStringLiteral("背景颜色："), g.v("bg"), QStringLiteral("bg"));
        y += 32;
        c.labelField(x, y, 60, 200, QStringLiteral("背景图像："), g.v("bgimage"), QStringLiteral("bgimage"));
    } else {
        c.labelField(x, y, 60, 60, QStringLiteral("宽："), g.v("w"), QStringLiteral("w"));
        c.labelField(x + 170, y, 60, 60, QStringLiteral("高："), g.v("h"), QStringLiteral("h"));
        y += 32;
        // The two checkboxes align with the field columns: x + 64 just past the 60-pixel label,
        // and x + 234 on the right column, which starts at x + 170.
        c.check(x + 64, y, QStringLiteral("不换行"), false, QStringLiteral("nowrap"));
        c.check(x + 234, y, QStringLiteral("标题"), false, QStringLiteral("header"));
        y += 32;
        c.labelField(x, y, 60, 90, QStringLiteral("背景颜色："), g.v("bg"), QStringLiteral("bg"));
        y += 32;
        c.labelField(x, y, 60, 90, QStringLiteral("边框颜色："), g.v("bordercolor"), QStringLiteral("bordercolor"));
    }
}

// ---------------------------------------------------------------- G: remote server
void pageServer(Page& g)
{
    Canvas& c = g.c;
    const int x = 20;
    int y = 70;
    if (g.tab == 1) {
        c.labelField(x, y, 100, 160, QStringLiteral("访问："), g.v("access", QStringLiteral("无")), QStringLiteral("access"), true);
        y += 36;
        c.labelField(x, y, 100, 260, QStringLiteral("FTP 主机："), g.v("host"), QStringLiteral("host"));
        y += 30;
        c.labelField(x, y, 100, 260, QStringLiteral("主机目录："), g.v("dir"), QStringLiteral("dir"));
        y += 30;
        c.labelField(x, y, 100, 160, QStringLiteral("登录："), g.v("user"), QStringLiteral("user"));
        c.button(QRect(x + 280, y, 60, 21), QStringLiteral("测试"), QStringLiteral("test"));
        y += 30;
        // Any non-empty pass parameter is drawn as six asterisks, and an empty or missing one as
        // an empty field. The stored text itself is never drawn.
        c.labelField(x, y, 100, 160, QStringLiteral("密码："), g.v("pass").isEmpty() ? QString() : QStringLiteral("******"),
                     QStringLiteral("pass"));
        c.check(x + 280, y, QStringLiteral("保存"), true, QStringLiteral("save"));
        y += 36;
        c.check(x + 104, y, QStringLiteral("使用被动式 FTP"), g.p.is("passive", "1"), QStringLiteral("passive"));
        c.check(x + 104, y + 22, QStringLiteral("使用 IPv6 传输模式"), false, QStringLiteral("ipv6"));
        c.check(x + 104, y + 44, QStringLiteral("使用防火墙"), false, QStringLiteral("firewall"));
        // The firewall-settings button shares the row of the third checkbox (y + 44) and lines up
        // with the test button above at x + 280.
        c.button(QRect(x + 280, y + 44, 100, 21), QStringLiteral("防火墙设置..."), QStringLiteral("fwsettings"));
    } else if (g.tab == 2) {
        c.check(x, y, QStringLiteral("维护同步信息"), true, QStringLiteral("sync"));
        c.check(x, y + 26, QStringLiteral("保存时自动将文件上传到服务器"), g.p.is("autoput", "1"), QStringLiteral("autoput"));
        c.check(x, y + 52, QStringLiteral("启用存回和取出"), g.p.is("checkout", "1"), QStringLiteral("checkout"));
        // The checkout name and e-mail fields use a 110-pixel label column. They start 84 and 114
        // pixels below the top, after the three checkboxes spaced 26 apart.
        c.labelField(x, y + 84, 110, 160, QStringLiteral("取出名称："), g.v("cname"), QStringLiteral("cname"));
        c.labelField(x, y + 114, 110, 160, QStringLiteral("电子邮件地址："), g.v("cmail"), QStringLiteral("cmail"));
    } else {
        c.labelField(x, y, 100, 160, QStringLiteral("服务器模型："), g.v("model", QStringLiteral("无")), QStringLiteral("model"), true);
        y += 32;
        c.labelField(x, y, 100, 160, QStringLiteral("访问："), g.v("taccess", QStringLiteral("本地/网络")), QStringLiteral("taccess"), true);
        y += 32;
        c.labelField(x, y, 100, 260, QStringLiteral("测试服务器文件夹："), g.v("tdir", QStringLiteral("D:\\mysite\\")), QStringLiteral("tdir"));
        y += 32;
        c.labelField(x, y, 100, 260, QStringLiteral("URL 前缀："), g.v("url", QStringLiteral("http://localhost/")), QStringLiteral("url"));
    }
    // the list of servers on the right side of the wide dialog
    c.fill(QRect(420, 70, 160, 200), Qt::white);
    // The server panel spans x = 420 to 579 at absolute coordinates and is drawn after the tab
    // body, so it appears on every tab. Nothing here keeps the canvas wide enough for it: that
    // depends on the width drawTabPage derives from this layout.
    c.frame(QRect(420, 70, 160, 200), col::border);
    c.text(QRect(426, 72, 150, 20), QStringLiteral("远程服务器"), Qt::AlignLeft | Qt::AlignVCenter, col::text, uiFont(12, true));
    c.icon(426, 96, QStringLiteral("server"));
    // Repeats the host parameter from the basic tab, or "(未设置)" when it is absent, so the panel
    // and tab 1 always agree.
    c.text(QRect(446, 94, 130, 20), g.v("host", QStringLiteral("(未设置)")));
    c.text(QRect(420, 280, 160, 60), QStringLiteral("提示：设置好远程信息后，\n可在“文件”面板中连接服务器。"),
           Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, QColor(80, 80, 80));
}

// ---------------------------------------------------------------- H: frame properties
void pageFrameProps(Page& g)
{
    Canvas& c = g.c;
    const int x = 20;
    int y = 72;
    if (g.tab == 1) {
        c.labelField(x, y, 70, 80, QStringLiteral("边框："), g.v("border", QStringLiteral("是")), QStringLiteral("border"), true);
        y += 30;
        c.labelField(x, y, 70, 50, QStringLiteral("边框宽度："), g.v("bw", QStringLiteral("6")), QStringLiteral("bw"));
        y += 30;
        c.labelField(x, y, 70, 80, QStringLiteral("边框颜色："), g.v("bc"), QStringLiteral("bc"));
        y += 36;
        // The 340 × 70 group frames a single row 22 pixels below its top. Its value field defaults
        // to 130, and its unit field always reads "像素".
        c.group(QRect(x, y, 340, 70), QStringLiteral("行列选定范围"));
        c.labelField(x + 8, y + 22, 40, 50, QStringLiteral("值："), g.v("colv", QStringLiteral("130")), QStringLiteral("colv"));
        c.labelField(x + 120, y + 22, 40, 70, QStringLiteral("单位："), QStringLiteral("像素"), QStringLiteral("unit"), true);
    } else if (g.tab == 2) {
        c.labelField(x, y, 90, 120, QStringLiteral("框架名称："), g.v("name", QStringLiteral("leftFrame")), QStringLiteral("name"));
        y += 30;
        c.labelField(x, y, 90, 160, QStringLiteral("源文件："), g.v("src", QStringLiteral("nav.htm")), QStringLiteral("src"));
        y += 30;
        c.labelField(x, y, 90, 80, QStringLiteral("滚动："), g.v("scroll", QStringLiteral("默认")), QStringLiteral("scroll"), true);
        y += 30;
        c.check(x + 94, y, QStringLiteral("不能调整大小"), g.p.is("noresize", "1"), QStringLiteral("noresize"));
        y += 28;
        c.labelField(x, y, 90, 80, QStringLiteral("边框："), g.v("fborder", QStringLiteral("默认")), QStringLiteral("fborder"), true);
        y += 30;
        c.labelField(x, y, 90, 50, QStringLiteral("边界宽度："), g.v("mw"), QStringLiteral("mw"));
        c.labelField(x + 170, y, 60, 50, QStringLiteral("边界高度："), g.v("mh"), QStringLiteral("mh"));
    } else {
        c.labelField(x, y, 90, 80, QStringLiteral("边框颜色："), g.v("bcolor"), QStringLiteral("bcolor"));
        y += 34;
        c.text(QRect(x, y, 90, 20), QStringLiteral("边框样式："), Qt::AlignRight | Qt::AlignVCenter);
        // Exactly one style radio is on: "平面" when bstyle equals "flat", otherwise "立体".
        c.radio(x + 94, y, QStringLiteral("立体"), !g.p.is("bstyle", "flat"), QStringLiteral("bstyle.3d"));
        c.radio(x + 94, y + 22, QStringLiteral("平面"), g.p.is("bstyle", "flat"), QStringLiteral("bstyle.flat"));
    }
}

// ---------------------------------------------------------------- I: layer properties
void pageLayer(Page& g)
{
    Canvas& c = g.c;
    const int x = 20;
    int y = 70;
    switch (g.tab) {
    case 1:
        // The position defaults (absolute, 60px, 120px, z 1) are plain strings and are drawn as
        // given.
        c.labelField(x, y, 50, 90, QStringLiteral("类型："), g.v("pos", QStringLiteral("absolute")), QStringLiteral("pos"), true);
        y += 30;
        c.labelField(x, y, 50, 60, QStringLiteral("左："), g.v("left", QStringLiteral("60px")), QStringLiteral("left"));
        y += 30;
        c.labelField(x, y, 50, 60, QStringLiteral("上："), g.v("top", QStringLiteral("120px")), QStringLiteral("top"));
        y += 30;
        c.labelField(x, y, 50, 60, QStringLiteral("Z轴："), g.v("z", QStringLiteral("1")), QStringLiteral("z"));
        break;
    case 2:
        c.labelField(x, y, 50, 60, QStringLiteral("宽："), g.v("w", QStringLiteral("160px")), QStringLiteral("w"));
        y += 30;
        c.labelField(x, y, 50, 60, QStringLiteral("高："), g.v("h", QStringLiteral("90px")), QStringLiteral("h"));
        break;
    case 3: {
        c.text(QRect(x, y, 100, 20), QStringLiteral("可见性："));
        const QStringList vis = {"default", "inherit", "visible", "hidden"};
        const QStringList names = {"默认", "继承", "可见", "隐藏"};
        // Draws one radio per visibility value at 24-pixel steps, labelled with the Chinese name
        // followed by the value in brackets, for example "隐藏 (hidden)". A radio is on only when
        // vis equals its value, so a missing vis selects "default" and an unknown value selects
        // none.
        for (int i = 0; i < vis.size(); ++i)
            c.radio(x + 20, y + 24 + i * 24, names.at(i) + QStringLiteral(" (") + vis.at(i) + QStringLiteral(")"),
                    g.v("vis", QStringLiteral("default")) == vis.at(i), QStringLiteral("vis.") + vis.at(i));
        break;
    }
    case 4:
        c.labelField(x, y, 70, 80, QStringLiteral("背景颜色："), g.v("bg"), QStringLiteral("bg"));
        y += 30;
        c.labelField(x, y, 70, 150, QStringLiteral("背景图像："), g.v("bgimage"), QStringLiteral("bgimage"));
        break;
    case 5: {
        const QStringList ov = {"visible", "hidden", "scroll", "auto"};
        c.text(QRect(x, y, 100, 20), QStringLiteral("溢出："));
        // Works like the visibility list, but the labels are the raw overflow values. A missing
        // overflow selects "visible".
        for (int i = 0; i < ov.size(); ++i)
            c.radio(x + 20, y + 24 + i * 24, ov.at(i), g.v("overflow", QStringLiteral("visible")) == ov.at(i),
                    QStringLiteral("overflow.") + ov.at(i));
        break;
    }
    default: {
        const QStringList sides = {"左：", "上：", "右：", "下："};
        const QStringList keys = {"cl", "ct", "cr", "cb"};
        // The clip page has four fields, for ids cl, ct, cr and cb, on a 30-pixel pitch. Each
        // field's id is also the parameter key it displays.
        for (int i = 0; i < 4; ++i)
            c.labelField(x, y + i * 30, 50, 60, sides.at(i), g.v(keys.at(i)), keys.at(i));
        break;
    }
    }
}

// Describes one tabbed dialog. key selects both its geometry in tabgeometry and its family name,
// title is the caption used unless the request overrides it, tabs are the strip labels, and page
// draws the body for the selected tab.
struct DialogLook {
    QChar key;
    QString title;
    QStringList tabs;
    void (*page)(Page&);
};

// The table is built once, on the first call, as a function-local static. Its order is the order
// in which registerTabPages registers the families.
const QList<DialogLook>& looks()
{
    static const QList<DialogLook> l = {
        {'A', QStringLiteral("CSS 规则定义"), {"类型", "背景", "区块", "方框", "边框", "列表"}, pageCss},
        {'B', QStringLiteral("页面属性"), {"外观", "链接", "标题"}, pagePageProps},
        {'C', QStringLiteral("站点定义"), {"基本", "高级"}, pageSite},
        {'D', QStringLiteral("标签编辑器 - img"), {"常规", "样式表", "高级"}, pageImage},
        {'E', QStringLiteral("首选参数"), {"常规", "字体", "代码", "状态栏", "预览", "站点"}, pagePrefs},
        {'F', QStringLiteral("表格属性"), {"表格", "行", "单元格"}, pageTableProps},
        {'G', QStringLiteral("站点定义 - 远程信息"), {"基本", "高级", "测试"}, pageServer},
        {'H', QStringLiteral("框架属性"), {"框架集", "框架", "边框"}, pageFrameProps},
        {'I', QStringLiteral("层属性"), {"定位", "大小", "可见", "背景", "溢出", "剪辑"}, pageLayer},
    };
    return l;
}

// Builds one picture. It loads the key's geometry, sizes the canvas from it, draws the frame and
// tab strip, lets the dialog's page function fill the body, then places Cancel, OK, Help and, for
// some keys, Apply. The layout is loaded again on every call, so a key without layout text throws
// here as well.
std::unique_ptr<Canvas> drawTabPage(const DialogLook& look, const Params& p)
{
    const tabgeometry::Layout lay = tabgeometry::layout(look.key);
    // The tab comes from parameter p (default 1) and is clamped to 1..tabCount, because tabLefts
    // holds tabCount + 1 edges. With six tabs, p = 9 gives 6 and p = 0 gives 1. The layout must
    // have at least one tab for the bounds to be ordered.
    const int tab = std::clamp(p.num("p", 1), 1, int(lay.tabLefts.size()) - 1);
    // The canvas must reach past both the last tab edge and the step-back spot. QRect::right() is
    // left + width - 1, so a spot of QRect(350, 300, 70, 22) has right 419 and bottom 321. That
    // gives w = max(lastEdge + 24, 431) and h = 333.
    const int w = std::max(lay.tabLefts.last() + 24, lay.back.right() + 12);
    const int h = lay.back.bottom() + 12;
    auto c = std::make_unique<Canvas>(w, h);
    const QString title = p.has("title") ? p.get("title") : look.title;
    c->dialogFrame(QRect(0, 0, w, h), title, true);
    // The strip starts at the layout's top and uses its tab edges, with the selected tab passed
    // in. Its last two arguments are w - 10 and 8 pixels above the step-back spot.
    c->tabStrip(lay.stripTop, lay.tabHeight, lay.tabLefts, look.tabs, tab, w - 10, lay.back.top() - 8);
    // The page body is drawn only after the frame and tab strip, and before the buttons along the
    // bottom row.
    Page g{*c, p, tab};
    look.page(g);
    // Cancel takes exactly the step-back rectangle from the layout, so its position follows the
    // layout text rather than the page code.
    c->button(lay.back, QStringLiteral("取消"), QStringLiteral("cancel"));
    // The wide server dialog keeps its OK button clear of the question panel docked at the
    // editor's bottom-right corner.
    const int okShift = look.key == QLatin1Char('G') ? 2 : 1;
    // OK moves left by okShift slots, each one the spot's width plus an 8-pixel gap. A 70-pixel
    // spot puts OK 78 pixels left of Cancel, or 156 for G.
    c->button(lay.back.translated(-okShift * (lay.back.width() + 8), 0), QStringLiteral("确定"), QStringLiteral("ok"), true);
    // Help sits on the same row as Cancel, starting at the first tab edge. It is 60 wide and takes
    // its height from the step-back spot.
    c->button(QRect(lay.tabLefts.first(), lay.back.top(), 60, lay.back.height()), QStringLiteral("帮助"),
              QStringLiteral("help"));
    // Apply takes the second slot left of Cancel, which OK leaves free for A, E and F. Only G
    // moves OK into that slot, and G never gets Apply.
    if (look.key == QLatin1Char('A') || look.key == QLatin1Char('E') || look.key == QLatin1Char('F'))
        c->button(lay.back.translated(-2 * (lay.back.width() + 8), 0), QStringLiteral("应用"), QStringLiteral("apply"));
    return c;
}

} // namespace

namespace screens {

// Registers one picture family per dialog, in table order. Each family is named "tab" plus the
// key, with the lowercased key after "t" as its second name, and a drawer that renders any
// requested tab. Loading each layout here means a key without layout text throws during
// registration.
void registerTabPages(PictureBook& book)
{
    for (const DialogLook& look : looks()) {
        const tabgeometry::Layout lay = tabgeometry::layout(look.key);
        QMap<QString, QString> fixedIds;
        // Maps each parameter string "p=1" .. "p=N" to the picture name the layout gives for that
        // tab. For example, the third page id is keyed as "p=3".
        for (int i = 0; i < lay.pageIds.size(); ++i)
            fixedIds.insert(QStringLiteral("p=%1").arg(i + 1), lay.pageIds.at(i));
        // The lambda captures this copy by value, so each registered drawer carries its own
        // DialogLook.
        const DialogLook copy = look;
        book.family(QStringLiteral("tab") + look.key, QStringLiteral("t") + look.key.toLower(),
                    [copy](const Params& p) { return drawTabPage(copy, p); }, fixedIds);
    }
}

} // namespace screens
