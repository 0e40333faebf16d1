#include "DemoEngine.h"

#include "DemoMotion.h"
#include "core/SessionState.h"
#include "formats/NumericValue.h"
#include "formats/StepText.h"
#include "formats/TabLayout.h"

#include "editor/MenuModel.h"

#include <QFile>
#include <QFontMetrics>
#include <QImageReader>

using demo::roundEven;

namespace {

constexpr int kHidden = -500;

bool startsWith(const QString& code, const char* prefix) { return code.startsWith(QLatin1String(prefix)); }

QChar firstOf(const QString& code) { return code.isEmpty() ? QChar() : code.at(0); }

// A picture file of the data folder, only when it exists: a missing picture keeps the one shown.
bool setPicture(QString& slot, const PictureId& id)
{
    if (id.keepsCurrent())
        return false;
    if (const auto path = id.fileIn(sessionState().dataPath); path && QFile::exists(*path)) {
        slot = *path;
        return true;
    }
    return false;
}

// A picture layer sizes itself to its picture (15 twips a pixel, times the scale).
void setLayerPicture(SceneControl& img, const PictureId& id, double sx, double sy)
{
    if (!setPicture(img.picture, id))
        return;
    const QSize size = QImageReader(img.picture).size();
    if (size.isValid()) {
        img.width = size.width() * 15 * sx;
        img.height = size.height() * 15 * sy;
    }
}

double wholeOr0(const WholeField& f) { return f ? double(*f) : 0.0; }

double numberOf(const QString& text)
{
    try {
        return numeric::value(text);
    } catch (...) {
        return 0;
    }
}

} // namespace

DemoState& demoState()
{
    static DemoState state;
    return state;
}

void resetDemoState() { demoState() = DemoState{}; }

DemoScene::DemoScene()
{
    Shape5.width = 375;
    Shape5.height = 375;
    Shape5.left = kHidden;
    Shape5.top = kHidden;
    ImgICO.width = 480;
    ImgICO.height = 480;
    ImgLogo.visible = true;
    LHelp.visible = false;
}

DemoEngine::DemoEngine(TimerFactory makeTimer)
{
    if (!makeTimer)
        makeTimer = [](int ms) { return std::unique_ptr<EditorTimer>(new FormEditorTimer(ms)); };
    t1_ = makeTimer(500);
    t2_ = makeTimer(100);
    t3_ = makeTimer(100);
    t4_ = makeTimer(200);
    t5_ = makeTimer(100);
    tRM_ = makeTimer(100);
    tRS_ = makeTimer(100);
    tEnd_ = makeTimer(100);
    t1_->onTick = [this] { Timer1_Timer(); };
    t2_->onTick = [this] { Timer2_Timer(); };
    t3_->onTick = [this] { Timer3_Timer(); };
    t4_->onTick = [this] { Timer4_Timer(); };
    t5_->onTick = [this] { Timer5_Timer(); };
    tRM_->onTick = [this] { TimerRM_Timer(); };
    tRS_->onTick = [this] { TimerRS_Timer(); };
    tEnd_->onTick = [this] { TimEnd_Timer(); };
}

DemoEngine::~DemoEngine()
{
    for (auto* t : {t1_.get(), t2_.get(), t3_.get(), t4_.get(), t5_.get(), tRM_.get(), tRS_.get(), tEnd_.get()})
        t->setEnabled(false);
}

double DemoEngine::sx() const
{
    const double v = sessionState().scaleX;
    return v > 0 ? v : 1.0;
}

double DemoEngine::sy() const
{
    const double v = sessionState().scaleY;
    return v > 0 ? v : 1.0;
}

StepLine DemoEngine::line() const { return StepLine(sessionState().currentStepLine); }

void DemoEngine::changed()
{
    if (onChanged)
        onChanged();
}

bool DemoEngine::tabPending() const
{
    const StepLine l = line();
    return l.columnsText(125, 125) == QLatin1String("X") && l.columnsText(127, 127) != l.columnsText(128, 128)
        && !doneMarkerSet();
}

void DemoEngine::aimAt(int32_t tx, int32_t ty)
{
    DemoState& d = demoState();
    d.targetX = tx;
    d.targetY = ty;
    const demo::StepVector v = demo::aim(d.pointerX, d.pointerY, tx, ty);
    d.stepLength = v.stepLength;
    d.stepX = v.stepX;
    d.stepY = v.stepY;
}

// --- Form_Load ---

void DemoEngine::load(const QString& taskText)
{
    DemoState& d = demoState();
    SessionState& s = sessionState();
    const QString caption = taskText.trimmed();
    scene.ImgLogo.caption = caption;
    scene.ImgLogo.left = 9420 * sx();
    scene.ImgLogo.top = 7620 * sy();
    scene.ImgLogo.width = 2535 * sx();
    scene.ImgLogo.height = ((caption.size() / 14 + 1) * 180 + 15) * sy();
    scene.ImgLogo.visible = true;
    d.pointerX = roundEven(6000 * sx());
    d.pointerY = roundEven(4500 * sy());
    scene.Label1.caption.clear();
    s.panelMode = PanelMode::guided;
    d.demoStep = 1;
    CSH();
    setData();
    changed();
}

// --- The drawn pointer ---

void DemoEngine::pointMove()
{
    scene.arrowShown = true;
    changed();
}

// --- Layout of one step ---

void DemoEngine::setData()
{
    DemoState& d = demoState();
    SessionState& s = sessionState();
    scene.Text1.font.size = 9 * sx();
    scene.Text2.font.size = 9 * sx();
    s.stepFilePath = stepFilePathOf(s);
    s.questionFilePath = questionFilePathOf(s);

    d.tickCount = 0;
    scene.Shape6.width = 10;
    scene.Shape6.height = 10;
    d.secondLeg = false;

    if (s.currentQuestion >= 1 && s.currentQuestion <= MaxQuestions) {
        const int n = s.firstStepLine[size_t(s.currentQuestion - 1)] + d.demoStep - 1;
        if (const auto read = stepfile::lookupLine(s.stepFilePath, n))
            s.currentStepLine = *read;
    }
    const StepLine l = line();

    setPicture(scene.picture, l.background());
    for (int k = 1; k <= 5; ++k) {
        SceneControl& img = *scene.image(k);
        const ImagePlacement p = l.image(k);
        if (p.hidden) {
            img.visible = false;
            continue;
        }
        if (p.left)
            img.left = *p.left * sx();
        if (p.top)
            img.top = *p.top * sy();
        setLayerPicture(img, p.picture, sx(), sy());
        img.visible = true;
    }
    d.dropX = l.dragTargetX().value_or(d.dropX);
    d.dropY = l.dragTargetY().value_or(d.dropY);

    if (l.hotSpotKeepsPlace()) {
        scene.Label1.width = 1 * sx();
        scene.Label1.height = 1 * sy();
    } else {
        const RectField r = l.hotSpot();
        scene.Label1.visible = true;
        scene.Label1.left = wholeOr0(r.left) * sx();
        scene.Label1.top = wholeOr0(r.top) * sy();
        scene.Label1.width = wholeOr0(r.width) * sx();
        if (wholeOr0(r.height) == 0) {
            // Sized to its caption, which the player empties: no height of its own.
            scene.Label1.autoSize = true;
            scene.Label1.height = 0;
        } else {
            scene.Label1.autoSize = false;
            scene.Label1.height = wholeOr0(r.height) * sy();
        }
    }
    scene.Shape1.setRect(scene.Label1.rect());

    if (!l.showsTextBox()) {
        scene.Text1.visible = false;
        scene.Text2.visible = false;
    } else {
        const RectField r = l.textBox();
        scene.Text1.visible = true;
        scene.Text1.left = wholeOr0(r.left) * sx();
        scene.Text1.top = wholeOr0(r.top) * sy();
        scene.Text1.width = wholeOr0(r.width) * sx();
        scene.Text1.height = wholeOr0(r.height) * sy();
        scene.Text1.caption = steptext::lookup(s.stepTextFilePath, l.initialTextRef());
        scene.Text1.focused = true;
        scene.Text1.selStart = 0;
        scene.Text1.selLength = int(scene.Text1.caption.size());
    }

    if (!l.hintKeepsPlace()) {
        scene.LHelp.visible = true;
        scene.LHelp.left = wholeOr0(l.hintLeft()) * sx();
        scene.LHelp.top = wholeOr0(l.hintTop()) * sy();
        if (steptext::isNone(l.hintTextRef())) {
            scene.LHelp.caption = QStringLiteral("  ");
        } else {
            d.hintText = steptext::lookup(s.stepTextFilePath, l.hintTextRef());
            scene.LHelp.caption = d.hintText;
        }
    }
    scene.LHelp.visible = true;
    scene.Shape1.visible = true;

    menuBarShown = l.nonZero(125, 134);
    if (menuBarShown) {
        d.menuBarX = int32_t(wholeOr0(l.menuBarLeft()));
        d.menuBarY = int32_t(wholeOr0(l.menuBarTop()));
        bar_.setMenuPos(scene, d.menuBarX, d.menuBarY, sx(), sy());
        for (SceneControl& t : scene.LMenu)
            t.width = MenuBar::BlockWidth * sx() - 2 * MenuBar::BlockLead * sx();
    }

    // Tabbed dialog.
    const QString code = l.codeText();
    if (l.columnsText(125, 125) == QLatin1String("X")) {
        const QChar key = l.columnsText(126, 126).isEmpty() ? QChar() : l.columnsText(126, 126).at(0);
        const int currentTab = int(numberOf(l.columnsText(127, 127)));
        d.targetTab = int16_t(roundEven(numberOf(l.columnsText(128, 128))));
        d.tabImage = int16_t(roundEven(numberOf(l.columnsText(129, 129))));
        scene.LHelp.caption = QStringLiteral("请选择第%1个选项卡").arg(d.targetTab);
        if (const auto text = TabLayout::textOf(key))
            d.dialogLayout = *text;
        const TabLayout layout(d.dialogLayout);
        if (SceneControl* img = scene.image(d.tabImage)) {
            d.dialogLeft = int16_t(roundEven(img->left));
            d.dialogTop = int16_t(roundEven(img->top));
            if (currentTab != d.targetTab)
                if (const auto page = layout.pageId(currentTab))
                    setLayerPicture(*img, PictureId(*page), sx(), sy());
        }
        for (int i = 0; i <= 9; ++i) {
            SceneControl& t = scene.LblXXK[size_t(i)];
            t.height = layout.tabHeight() * sy();
            t.width = 1 * sx();
            t.left = -1 * sx();
            t.top = d.dialogTop + layout.stripTop() * sy();
            t.caption.clear();
        }
        for (int i = 1; i <= layout.tabCount() && i <= 10; ++i) {
            SceneControl& t = scene.LblXXK[size_t(i)];
            t.left = d.dialogLeft + layout.leftEdge(i) * sx();
            t.width = layout.tabWidth(i) * sx();
        }
        SceneControl& back = scene.LblXXK[0];
        back.left = d.dialogLeft + layout.backLeft() * sx();
        back.top = d.dialogTop + layout.backTop() * sy();
        back.width = layout.backWidth() * sx();
        back.height = layout.backHeight() * sy();
        scene.Label1.visible = false;
        if (d.targetTab >= 0 && d.targetTab <= 10)
            scene.Shape1.setRect(scene.LblXXK[size_t(d.targetTab)].rect());
        if (d.targetTab == currentTab) {
            scene.Label1.visible = true;
            scene.LHelp.caption = d.hintText;
            scene.Shape1.setRect(scene.Label1.rect());
        }
    } else {
        scene.Label1.visible = true;
    }

    for (int i = 0; i < EditorScene::ArraySize; ++i) {
        scene.LMenu[size_t(i)].visible = menuBarShown;
        scene.LMBack[size_t(i)].visible = false;
    }

    // Action number and the menu-bar titles of menu steps.
    const ActionCode ac = l.code();
    d.actionNumber = ac.fitsNumber() ? ac.number() : 0;
    const QChar first = firstOf(code);
    if (first == QLatin1Char('A') || first == QLatin1Char('B') || first == QLatin1Char('C')) {
        d.actionNumber = 10000 + roundEven(numberOf(code.mid(1, 3)));
        static const char* kTitles[] = {"文件(&F)", "编辑(&E)", "查看(&V)", "插入(&I)", "格式(&O)",
                                        "工具(&T)", "表格(&A)", "框架(&R)", "窗口(&W)", "帮助(&H)"};
        for (int i = 0; i < 10; ++i)
            scene.LMenu[size_t(i)].caption = QString::fromUtf8(kTitles[i]);
        scene.LMenu[10].visible = false;
        if (scene.Shape1.left >= float(12000 * sx()) || scene.Shape1.top > float(9000 * sy()))
            scene.Shape1.setRect(QRectF(0, 375 * sy(), 8415 * sx(), 375 * sy()));
    }
    if (first == QLatin1Char('B'))
        d.actionNumber = 20000 + roundEven(numberOf(code.mid(1, 3)));
    for (int i = 0; i < EditorScene::ArraySize; ++i) {
        scene.LMenu[size_t(i)].highlighted = false;
        scene.LMBack[size_t(i)].visible = false;
    }
    if (d.actionNumber == 8888)
        Timer3().setEnabled(true);
    else
        Timer3().setEnabled(false);

    if (l.hasSecondHotSpot()) {
        const RectField r = l.secondHotSpot();
        scene.Label4.visible = true;
        scene.Label4.left = wholeOr0(r.left) * sx();
        scene.Label4.top = wholeOr0(r.top) * sy();
        scene.Label4.width = wholeOr0(r.width) * sx();
        scene.Label4.height = wholeOr0(r.height) * sy();
    } else {
        scene.Label4.width = 1;
        scene.Label4.height = 1;
        scene.Label4.left = -1;
    }
    scene.Shape4.setRect(scene.Label4.rect());

    if (code == QLatin1String("9999")) {
        scene.LHelp.caption = QStringLiteral("操作成功！");
        TimEnd().setEnabled(true);
        changed();
        return;
    }
    scene.Shape1.visible = scene.LHelp.visible;
    scene.placeRenameBox(code == QLatin1String("0021"));
    if (startsWith(code, "002")) {
        scene.Shape1.visible = false;
        scene.LHelp.caption = QStringLiteral("输入 ") + steptext::firstAlternative(scene.LHelp.caption);
    }
    changed();
    CSH();
    MuBiaoWei();
}

// --- Reset between steps ---

void DemoEngine::CSH()
{
    if (!sessionState().demoRunning)
        return;
    SessionState& s = sessionState();
    s.stepFilePath = stepFilePathOf(s);
    s.questionFilePath = questionFilePathOf(s);
    scene.menu = DemoMenu{};
    scene.submenu = DemoMenu{};
    for (int i = 0; i < EditorScene::ArraySize; ++i) {
        scene.LMenu[size_t(i)].highlighted = false;
        scene.LMBack[size_t(i)].visible = false;
    }
}

// --- Aiming ---

void DemoEngine::MuBiaoWei()
{
    if (!sessionState().demoRunning)
        return;
    DemoState& d = demoState();
    const QString code = line().codeText();
    const QChar first = firstOf(code);
    const int n = code.size() >= 2 ? code.at(1).digitValue() : -1;
    auto menuTitle = [&](bool& found) {
        const int i = n - 1;
        found = i >= 0 && i < EditorScene::ArraySize;
        return found ? demo::centre(scene.LMenu[size_t(i)]) : QPoint();
    };
    bool have = false;
    QPoint target(d.targetX, d.targetY);
    const bool isMenuCode = first == QLatin1Char('A') || first == QLatin1Char('C') || first == QLatin1Char('D');
    if (tabPending()) {
        if (d.targetTab >= 0 && d.targetTab < EditorScene::ArraySize)
            target = demo::centre(scene.LblXXK[size_t(d.targetTab)]);
    } else {
        if (code == QLatin1String("0001") || code == QLatin1String("0002") || code == QLatin1String("0003")
            || code == QLatin1String("0030") || first == QLatin1Char('3') || first == QLatin1Char('4')
            || first == QLatin1Char('5') || first == QLatin1Char('T') || first == QLatin1Char('9'))
            target = demo::centre(scene.Label1);
        if (startsWith(code, "004") || startsWith(code, "005"))
            target = demo::centre(scene.Label4);
        if (isMenuCode) {
            const QPoint c = menuTitle(have);
            if (have)
                target = c;
        }
        if (startsWith(code, "002"))
            target = QPoint(roundEven(scene.Text1.left + 300), roundEven(scene.Text1.top + scene.Text1.height / 2));
        if (startsWith(code, "800"))
            target = demo::centre(scene.Image5);
    }
    if (isMenuCode) {
        const QPoint c = menuTitle(have);
        if (have)
            target = c;
    }
    // "B" menus hang under title n; the pointer visits the same title so both agree.
    if (first == QLatin1Char('B') && !tabPending()) {
        const QPoint c = menuTitle(have);
        if (have)
            target = c;
    }
    d.targetX = target.x();
    d.targetY = target.y();
    if (first == QLatin1Char('6')) {
        d.targetX = d.pointerX;
        d.targetY = d.pointerY;
        Timer4().setEnabled(true);
        Timer2().setEnabled(false);
        return;
    }
    if (d.actionNumber == 8888)
        doNext();
    aimAt(d.targetX, d.targetY);
    Timer2().setEnabled(true);
}

// --- Next step ---

void DemoEngine::doNext()
{
    if (!sessionState().demoRunning)
        return;
    DemoState& d = demoState();
    if (line().codeText() == QLatin1String("9999")) {
        Timer2().setEnabled(false);
        scene.Shape5.left = kHidden;
        scene.Shape5.top = kHidden;
        d.pointerX = kHidden;
        d.pointerY = kHidden;
        TimEnd().setEnabled(true);
        return;
    }
    ++d.demoStep;
    CSH();
    setData();
}

// --- Menu playback ---

const DemoMenuRow* DemoMenu::find(int group, int index) const
{
    for (const DemoMenuRow& r : rows)
        if (!r.separator && r.group == group && r.index == index)
            return &r;
    return nullptr;
}

namespace {

// Width in twips of a row label sized to its caption ("&" marks the underlined letter).
double captionWidth(const QString& caption, double sx)
{
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(9);
    QString shown = caption;
    shown.remove(QLatin1Char('&'));
    return QFontMetrics(font).horizontalAdvance(shown) * 15.0 * sx;
}

int digitAt(const QString& code, int i)
{
    return i < code.size() ? code.at(i).digitValue() : -1;
}

} // namespace

void DemoEngine::RightKeyMenu()
{
    if (!sessionState().demoRunning)
        return;
    DemoState& d = demoState();
    const StepLine l = line();
    const QString code = l.codeText();
    DemoMenu& menu = scene.menu;
    menu = DemoMenu{};
    menu.visible = true;
    double left = d.pointerX;
    double top = d.pointerY;
    const bool context = l.columnsText(130, 134) == QLatin1String("00000");
    if (!context) {
        const int n = digitAt(code, 1);
        if (n >= 1 && n <= EditorScene::ArraySize) {
            SceneControl& back = scene.LMBack[size_t(n - 1)];
            left = back.left;
            top = back.top + back.height;
            back.visible = true;
        }
    }
    const QChar first = firstOf(code);
    int group = 0;
    if (first == QLatin1Char('A') || first == QLatin1Char('C'))
        group = 1;
    else if (first == QLatin1Char('B'))
        group = 2;
    else if (first.isDigit())
        group = first.digitValue();
    d.menuNumber = int16_t(std::max(0, digitAt(code, 1)));
    block_ = MenuBlock::readFromProgramFolder(sessionState().programFolder, group, d.menuNumber);

    double rowTop = roundEven(top + 90);
    double widest = 0;
    for (const MenuModel::Part& part : MenuModel::displayOrder()) {
        if (part.cascade) {
            const QString caption = block_.line(menublock::captionLineOfGroup(part.group));
            if (menublock::isAbsent(caption))
                continue;
            DemoMenuRow row{caption, QRectF(left + 300, rowTop, captionWidth(caption, sx()), 180), false, true,
                            part.group, 0};
            menu.rows.push_back(row);
            rowTop += 270;
            continue;
        }
        const QString text = block_.line(menublock::entryLineOfGroup(part.group));
        if (menublock::isAbsent(text))
            continue;
        const QStringList entries = menublock::entries(text);
        for (int k = 0; k < entries.size(); ++k) {
            if (entries[k] == QLatin1String("-")) {
                menu.rows.push_back({QString(), QRectF(left + 60, rowTop, 0, 0), true, false, part.group, k});
                rowTop += 135;
                continue;
            }
            const double w = captionWidth(entries[k], sx());
            menu.rows.push_back({entries[k], QRectF(left + 300, rowTop, w, 180), false, false, part.group, k});
            widest = std::max(widest, double(roundEven(w)));
            rowTop += 270;
        }
    }
    menu.body = QRectF(left, top, widest + 690, rowTop - top);
    for (DemoMenuRow& r : menu.rows)
        if (r.separator)
            r.rect.setWidth(menu.body.width() - 120);
    if (context) {
        const double w = menu.body.width();
        const double h = menu.body.height();
        double dx = 0, dy = 0;
        if (menu.body.left() + w >= 12000 * sx() - w)
            dx = -w;
        if (menu.body.top() + h >= 9000 * sy() - 300)
            dy = -h;
        menu.body.translate(dx, dy);
        for (DemoMenuRow& r : menu.rows)
            r.rect.translate(dx, dy);
    }
    const int rowGroup = digitAt(code, 2);
    const int rowIndex = digitAt(code, 3);
    const bool plain = rowGroup == 2 || rowGroup == 4 || rowGroup == 6 || rowGroup == 9;
    if (const DemoMenuRow* row = menu.find(rowGroup, plain ? rowIndex : 0)) {
        d.targetX = roundEven(row->rect.left() + row->rect.width() / 2);
        d.targetY = roundEven(row->rect.top() + row->rect.height() / 2);
    }
    scene.Shape1.left = menu.body.left();
    scene.Shape1.width = menu.body.width();
    scene.Shape1.height = 270 * sy();
    scene.Shape1.top = d.targetY - 135 * sy();
    aimAt(d.targetX, d.targetY);
    TimerRM().setEnabled(true);
    changed();
}

void DemoEngine::TimerRM_Timer()
{
    if (!sessionState().demoRunning)
        return;
    DemoState& d = demoState();
    d.pointerX += d.stepX;
    d.pointerY += d.stepY;
    pointMove();
    if (!demo::arrived(d.pointerX, d.pointerY, d.targetX, d.targetY, d.stepLength))
        return;
    const int rowGroup = digitAt(line().codeText(), 2);
    TimerRM().setEnabled(false);
    if (rowGroup == 2 || rowGroup == 4 || rowGroup == 6 || rowGroup == 9) {
        scene.Shape5.left = d.pointerX - 180;
        scene.Shape5.top = d.pointerY - 180;
        Timer5().setEnabled(true);
        doNext();
        return;
    }
    RightKeySub();
}

void DemoEngine::RightKeySub()
{
    if (!sessionState().demoRunning)
        return;
    DemoState& d = demoState();
    const QString code = line().codeText();
    const int rowGroup = digitAt(code, 2);
    DemoMenu& sub = scene.submenu;
    sub = DemoMenu{};
    sub.visible = true;
    const double left = scene.menu.body.right() - 60;
    double top = sub.body.top();
    if (const DemoMenuRow* cascade = scene.menu.find(rowGroup, 0))
        top = cascade->rect.top();
    const QStringList entries = menublock::entries(block_.line(menublock::entryLineOfGroup(rowGroup)));
    double rowTop = top + 135;
    double widest = 0;
    for (int k = 0; k < entries.size(); ++k) {
        if (entries[k] == QLatin1String("-")) {
            sub.rows.push_back({QString(), QRectF(left + 60, rowTop, 0, 0), true, false, rowGroup, k});
            rowTop += 135;
            continue;
        }
        const double w = captionWidth(entries[k], sx());
        sub.rows.push_back({entries[k], QRectF(left + 300, rowTop, w, 180), false, false, rowGroup, k});
        widest = std::max(widest, double(roundEven(w)));
        rowTop += 270;
    }
    sub.body = QRectF(left, top, widest + 690, rowTop - top);
    for (DemoMenuRow& r : sub.rows)
        if (r.separator)
            r.rect.setWidth(sub.body.width() - 120);
    if (const DemoMenuRow* row = sub.find(rowGroup, digitAt(code, 3))) {
        d.targetX = roundEven(row->rect.left() + row->rect.width() / 2);
        d.targetY = roundEven(row->rect.top() + row->rect.height() / 2);
        scene.Shape1.left = sub.body.left();
        scene.Shape1.width = sub.body.width();
        scene.Shape1.top = row->rect.top() - 60;
        scene.Shape1.height = 285;
    }
    aimAt(d.targetX, d.targetY);
    TimerRS().setEnabled(true);
    changed();
}

void DemoEngine::TimerRS_Timer()
{
    if (!sessionState().demoRunning)
        return;
    DemoState& d = demoState();
    d.pointerX += d.stepX;
    d.pointerY += d.stepY;
    pointMove();
    if (!demo::arrived(d.pointerX, d.pointerY, d.targetX, d.targetY, d.stepLength))
        return;
    scene.Shape5.left = d.pointerX - 180;
    scene.Shape5.top = d.pointerY - 180;
    Timer5().setEnabled(true);
    TimerRS().setEnabled(false);
    doNext();
}

// --- Pointer movement ---

void DemoEngine::Timer2_Timer()
{
    DemoState& d = demoState();
    const StepLine l = line();
    const QString code = l.codeText();
    scene.shape5Colour = demo::markerColour(code);
    if (!sessionState().demoRunning) {
        Timer2().setEnabled(false);
        return;
    }
    scene.Shape6.width = 1;
    scene.Shape6.height = 1;
    d.pointerX += d.stepX;
    d.pointerY += d.stepY;
    const bool drags = startsWith(code, "004") || (startsWith(code, "005") && doneMarkerSet());
    if (drags) {
        if (startsWith(code, "004") && d.secondLeg) {
            scene.Shape6.width = d.pointerX - scene.Shape6.left + 120 * sx();
            scene.Shape6.height = d.pointerY - scene.Shape6.top + 120 * sy();
        }
        const CursorSpec cur = l.cursorSpec();
        const QString folder = sessionState().programFolder + QLatin1Char('/');
        const QString path = cur.isStock() ? folder + QStringLiteral("ico01.CUR")
                                           : folder + QStringLiteral("ico") + cur.lastTwo() + QStringLiteral(".CUR");
        if (QFile::exists(path))
            scene.ImgICO.picture = path;
        scene.ImgICO.visible = true;
        scene.ImgICO.left = d.pointerX;
        scene.ImgICO.top = d.pointerY;
        scene.arrowShown = false;
        changed();
    } else {
        scene.ImgICO.visible = false;
        pointMove();
    }
    if (!demo::arrived(d.pointerX, d.pointerY, d.targetX, d.targetY, d.stepLength))
        return;
    arrival();
}

void DemoEngine::arrival()
{
    DemoState& d = demoState();
    SessionState& s = sessionState();
    const StepLine l = line();
    const QString code = l.codeText();
    const QChar first = firstOf(code);
    scene.Shape5.left = d.pointerX - 180;
    scene.Shape5.top = d.pointerY - 180;
    Timer5().setEnabled(true);

    if (tabPending()) { // row A: the tab to choose is reached
        if (SceneControl* img = scene.image(d.tabImage)) {
            const int col[] = {0, 28, 44, 60, 145, 161};
            const int c = col[d.tabImage];
            setLayerPicture(*img, PictureId(l.columnsText(c, c + 5)), sx(), sy());
        }
        scene.Label1.visible = true;
        scene.LHelp.caption = d.hintText;
        const QPoint c = demo::centre(scene.Label1);
        aimAt(c.x(), c.y());
        scene.Shape4.left = -100;
        scene.Shape1.setRect(scene.Label1.rect());
        scene.Shape1.visible = true;
        changed();
        MuBiaoWei();
        return;
    }
    if ((startsWith(code, "004") || startsWith(code, "005")) && !d.secondLeg) { // row B
        const QPoint c = demo::centre(scene.Label1);
        d.secondLeg = true;
        aimAt(c.x(), c.y());
        scene.Shape6.left = scene.Shape4.left;
        scene.Shape6.top = scene.Shape4.top;
        scene.Shape6.width = 10;
        scene.Shape6.height = 10;
        scene.Shape4.left = -100;
        scene.Shape4.width = 15;
        Timer2_Timer();
        return;
    }
    scene.Shape6.visible = startsWith(code, "004");
    scene.Shape1.setRect(scene.Label1.rect());
    scene.Shape1.visible = true;
    changed();
    if (code == QLatin1String("0001") || code == QLatin1String("0002") || code == QLatin1String("2000")
        || code == QLatin1String("0003") || doneMarkerSet()) { // row C
        doNext();
        return;
    }
    if (first == QLatin1Char('9') && code != QLatin1String("9999")) { // row D
        doNext();
        return;
    }
    if (QStringLiteral("345ABCD").contains(first) && !first.isNull()) { // row E
        RightKeyMenu();
        Timer2().setEnabled(false);
        return;
    }
    if (startsWith(code, "002")) { // row F
        d.typedText = demo::typedTextOf(l, s.stepTextFilePath);
        Timer1().setEnabled(true);
        Timer2().setEnabled(false);
        return;
    }
    if (startsWith(code, "800")) { // row G
        const int32_t tx = d.dropX != 0 ? d.dropX : d.targetX;
        const int32_t ty = d.dropY != 0 ? d.dropY : d.targetY;
        aimAt(tx, ty);
        Timer2().setEnabled(false);
        Timer3().setEnabled(true);
        return;
    }
    if (code == QLatin1String("9999")) { // row H
        TimEnd().setEnabled(true);
        Timer2().setEnabled(false);
        return;
    }
    // Any other code (a hover, a "T" click, a key code): the arrival completes the step.
    doNext();
}

// --- Typing, dragging, pauses, blinks ---

void DemoEngine::Timer1_Timer()
{
    DemoState& d = demoState();
    if (!sessionState().demoRunning) {
        Timer1().setEnabled(false);
        return;
    }
    const QString code = line().codeText();
    ++d.typedCount;
    bool done = false;
    if (code == QLatin1String("0023")) {
        d.typedCount = 300;
        done = true; // a selection ends at its first tick, whatever the text's length
    } else {
        SceneTextBox& box = code == QLatin1String("0021") ? scene.Text2 : scene.Text1;
        box.caption = d.typedText.left(d.typedCount);
        box.selStart = d.typedCount;
        box.selLength = 0;
    }
    changed();
    if (!done && d.typedCount < d.typedText.size())
        return;
    d.typedCount = 0;
    Timer1().setEnabled(false);
    if (code == QLatin1String("0026")) {
        const QPoint c = demo::centre(scene.Label1);
        aimAt(c.x(), c.y());
        scene.Shape4.left = -100;
        Timer2().setEnabled(true);
        return;
    }
    doNext();
}

void DemoEngine::Timer3_Timer()
{
    DemoState& d = demoState();
    if (!sessionState().demoRunning)
        return;
    d.pointerX += d.stepX;
    d.pointerY += d.stepY;
    pointMove();
    scene.Image5.left = d.pointerX - scene.Image5.width / 2;
    scene.Image5.top = d.pointerY - scene.Image5.height / 2;
    changed();
    if (demo::arrived(d.pointerX, d.pointerY, d.targetX, d.targetY, d.stepLength)) {
        doNext();
        Timer3().setEnabled(false);
    }
}

void DemoEngine::Timer4_Timer()
{
    DemoState& d = demoState();
    ++d.tickCount;
    if (d.tickCount >= 5) {
        d.tickCount = 0;
        Timer4().setEnabled(false);
        doNext();
    }
}

void DemoEngine::Timer5_Timer()
{
    DemoState& d = demoState();
    if (!sessionState().demoRunning)
        return;
    scene.Shape5.visible = d.tickCount % 2 == 0;
    ++d.tickCount;
    if (d.tickCount >= 3) {
        d.tickCount = 0;
        scene.Shape5.visible = false;
        Timer5().setEnabled(false);
    }
    changed();
}

// --- End sequence ---

void DemoEngine::TimEnd_Timer()
{
    DemoState& d = demoState();
    scene.Shape5.left = kHidden;
    scene.Shape5.top = kHidden;
    ++d.tickCount;
    Timer1().setEnabled(false);
    Timer2().setEnabled(false);
    Timer3().setEnabled(false);
    Timer4().setEnabled(false);
    Timer5().setEnabled(false);
    changed();
    if (d.tickCount < 4)
        return;
    d.tickCount = 0;
    d.demoStep = 1;
    sessionState().demoRunning = false;
    TimEnd().setEnabled(false);
    TimerRM().setEnabled(false);
    TimerRS().setEnabled(false);
    if (onEnd)
        onEnd();
}
