// Dialogs of the simulated editor that open in a picture layer over the editor screen. Each
// records the rectangles of its fields and buttons ("ok", "cancel", field names) for the steps.

#include "PictureBook.h"
#include "Screens.h"

using art::Canvas;
namespace col = art::col;
using art::uiFont;

namespace {

// Standard bottom-right button pair.
void okCancel(Canvas& c, int w, int h, const QString& ok = QStringLiteral("确定"),
              const QString& cancel = QStringLiteral("取消"))
{
    // The pair is placed from the dialog's size, 34 px above the bottom: for w = 360, h = 300 the
    // ok button spans x 192–268 and cancel 274–350, both at y 266. The names ok and cancel are the
    // region names steps refer to.
    c.button(QRect(w - 168, h - 34, 76, 23), ok, QStringLiteral("ok"), true);
    c.button(QRect(w - 86, h - 34, 76, 23), cancel, QStringLiteral("cancel"));
}

// Creates a w x h canvas and draws the frame over all of it; dialogFrame's client rectangle is
// copied out only when client is non-null, and help goes straight to the frame.
std::unique_ptr<Canvas> dialog(int w, int h, const QString& title, QRect* client = nullptr, bool help = true)
{
    auto c = std::make_unique<Canvas>(w, h);
    const QRect cl = c->dialogFrame(QRect(0, 0, w, h), title, help);
    if (client)
        *client = cl;
    return c;
}

std::unique_ptr<Canvas> newDocument(const Params& p)
{
    // Every dialog builder follows this shape: create the framed canvas with dialog, draw labelled
    // controls at fixed pixel positions, give each a name, and return the canvas to the caller,
    // who then owns it.
    auto c = dialog(420, 300, QStringLiteral("新建文档"));
    // cat chooses the selected category and also which item list is shown in the middle.
    const QString cat = p.get("cat", QStringLiteral("基本页"));
    const QStringList cats = {"基本页", "动态页", "模板页", "CSS 样式表", "框架集", "其他"};
    c->text(QRect(10, 30, 60, 18), QStringLiteral("类别："));
    // The category's index in cats is the selected row; a name not in the list passes -1.
    c->listBox(QRect(10, 48, 110, 196), cats, int(cats.indexOf(cat)), QStringLiteral("cat"), 20);
    // Adds a second name per category row, cat.<text>, copied from the rectangle stored as cat1,
    // cat2, ... (i + 1, so the first category reads cat1); a missing name gives a
    // default-constructed QRect.
    for (int i = 0; i < cats.size(); ++i)
        c->region(QStringLiteral("cat.") + cats.at(i), c->regions().value(QStringLiteral("cat%1").arg(i + 1)));
    QStringList items;
    QStringList icons;
    // Only the template and frameset categories have their own items; every other category,
    // including an unknown one, shows the basic-page list.
    if (cat == QStringLiteral("模板页")) {
        c->text(QRect(128, 30, 100, 18), QStringLiteral("站点“我的站点”的模板："));
        items = {"main", "news"};
        icons = {"tpl", "tpl"};
    } else if (cat == QStringLiteral("框架集")) {
        c->text(QRect(128, 30, 100, 18), QStringLiteral("框架集："));
        items = {"左侧固定", "上方固定", "上方固定，左侧嵌套", "下方固定"};
        icons = {"frames", "frames", "frames", "frames"};
    } else {
        c->text(QRect(128, 30, 100, 18), QStringLiteral("基本页："));
        items = {"HTML", "HTML 模板", "库项目", "CSS", "JavaScript", "XML"};
        icons = {"htm", "tpl", "lib", "css", "htm", "htm"};
    }
    // sel picks the selected item; this list gets no name, so each row is named separately below.
    c->listBox(QRect(128, 48, 140, 196), items, int(items.indexOf(p.get("sel"))), QString(), 20, icons);
    // Row rectangles are 20 px apart from y 50, just inside the list's top at 48: item i spans y
    // 50 + 20i, so the third item starts at y 90.
    for (int i = 0; i < items.size(); ++i)
        c->region(QStringLiteral("item.") + items.at(i), QRect(130, 50 + i * 20, 136, 20));
    // Preview box on the right, white with a border, showing a document icon and a grey caption.
    c->fill(QRect(276, 48, 134, 120), Qt::white);
    c->frame(QRect(276, 48, 134, 120), col::border);
    // The preview shows the template icon only for the template category.
    c->icon(335, 96, cat == QStringLiteral("模板页") ? QStringLiteral("tpl") : QStringLiteral("htm"));
    c->text(QRect(276, 172, 134, 60), QStringLiteral("HTML 文档"), Qt::AlignHCenter | Qt::AlignTop, col::grayText);
    c->button(QRect(10, 266, 76, 23), QStringLiteral("帮助(&H)"), QStringLiteral("help"));
    c->button(QRect(252, 266, 76, 23), QStringLiteral("创建(&R)"), QStringLiteral("ok"), true);
    c->button(QRect(334, 266, 76, 23), QStringLiteral("取消(&C)"), QStringLiteral("cancel"));
    return c;
}

std::unique_ptr<Canvas> saveAs(const Params& p)
{
    // title, folder and filename are the only parameters; the file list itself is fixed.
    auto c = dialog(420, 280, p.get("title", QStringLiteral("另存为")));
    c->labelField(6, 34, 56, 200, QStringLiteral("保存在(I)："), p.get("folder", QStringLiteral("mysite")), QStringLiteral("folder"), true);
    const QStringList items = {"css", "images", "about.htm", "contact.htm", "index.htm", "news.htm"};
    const QStringList icons = {"folder", "folder", "htm", "htm", "htm", "htm"};
    // No row starts selected (-1); the list is named file.
    c->listBox(QRect(10, 62, 400, 124), items, -1, QStringLiteral("file"), 19, icons);
    c->labelField(6, 196, 70, 220, QStringLiteral("文件名(N)："), p.get("filename", QStringLiteral("Untitled-1.htm")),
                  QStringLiteral("filename"));
    c->labelField(6, 224, 70, 220, QStringLiteral("保存类型(T)："), QStringLiteral("All Documents (*.htm;*.html)"),
                  QStringLiteral("type"), true);
    // Save and cancel sit to the right of the file-name and type rows, at their y positions.
    c->button(QRect(324, 196, 86, 23), QStringLiteral("保存(&S)"), QStringLiteral("ok"), true);
    c->button(QRect(324, 224, 86, 23), QStringLiteral("取消"), QStringLiteral("cancel"));
    // The relative field goes below the type row, at the dialog's bottom.
    c->labelField(6, 252, 70, 120, QStringLiteral("相对于："), QStringLiteral("文档"), QStringLiteral("relative"), true);
    return c;
}

std::unique_ptr<Canvas> manageSites(const Params& p)
{
    auto c = dialog(320, 250, QStringLiteral("管理站点"));
    // Sites come from the comma-separated sites parameter with empty pieces dropped, so "A,,B"
    // gives two rows.
    const QStringList sites = p.get("sites", QStringLiteral("我的站点,旧站点")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Every site row gets the same site icon: the icon list is sites.size() copies of it.
    c->listBox(QRect(10, 34, 190, 170), sites, int(sites.indexOf(p.get("sel"))), QString(), 20,
               QStringList(sites.size(), QStringLiteral("site")));
    // Each site is named site.<name>, 20 px apart from y 36, inside the list that starts at 34.
    for (int i = 0; i < sites.size(); ++i)
        c->region(QStringLiteral("site.") + sites.at(i), QRect(12, 36 + i * 20, 186, 20));
    // buttons and names are parallel lists: index i gives a button's label and its region name,
    // and the buttons step down 28 px from y 34.
    const QStringList buttons = {"新建(&N)...", "编辑(&E)...", "复制(&P)", "删除(&R)", "导出(&X)...", "导入(&I)..."};
    const QStringList names = {"new", "edit", "copy", "delete", "export", "import"};
    for (int i = 0; i < buttons.size(); ++i)
        c->button(QRect(210, 34 + i * 28, 100, 23), buttons.at(i), names.at(i));
    c->button(QRect(10, 216, 76, 23), QStringLiteral("帮助"), QStringLiteral("help"));
    // The done button takes the place of an ok/cancel pair in this dialog.
    c->button(QRect(234, 216, 76, 23), QStringLiteral("完成(&D)"), QStringLiteral("done"), true);
    return c;
}

std::unique_ptr<Canvas> message(const Params& p)
{
    const QString title = p.get("title", QStringLiteral("网页设计器"));
    // Message boxes pass help = false to the frame.
    auto c = dialog(340, 130, title, nullptr, false);
    // icon
    c->p().save();
    c->p().setRenderHint(QPainter::Antialiasing, true);
    // icon=warn draws a yellow triangle with "!"; any other value, or none, draws a blue circle
    // with "?".
    const bool warn = p.is("icon", "warn");
    c->p().setBrush(warn ? QColor(250, 200, 40) : QColor(40, 110, 220));
    c->p().setPen(QPen(warn ? QColor(160, 110, 0) : QColor(20, 60, 150), 1));
    if (warn) {
        QPolygon t;
        t << QPoint(34, 38) << QPoint(52, 70) << QPoint(16, 70);
        c->p().drawPolygon(t);
    } else {
        c->p().drawEllipse(QRect(16, 38, 34, 34));
    }
    c->p().setPen(warn ? Qt::black : Qt::white);
    c->p().setFont(uiFont(18, true));
    c->p().drawText(QRect(16, 40, 34, 32), Qt::AlignCenter, warn ? QStringLiteral("!") : QStringLiteral("?"));
    c->p().restore();
    // The message text wraps inside a 266 x 50 box to the right of the icon.
    c->text(QRect(64, 34, 266, 50), p.get("text"), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap);
    // buttons picks the set: yesno by default, yesnocancel, or any other value gives ok and
    // cancel. Each set is centred in the 340-px width: the two-button sets leave 90 px each side,
    // the three-button set 48.
    const QString kind = p.get("buttons", QStringLiteral("yesno"));
    if (kind == QLatin1String("yesno")) {
        c->button(QRect(90, 94, 76, 23), QStringLiteral("是(&Y)"), QStringLiteral("yes"), true);
        c->button(QRect(174, 94, 76, 23), QStringLiteral("否(&N)"), QStringLiteral("no"));
    } else if (kind == QLatin1String("yesnocancel")) {
        c->button(QRect(48, 94, 76, 23), QStringLiteral("是(&Y)"), QStringLiteral("yes"), true);
        c->button(QRect(132, 94, 76, 23), QStringLiteral("否(&N)"), QStringLiteral("no"));
        c->button(QRect(216, 94, 76, 23), QStringLiteral("取消"), QStringLiteral("cancel"));
    } else {
        c->button(QRect(90, 94, 76, 23), QStringLiteral("确定"), QStringLiteral("ok"), true);
        c->button(QRect(174, 94, 76, 23), QStringLiteral("取消"), QStringLiteral("cancel"));
    }
    return c;
}

std::unique_ptr<Canvas> insertTable(const Params& p)
{
    auto c = dialog(360, 300, QStringLiteral("表格"));
    // Three grouped sections stacked top to bottom: table size, header style, accessibility.
    c->group(QRect(8, 30, 344, 120), QStringLiteral("表格大小"));
    // rows, cols, width and border default to 2, 3, 200 and 1; padding and spacing start empty.
    c->labelField(14, 50, 64, 50, QStringLiteral("行数："), p.get("rows", QStringLiteral("2")), QStringLiteral("rows"));
    c->labelField(180, 50, 64, 50, QStringLiteral("列："), p.get("cols", QStringLiteral("3")), QStringLiteral("cols"));
    c->labelField(14, 76, 64, 50, QStringLiteral("表格宽度："), p.get("width", QStringLiteral("200")), QStringLiteral("width"));
    c->combo(QRect(136, 76, 60, 21), QStringLiteral("像素"), QStringLiteral("unit"));
    c->labelField(14, 100, 64, 50, QStringLiteral("边框粗细："), p.get("border", QStringLiteral("1")), QStringLiteral("border"), false, QStringLiteral("像素"));
    c->labelField(180, 100, 64, 50, QStringLiteral("单元格边距："), p.get("pad", QString()), QStringLiteral("pad"));
    c->labelField(180, 124, 64, 50, QStringLiteral("单元格间距："), p.get("space", QString()), QStringLiteral("space"));
    c->group(QRect(8, 156, 344, 56), QStringLiteral("标题"));
    const QStringList heads = {"无", "左", "顶部", "两者"};
    // The radio whose index equals head (default 0) is checked; region names join "head." and the
    // label, so index 2 is named head.顶部.
    for (int i = 0; i < heads.size(); ++i)
        c->radio(20 + i * 80, 180, heads.at(i), i == p.num("head", 0), QStringLiteral("head.") + heads.at(i));
    c->group(QRect(8, 216, 344, 40), QStringLiteral("辅助功能"));
    c->labelField(14, 232, 40, 120, QStringLiteral("标题："), p.get("caption", QString()), QStringLiteral("caption"));
    c->button(QRect(10, 266, 76, 23), QStringLiteral("帮助"), QStringLiteral("help"));
    // okCancel gets the same 360 x 300 passed to dialog, so the pair lands at this frame's bottom
    // right.
    okCancel(*c, 360, 300);
    return c;
}

std::unique_ptr<Canvas> imageSource(const Params& p)
{
    auto c = dialog(420, 290, QStringLiteral("选择图像源文件"));
    c->labelField(6, 32, 60, 180, QStringLiteral("查找范围："), QStringLiteral("images"), QStringLiteral("folder"), true);
    const QStringList items = {"banner.jpg", "logo.gif"};
    // sel picks the selected file; the list is unnamed, and rows are named file.<name> below, 20
    // px apart from y 60.
    c->listBox(QRect(10, 58, 260, 120), items, int(items.indexOf(p.get("sel"))), QString(), 20, {"img", "img"});
    for (int i = 0; i < items.size(); ++i)
        c->region(QStringLiteral("file.") + items.at(i), QRect(12, 60 + i * 20, 256, 20));
    // Empty preview box with a grey caption below it.
    c->fill(QRect(280, 58, 130, 120), Qt::white);
    c->frame(QRect(280, 58, 130, 120), col::border);
    c->text(QRect(280, 182, 130, 18), QStringLiteral("图像预览"), Qt::AlignCenter, col::grayText);
    c->labelField(6, 190, 60, 190, QStringLiteral("文件名："), p.get("filename", QString()), QStringLiteral("filename"));
    c->labelField(6, 216, 60, 190, QStringLiteral("文件类型："), QStringLiteral("图像文件 (*.gif;*.jpg;*.png)"), QStringLiteral("type"), true);
    // url is a separate parameter from filename, so the two fields can show different text.
    c->labelField(6, 242, 60, 190, QStringLiteral("URL："), p.get("url", QString()), QStringLiteral("url"));
    c->button(QRect(334, 200, 76, 23), QStringLiteral("确定"), QStringLiteral("ok"), true);
    c->button(QRect(334, 228, 76, 23), QStringLiteral("取消"), QStringLiteral("cancel"));
    c->labelField(6, 266, 60, 80, QStringLiteral("相对于："), QStringLiteral("文档"), QStringLiteral("relative"), true);
    return c;
}

std::unique_ptr<Canvas> emailLink(const Params& p)
{
    auto c = dialog(340, 130, QStringLiteral("电子邮件链接"));
    // text and mail fill the two fields; the three buttons stack 28 px apart on the right.
    c->labelField(8, 38, 64, 170, QStringLiteral("文本："), p.get("text", QString()), QStringLiteral("text"));
    c->labelField(8, 68, 64, 170, QStringLiteral("E-Mail："), p.get("mail", QString()), QStringLiteral("mail"));
    c->button(QRect(256, 36, 76, 23), QStringLiteral("确定"), QStringLiteral("ok"), true);
    c->button(QRect(256, 64, 76, 23), QStringLiteral("取消"), QStringLiteral("cancel"));
    c->button(QRect(256, 92, 76, 23), QStringLiteral("帮助"), QStringLiteral("help"));
    return c;
}

std::unique_ptr<Canvas> namedAnchor(const Params& p)
{
    auto c = dialog(320, 110, QStringLiteral("命名锚记"));
    // name fills the one field; ok and cancel sit on the right.
    c->labelField(8, 40, 64, 140, QStringLiteral("锚记名称："), p.get("name", QString()), QStringLiteral("name"));
    c->button(QRect(236, 34, 76, 23), QStringLiteral("确定"), QStringLiteral("ok"), true);
    c->button(QRect(236, 62, 76, 23), QStringLiteral("取消"), QStringLiteral("cancel"));
    return c;
}

std::unique_ptr<Canvas> hyperlink(const Params& p)
{
    auto c = dialog(380, 210, QStringLiteral("超级链接"));
    c->labelField(8, 36, 70, 190, QStringLiteral("文本："), p.get("text", QString()), QStringLiteral("text"));
    // The link field gets the extra true flag, as do the other fields whose values are picked from
    // a list elsewhere in these dialogs.
    c->labelField(8, 64, 70, 190, QStringLiteral("链接："), p.get("link", QString()), QStringLiteral("link"), true);
    // The folder icon is only drawn; the separate browse region makes it a target.
    c->icon(278, 66, QStringLiteral("folder"));
    c->region(QStringLiteral("browse"), QRect(276, 64, 20, 21));
    c->labelField(8, 92, 70, 100, QStringLiteral("目标："), p.get("target", QString()), QStringLiteral("target"), true);
    c->labelField(8, 120, 70, 190, QStringLiteral("标题："), p.get("title", QString()), QStringLiteral("title"));
    // Access key and tab index are always empty.
    c->labelField(8, 148, 70, 40, QStringLiteral("访问键："), QString(), QStringLiteral("key"));
    c->labelField(8, 176, 70, 40, QStringLiteral("Tab 键索引："), QString(), QStringLiteral("tabindex"));
    c->button(QRect(296, 36, 76, 23), QStringLiteral("确定"), QStringLiteral("ok"), true);
    c->button(QRect(296, 64, 76, 23), QStringLiteral("取消"), QStringLiteral("cancel"));
    c->button(QRect(296, 92, 76, 23), QStringLiteral("帮助"), QStringLiteral("help"));
    return c;
}

std::unique_ptr<Canvas> findReplace(const Params& p)
{
    auto c = dialog(430, 250, QStringLiteral("查找和替换"));
    c->labelField(4, 32, 60, 150, QStringLiteral("查找范围："), QStringLiteral("当前文档"), QStringLiteral("scope"), true);
    c->labelField(4, 58, 60, 150, QStringLiteral("搜索："), QStringLiteral("文本"), QStringLiteral("search"), true);
    c->text(QRect(4, 86, 60, 21), QStringLiteral("查找："), Qt::AlignRight | Qt::AlignVCenter);
    // Find and replace use text plus field directly, so their boxes can be 40 px tall.
    c->field(QRect(68, 86, 240, 40), p.get("find", QString()), QStringLiteral("find"));
    c->text(QRect(4, 134, 60, 21), QStringLiteral("替换："), Qt::AlignRight | Qt::AlignVCenter);
    c->field(QRect(68, 134, 240, 40), p.get("replace", QString()), QStringLiteral("replace"));
    // The three options are fixed: only the whitespace one starts checked.
    c->check(68, 182, QStringLiteral("区分大小写"), false, QStringLiteral("case"));
    c->check(200, 182, QStringLiteral("全字匹配"), false, QStringLiteral("word"));
    c->check(68, 204, QStringLiteral("忽略空白差异"), true, QStringLiteral("space"));
    const QStringList buttons = {"查找下一个(&F)", "查找全部(&I)", "替换(&R)", "替换全部(&A)", "关闭(&C)", "帮助(&H)"};
    const QStringList names = {"next", "findall", "replace1", "replaceall", "closebtn", "help"};
    // Six buttons stacked every 30 px from y 32; the close button's region is named closebtn.
    for (int i = 0; i < buttons.size(); ++i)
        c->button(QRect(320, 32 + i * 30, 100, 24), buttons.at(i), names.at(i));
    return c;
}

std::unique_ptr<Canvas> newCssRule(const Params& p)
{
    auto c = dialog(380, 210, QStringLiteral("新建 CSS 规则"));
    c->text(QRect(10, 32, 80, 20), QStringLiteral("选择器类型："));
    // type checks one of three radios by exact match; a value other than class, tag or adv leaves
    // none checked.
    const QString type = p.get("type", QStringLiteral("class"));
    c->radio(96, 32, QStringLiteral("类(可应用于任何标签)(C)"), type == QLatin1String("class"), QStringLiteral("type.class"));
    c->radio(96, 54, QStringLiteral("标签(重新定义特定标签的外观)(T)"), type == QLatin1String("tag"), QStringLiteral("type.tag"));
    c->radio(96, 76, QStringLiteral("高级(ID、伪类选择器等)(A)"), type == QLatin1String("adv"), QStringLiteral("type.adv"));
    // The name field defaults to ".unnamed1".
    c->labelField(6, 104, 84, 160, QStringLiteral("名称："), p.get("name", QStringLiteral(".unnamed1")), QStringLiteral("name"), true);
    c->text(QRect(10, 136, 80, 20), QStringLiteral("定义在："));
    // where=doc checks the second radio; any other value, or none, checks the new-file one.
    const bool doc = p.is("where", "doc");
    c->radio(96, 136, QStringLiteral("(新建样式表文件)"), !doc, QStringLiteral("where.file"));
    c->radio(96, 158, QStringLiteral("仅对该文档"), doc, QStringLiteral("where.doc"));
    c->button(QRect(296, 32, 76, 23), QStringLiteral("确定"), QStringLiteral("ok"), true);
    c->button(QRect(296, 60, 76, 23), QStringLiteral("取消"), QStringLiteral("cancel"));
    c->button(QRect(296, 178, 76, 23), QStringLiteral("帮助"), QStringLiteral("help"));
    return c;
}

std::unique_ptr<Canvas> saveTemplate(const Params& p)
{
    auto c = dialog(360, 210, QStringLiteral("另存为模板"));
    c->labelField(6, 34, 70, 170, QStringLiteral("站点："), QStringLiteral("我的站点"), QStringLiteral("site"), true);
    c->text(QRect(6, 62, 70, 20), QStringLiteral("现存的模板："), Qt::AlignRight | Qt::AlignVCenter);
    // The existing-template list is fixed to one entry and has no selection.
    c->listBox(QRect(80, 62, 170, 70), {"news"}, -1, QString(), 18, {"tpl"});
    c->labelField(6, 140, 70, 170, QStringLiteral("描述："), QString(), QStringLiteral("desc"));
    // name defaults to "index".
    c->labelField(6, 168, 70, 170, QStringLiteral("另存为："), p.get("name", QStringLiteral("index")), QStringLiteral("name"));
    c->button(QRect(270, 34, 80, 23), QStringLiteral("保存"), QStringLiteral("ok"), true);
    c->button(QRect(270, 62, 80, 23), QStringLiteral("取消"), QStringLiteral("cancel"));
    c->button(QRect(270, 168, 80, 23), QStringLiteral("帮助"), QStringLiteral("help"));
    return c;
}

std::unique_ptr<Canvas> newEditable(const Params& p)
{
    auto c = dialog(340, 120, QStringLiteral("新建可编辑区域"));
    // name defaults to "EditRegion1"; the grey note below it wraps in 240 px.
    c->labelField(6, 40, 44, 160, QStringLiteral("名称："), p.get("name", QStringLiteral("EditRegion1")), QStringLiteral("name"));
    c->text(QRect(12, 72, 240, 36), QStringLiteral("此名称将用于在模板中标识该区域。"), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
            col::grayText);
    c->button(QRect(256, 34, 76, 23), QStringLiteral("确定"), QStringLiteral("ok"), true);
    c->button(QRect(256, 62, 76, 23), QStringLiteral("取消"), QStringLiteral("cancel"));
    return c;
}

std::unique_ptr<Canvas> inputAccess(const Params& p)
{
    auto c = dialog(340, 220, QStringLiteral("输入标签辅助功能属性"));
    c->labelField(6, 34, 60, 160, QStringLiteral("标签文字："), p.get("label", QString()), QStringLiteral("label"));
    c->text(QRect(6, 64, 60, 20), QStringLiteral("样式："), Qt::AlignRight | Qt::AlignVCenter);
    // Radios are fixed: wrap style and the before position start checked whatever the parameters
    // say.
    c->radio(72, 64, QStringLiteral("用标签标记环绕"), true, QStringLiteral("style.wrap"));
    c->radio(72, 86, QStringLiteral("使用“for”属性附加标签标记"), false, QStringLiteral("style.for"));
    c->radio(72, 108, QStringLiteral("无标签标记"), false, QStringLiteral("style.none"));
    c->text(QRect(6, 134, 60, 20), QStringLiteral("位置："), Qt::AlignRight | Qt::AlignVCenter);
    c->radio(72, 134, QStringLiteral("在表单项前"), true, QStringLiteral("pos.before"));
    c->radio(72, 156, QStringLiteral("在表单项后"), false, QStringLiteral("pos.after"));
    c->labelField(6, 184, 60, 40, QStringLiteral("访问键："), QString(), QStringLiteral("key"));
    c->button(QRect(256, 34, 76, 23), QStringLiteral("确定"), QStringLiteral("ok"), true);
    c->button(QRect(256, 62, 76, 23), QStringLiteral("取消"), QStringLiteral("cancel"));
    c->button(QRect(256, 90, 76, 23), QStringLiteral("帮助"), QStringLiteral("help"));
    return c;
}

std::unique_ptr<Canvas> frameAccess(const Params& p)
{
    auto c = dialog(320, 140, QStringLiteral("框架标签辅助功能属性"));
    c->text(QRect(8, 32, 230, 20), QStringLiteral("为每一框架指定一个标题。"));
    // frame and title both default to "mainFrame".
    c->labelField(6, 60, 44, 150, QStringLiteral("框架："), p.get("frame", QStringLiteral("mainFrame")), QStringLiteral("frame"), true);
    c->labelField(6, 90, 44, 150, QStringLiteral("标题："), p.get("title", QStringLiteral("mainFrame")), QStringLiteral("title"));
    c->button(QRect(236, 34, 76, 23), QStringLiteral("确定"), QStringLiteral("ok"), true);
    c->button(QRect(236, 62, 76, 23), QStringLiteral("取消"), QStringLiteral("cancel"));
    c->button(QRect(236, 90, 76, 23), QStringLiteral("帮助"), QStringLiteral("help"));
    return c;
}

std::unique_ptr<Canvas> progress(const Params& p)
{
    // Progress boxes pass help = false to the frame; title and text have defaults.
    auto c = dialog(330, 120, p.get("title", QStringLiteral("后台文件活动 - 我的站点")), nullptr, false);
    c->text(QRect(12, 34, 300, 20), p.get("text", QStringLiteral("正在上传：index.htm")));
    const QRect bar(12, 62, 306, 18);
    c->fill(bar, Qt::white);
    c->frame(bar, col::border);
    // done is a percentage (default 60) of the bar's inner width, 306 - 6 = 300 px; 7-px segments
    // repeat every 9 px while their left edge is inside that length.
    const int done = p.num("done", 60);
    // For done = 60 the limit is 15 + 300 * 60 / 100 = 195, so segments start at x 15, 24, ...,
    // 186: twenty of them. done = 0 draws none.
    for (int x = bar.left() + 3; x < bar.left() + 3 + (bar.width() - 6) * done / 100; x += 9)
        c->fill(QRect(x, bar.top() + 3, 7, bar.height() - 6), QColor(40, 190, 60));
    c->button(QRect(242, 88, 76, 23), QStringLiteral("取消"), QStringLiteral("cancel"));
    // Hide sits left of cancel even though it is drawn after it.
    c->button(QRect(160, 88, 76, 23), QStringLiteral("隐藏"), QStringLiteral("hide"));
    return c;
}

std::unique_ptr<Canvas> addToLibrary(const Params& p)
{
    // This dialog takes no parameters: its text and single button are fixed.
    Q_UNUSED(p);
    auto c = dialog(320, 120, QStringLiteral("网页设计器"), nullptr, false);
    c->text(QRect(16, 34, 290, 44), QStringLiteral("所选内容可能在其他文档中显示不正确，因为没有复制样式表信息。"),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap);
    // The one ok button is centred: x 122–198 in a 320-px width.
    c->button(QRect(122, 86, 76, 23), QStringLiteral("确定"), QStringLiteral("ok"), true);
    return c;
}

} // namespace

namespace screens {

// Registers each dialog builder with the book under a long name and a two-letter short name; the
// seventeen short names are all distinct, and msg is the only long name without the dlg. prefix.
void registerDialogs(PictureBook& book)
{
    book.family(QStringLiteral("dlg.newdoc"), QStringLiteral("dn"), newDocument);
    book.family(QStringLiteral("dlg.saveas"), QStringLiteral("ds"), saveAs);
    book.family(QStringLiteral("dlg.sites"), QStringLiteral("dm"), manageSites);
    book.family(QStringLiteral("msg"), QStringLiteral("mb"), message);
    book.family(QStringLiteral("dlg.table"), QStringLiteral("dt"), insertTable);
    book.family(QStringLiteral("dlg.imgsrc"), QStringLiteral("di"), imageSource);
    book.family(QStringLiteral("dlg.email"), QStringLiteral("de"), emailLink);
    book.family(QStringLiteral("dlg.anchor"), QStringLiteral("da"), namedAnchor);
    book.family(QStringLiteral("dlg.link"), QStringLiteral("dl"), hyperlink);
    book.family(QStringLiteral("dlg.find"), QStringLiteral("df"), findReplace);
    book.family(QStringLiteral("dlg.newcss"), QStringLiteral("dc"), newCssRule);
    book.family(QStringLiteral("dlg.tplsave"), QStringLiteral("dp"), saveTemplate);
    book.family(QStringLiteral("dlg.editable"), QStringLiteral("dr"), newEditable);
    book.family(QStringLiteral("dlg.access"), QStringLiteral("dx"), inputAccess);
    book.family(QStringLiteral("dlg.frameaccess"), QStringLiteral("dy"), frameAccess);
    book.family(QStringLiteral("dlg.progress"), QStringLiteral("dg"), progress);
    book.family(QStringLiteral("dlg.libwarn"), QStringLiteral("dw"), addToLibrary);
}

} // namespace screens
