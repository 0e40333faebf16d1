// The replica menus: the drop-down or context menu of a menu step (RightKeyMenu, TimerRM) and
// the submenu of a cascade row (RightKeySub, TimerRS), drawn from the menu's block of sMenu.sys.
#include "DemoEngine.h"

#include "DemoDetail.h"
#include "DemoMotion.h"
#include "core/SessionState.h"
#include "editor/MenuModel.h"

#include <QFontMetrics>

using demo::roundEven;
using namespace demo::detail;

// Returns the first matching non-separator row in rows order, or null. A cascade caption is stored
// with index 0, so find(group, 0) can match it. The pointer is only valid until rows changes.
const DemoMenuRow* DemoMenu::find(int group, int index) const
{
    for (const DemoMenuRow& r : rows)
        if (!r.separator && r.group == group && r.index == index)
            return &r;
    return nullptr;
}

namespace {

// Separator lines a drawn menu and a drawn submenu have; further separators leave their gap.
constexpr int kMenuSeparatorLines = 10;
constexpr int kSubmenuSeparatorLines = 6;

// The menu group a menu step's code names: a drawn menu bar's menus are groups 1 and 2,
// a context menu names its group in its first digit.
int menuGroupOf(const QString& code)
{
    // Menu steps A and C both use group 1.
    const ActionCode ac(code);
    if (ac.isMenuA() || ac.isMenuC())
        return 1;
    if (ac.isMenuB())
        return 2;
    // A negative digit counts as group 0.
    return std::max(0, digitAt(code, 0));
}

} // namespace

QFont demo::detail::menuFont()
{
    // The same 9-point font measures the widths in layOutMenu and draws the menus, so the drawn
    // text fits the rows.
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(9);
    return font;
}

double demo::detail::captionWidth(const QString& caption, double sx)
{
    const QFontMetrics fm(menuFont());
    // Converts the measured pixel width to twips at 15 per pixel, then scales it. For example, 40
    // px at sx 1 gives 600.
    return fm.boundingRect(QRect(), Qt::TextShowMnemonic | Qt::TextSingleLine, caption).width() * 15.0 * sx;
}

void DemoEngine::RightKeyMenu()
{
    if (!sessionState().demoRunning)
        return;
    DemoState& d = demoState();
    const StepLine l = line();
    const QString code = l.codeText();
    DemoMenu& menu = scene.menu;
    // Resetting the menu drops the rows and body left over from the previous step.
    menu = DemoMenu{};
    menu.visible = true;
    double left = d.pointerX;
    double top = d.pointerY;
    const bool context = l.menuAtPointer();
    // A menu-bar menu opens just under the highlight box numbered by digit 1 and lights that box.
    // A digit outside 1..ArraySize leaves the menu at the pointer.
    if (!context) {
        const int n = digitAt(code, 1);
        if (n >= 1 && n <= EditorScene::ArraySize) {
            SceneControl& back = scene.LMBack[size_t(n - 1)];
            left = back.left;
            top = back.top + back.height;
            back.visible = true;
        }
    }
    d.menuNumber = int16_t(std::max(0, digitAt(code, 1)));
    block_ = MenuBlock::readFromProgramFolder(sessionState().programFolder, menuGroupOf(code), d.menuNumber);
    layOutMenu(left, top);
    if (context)
        keepContextMenuOnScreen();

    const int rowGroup = digitAt(code, 2);
    const int rowIndex = digitAt(code, 3);
    // Row groups 2, 4, 6 and 9 are plain entries aimed at through digit 3. Any other group aims at
    // its cascade caption (index 0), and TimerRM_Timer then opens that group's submenu.
    const bool plain = rowGroup == 2 || rowGroup == 4 || rowGroup == 6 || rowGroup == 9;
    if (const DemoMenuRow* row = menu.find(rowGroup, plain ? rowIndex : 0)) {
        // If no row matches, targetX and targetY keep their earlier values.
        d.targetX = roundEven(row->rect.left() + row->rect.width() / 2);
        d.targetY = roundEven(row->rect.top() + row->rect.height() / 2);
    }
    scene.Shape1.left = menu.body.left();
    scene.Shape1.width = menu.body.width();
    // The frame is one row pitch high and centred on the target. For example, at sy 1 a target at
    // y 2000 gives a frame from 1865 to 2135.
    scene.Shape1.height = 270 * sy();
    scene.Shape1.top = d.targetY - 135 * sy();
    aimAt(d.targetX, d.targetY);
    TimerRM().setEnabled(true);
    changed();
}

// The menu's rows and its body, from its top-left corner (twips): the cascade captions and the
// entries of every group shown in the drawn order, separators after the first few left as gaps.
void DemoEngine::layOutMenu(double left, double top)
{
    DemoMenu& menu = scene.menu;
    // Rows start 90 twips below the top. Each caption or entry takes 270 twips and each separator
    // 135.
    double rowTop = roundEven(top + 90);
    double widest = 0;
    int separators = 0;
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
                if (separators++ < kMenuSeparatorLines)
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
    // The body is the widest rounded caption plus 690. Its height runs to the last row's pitch.
    // For example, two entries and one separator give 90 + 270 + 135 + 270 = 765.
    menu.body = QRectF(left, top, widest + 690, rowTop - top);
    // Separators get their width only once the body is known. They start 60 in from the left and
    // are 120 narrower than the body.
    for (DemoMenuRow& r : menu.rows)
        if (r.separator)
            r.rect.setWidth(menu.body.width() - 120);
}

// A context menu that would reach past the screen's right or bottom edge opens to the left of
// or above the pointer.
void DemoEngine::keepContextMenuOnScreen()
{
    DemoMenu& menu = scene.menu;
    const double w = menu.body.width();
    const double h = menu.body.height();
    double dx = 0, dy = 0;
    // The menu flips left when its right edge comes within one menu width of 12000 * sx. For
    // example, at sx 1 a 1500-wide menu at x 9100 reaches 10600 ≥ 10500 and moves to 7600.
    if (menu.body.left() + w >= 12000 * sx() - w)
        dx = -w;
    if (menu.body.top() + h >= 9000 * sy() - 300)
        dy = -h;
    menu.body.translate(dx, dy);
    for (DemoMenuRow& r : menu.rows)
        r.rect.translate(dx, dy);
}

bool DemoEngine::menuPointerStep()
{
    // While no demonstration runs, the menu timers do nothing and report no arrival.
    if (!sessionState().demoRunning)
        return false;
    DemoState& d = demoState();
    d.pointerX += d.stepX;
    d.pointerY += d.stepY;
    pointMove();
    return demo::arrived(d.pointerX, d.pointerY, d.targetX, d.targetY, d.stepLength);
}

void DemoEngine::TimerRM_Timer()
{
    if (!menuPointerStep())
        return;
    DemoState& d = demoState();
    const int rowGroup = digitAt(line().codeText(), 2);
    TimerRM().setEnabled(false);
    // A plain row gets the click marker, placed 180 twips up and left of the pointer, and the
    // player moves to the next step. A cascade row opens the submenu instead.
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
    // The submenu overlaps the menu's right edge by 60 twips. It lines up with its cascade
    // caption, or else with the top of the freshly reset body.
    const double left = scene.menu.body.right() - 60;
    double top = sub.body.top();
    if (const DemoMenuRow* cascade = scene.menu.find(rowGroup, 0))
        top = cascade->rect.top();
    const QStringList entries = menublock::entries(block_.line(menublock::entryLineOfGroup(rowGroup)));
    // Submenu rows start 135 twips below the top, not 90 as in layOutMenu.
    double rowTop = top + 135;
    double widest = 0;
    int separators = 0;
    for (int k = 0; k < entries.size(); ++k) {
        if (entries[k] == QLatin1String("-")) {
            if (separators++ < kSubmenuSeparatorLines)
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
    // If digit 3 names no row, the target stays where RightKeyMenu put it, the cascade caption's
    // centre.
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
    if (!menuPointerStep())
        return;
    DemoState& d = demoState();
    // Reaching the submenu row ends the menu step, just as a plain row does in TimerRM_Timer.
    scene.Shape5.left = d.pointerX - 180;
    scene.Shape5.top = d.pointerY - 180;
    Timer5().setEnabled(true);
    TimerRS().setEnabled(false);
    doNext();
}

