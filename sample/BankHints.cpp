// Where a step's hint goes on the editor window (and on the player's replica).
#include "Bank.h"

#include "Screens.h"
#include "TabGeometry.h"

#include <algorithm>
#include <optional>

namespace {

// A hint at p moved left just enough to end inside the window, and left of the docked question
// panel where the panel would hide most of it.
QPoint withinWindow(QPoint p, int width, int height)
{
    if (p.x() + width > 796)
        p.setX(std::max(4, 796 - width));
    p.setX(std::max(p.x(), 4));
    if (screens::mostlyUnderPanel(QRect(p, QSize(width, height))))
        p.setX(std::max(4, 800 - 332 - width - 4));
    return p;
}

} // namespace

QPoint Bank::clearOfContent(QPoint at, QSize size, const QRect& target) const
{
    // What the screen shows at that moment: the rows, fields, buttons and list entries the
    // pictures recorded (large areas such as whole panels apart, and those a picture above
    // hides), except the target itself.
    const Stage& stage = *stage_;
    auto layerRect = [&](int k) {
        return QRect(QPoint(stage.layers[k].x, stage.layers[k].y), pictures_.get(stage.layers[k].ref).image.size());
    };
    QList<QRect> content;
    auto add = [&](const QString& ref, QPoint origin, int layer) {
        for (QRect r : pictures_.get(ref).regions) {
            r.translate(origin);
            bool hidden = false;
            for (int k = layer + 1; k <= 5; ++k)
                hidden = hidden || (stage.layers[k].shown && layerRect(k).contains(r.center()));
            if (r.width() <= 320 && r.height() <= 60 && !hidden && !r.intersects(target))
                content << r;
        }
    };
    add(stage.bgRef, QPoint(0, 0), 0);
    for (int k = 1; k <= 5; ++k)
        if (stage.layers[k].shown)
            add(stage.layers[k].ref, QPoint(stage.layers[k].x, stage.layers[k].y), k);
    auto clear = [&](const QRect& r) {
        if (!QRect(0, 0, 800, 600).contains(r) || r.top() < screens::MenuRowsBottomPx || screens::mostlyUnderPanel(r)
            || r.intersects(target) || screens::gapBetween(r, target) > 120)
            return false;
        return std::none_of(content.begin(), content.end(), [&](const QRect& c) { return c.intersects(r); });
    };
    if (clear(QRect(at, size)))
        return at;
    // Beside, above and under the target, each moved down or up by a few pixels at a time: the
    // first place where the hint covers nothing the screen shows.
    const QPoint places[] = {{target.right() + 8, target.top()},
                             {target.left() - 8 - size.width(), target.top()},
                             {target.left(), target.top() - 6 - size.height()},
                             {target.left(), target.bottom() + 6},
                             {target.right() + 8, target.top() - size.height()},
                             {target.right() + 8, target.bottom()},
                             {target.left() - 8 - size.width(), target.top() - size.height()},
                             {target.left() - 8 - size.width(), target.bottom()}};
    for (QPoint p : places) {
        for (int dy = 0; dy <= 60; dy += 4)
            for (int sign : {1, -1}) {
                const QPoint q(p.x(), p.y() + sign * dy);
                if (clear(QRect(q, size)))
                    return q;
            }
    }
    return at;
}

QPoint Bank::placeHint(const SourceLine& line, const QString& hint, const QString& code, const QString& hintAt,
                       const QString& tabAttribute, const QString& spotSpec, const QRect& spotRect, const QRect& textRect,
                       bool dragImage5) const
{
    const Stage& stage = *stage_;
    // The label's size as drawn: 14 pixels a Chinese character, 8 any other, never narrower
    // than the tab prompt. A text step's label shows "输入 " and the first of the accepted texts.
    const QString shown = textRect.isNull() ? hint : QStringLiteral("输入 ") + hint.section(QLatin1Char('|'), 0, 0);
    int drawn = 8;
    for (QChar c : shown)
        drawn += c.unicode() >= 0x2000 ? 14 : 8;
    const int width = std::max(drawn, 14 * 9 + 8);
    const int height = 24;
    QPoint at;
    if (!hintAt.isEmpty()) {
        const QStringList n = hintAt.split(QLatin1Char(','));
        at = QPoint(n.value(0).toInt(), n.value(1).toInt());
    } else {
        QRect anchor = textRect.isNull() ? spotRect : textRect;
        if (spotSpec == QLatin1String("off")) {
            const int n = MenuBook::menuDigit(code);
            anchor = QRect(screens::MenuBarLeftPx + (n - 1) * screens::MenuTitleStepPx, 27, 40, 22);
        }
        if (anchor.isNull() && dragImage5 && stage.layers[5].shown)
            anchor = QRect(QPoint(stage.layers[5].x, stage.layers[5].y),
                           pictures_.get(stage.layers[5].ref).image.size());
        for (int k = 5; k >= 1 && anchor.isNull(); --k)
            if (stage.layers[k].shown) // a step without a hot spot: under the topmost dialog
                anchor = QRect(QPoint(stage.layers[k].x, stage.layers[k].y),
                               pictures_.get(stage.layers[k].ref).image.size());
        if (anchor.isNull()) // a key or a wait: the blank right of the page's text
            anchor = QRect(340, 300, 10, 10);
        at = QPoint(anchor.left(), anchor.bottom() + 6);
        if (at.y() > 560)
            at.setY(anchor.top() - 24);
        // a text box: the prompt goes to its right when there is room, so it hides no label
        const int promptWidth = 14 * int(hint.size() + 4) + 8;
        if (!textRect.isNull() && textRect.right() + 8 + promptWidth < 800
            && !screens::mostlyUnderPanel(QRect(textRect.right() + 8, textRect.top(), promptWidth, 20)))
            at = QPoint(textRect.right() + 8, textRect.top());
        // an entry of an opened list or menu: the hint goes beside the list, not over it
        for (int k = 5; k >= 1; --k) {
            const Layer& l = stage.layers[k];
            if (!l.shown || !(l.ref.startsWith(QLatin1String("drop")) || l.ref.startsWith(QLatin1String("ctx"))))
                continue;
            const QRect box(QPoint(l.x, l.y), pictures_.get(l.ref).image.size());
            if (!box.contains(anchor.center()))
                continue;
            const int hintWidth = 14 * int(hint.size()) + 8;
            at = QPoint(box.right() + 8, anchor.top());
            if (at.x() + hintWidth > 800)
                at.setX(std::max(4, box.left() - hintWidth - 8));
            break;
        }
        at.setY(std::max(at.y(), 4));
        at = withinWindow(at, width, height);
        at = clearOfContent(at, QSize(width, height), anchor);
    }

    // Clear of what the step shows: the rows of the screen its open menu can reach, and, while
    // a tabbed dialog waits for its tab, the dialog (the prompt to choose the tab stands where
    // the hint does).
    auto rowsOf = [&](const QPoint& p) { return std::pair{p.y(), p.y() + height}; };
    auto overlaps = [](std::pair<int, int> a, std::pair<int, int> b) { return a.first < b.second && b.first < a.second; };
    if (const std::optional<std::pair<int, int>> menu = menuRows(code, spotRect)) {
        if (overlaps(rowsOf(at), *menu)) {
            if (!hintAt.isEmpty())
                line.fail(QStringLiteral("the hint lies over the rows of the menu the step opens"));
            // Above the hot spot and the menu it opens where there is room, otherwise below
            // the menu (always for the menu bar's drop-downs).
            const int above = std::min(menu->first, spotRect.isNull() ? menu->first : spotRect.top()) - 4 - height;
            at.setY(above >= 4 && spotSpec != QLatin1String("off") ? above : menu->second + 6);
            if (at.y() + height > 600)
                line.fail(QStringLiteral("no room for the hint above or below the menu the step opens"));
            at = withinWindow(at, width, height);
        }
    }
    const QStringList tab = tabAttribute.split(QLatin1Char(','));
    if (tab.size() == 4 && tab.at(1) != tab.at(2)) {
        const Layer& l = stage.layers[tab.at(3).toInt()];
        const QRect dialog(QPoint(l.x, l.y), pictures_.get(l.ref).image.size());
        if (!hintAt.isEmpty() && QRect(at, QSize(width, height)).intersects(dialog))
            line.fail(QStringLiteral("the hint lies on the dialog whose tab is to be chosen"));
        // While the dialog waits, the step asks for its tab (the prompt to choose it stands
        // where the hint does), and once the tab is chosen, for its own target: beside the
        // dialog, off it, where the farther of the two is nearest.
        const tabgeometry::Layout g = tabgeometry::layout(tab.at(0).at(0));
        const int targetTab = tab.at(2).toInt();
        const QRect tabRect = targetTab >= 1 && targetTab < g.tabLefts.size()
                                  ? QRect(dialog.left() + g.tabLefts.at(targetTab - 1), dialog.top() + g.stripTop,
                                          g.tabLefts.at(targetTab) - g.tabLefts.at(targetTab - 1), g.tabHeight)
                                  : QRect(dialog.topLeft(), QSize(1, 1));
        const QRect after = !textRect.isNull() ? textRect : spotRect;
        auto farther = [&](const QRect& r) {
            return std::max(screens::gapBetween(r, tabRect), after.isNull() ? 0 : screens::gapBetween(r, after));
        };
        auto fits = [&](const QRect& r) {
            return QRect(0, 0, 800, 600).contains(r) && r.top() >= screens::MenuRowsBottomPx
                   && !screens::mostlyUnderPanel(r) && !r.intersects(dialog);
        };
        if (hintAt.isEmpty()) {
            QList<QPoint> candidates;
            const int fromX = std::min(tabRect.left(), after.isNull() ? tabRect.left() : after.left());
            const int toX = std::max(tabRect.left(), after.isNull() ? tabRect.left() : after.left());
            for (int x = fromX; x <= toX; x += 4) {
                candidates << QPoint(std::clamp(x, 4, std::max(4, 796 - width)), dialog.top() - 4 - height);
                candidates << QPoint(std::clamp(x, 4, std::max(4, 796 - width)), dialog.bottom() + 6);
            }
            for (int y = tabRect.top(); y <= (after.isNull() ? tabRect.top() : after.top()); y += 4) {
                candidates << QPoint(dialog.right() + 8, y) << QPoint(dialog.left() - 8 - width, y);
            }
            bool placed = false;
            int nearest = 0;
            for (const QPoint& c : candidates) {
                const QRect r(c, QSize(width, height));
                if (!fits(r))
                    continue;
                if (!placed || farther(r) < nearest) {
                    at = c;
                    nearest = farther(r);
                    placed = true;
                }
            }
            if (!placed)
                line.fail(QStringLiteral("no room for the hint beside the dialog whose tab is to be chosen"));
        }
        if (farther(QRect(at, QSize(width, height))) > 120)
            line.fail(QStringLiteral("the hint cannot stand next to both the tab to choose and the step's target"));
    }
    if (at.y() < screens::MenuRowsBottomPx)
        line.fail(QStringLiteral("the hint lies on the editor's menu rows"));
    return at;
}

std::optional<std::pair<int, int>> Bank::menuRows(const QString& code, const QRect& spotRect) const
{
    const QChar first = code.at(0);
    const bool menuBar = first == QLatin1Char('A') || first == QLatin1Char('B') || first == QLatin1Char('C');
    const int v = code.left(4).toInt();
    const bool context = !menuBar && first.isDigit() && v / 1000 >= 3 && v / 1000 <= 5;
    if (!menuBar && !context)
        return std::nullopt;
    const MenuBook::Reach reach = menus_.reachOf(code);
    const int sub = reach.subHeight ? reach.subTop + reach.subHeight : 0;
    if (menuBar) {
        // The drop-down hangs under its title, whose highlight ends some 20 pixels under the
        // bar's top (a little more or less with the font).
        const int top = screens::MenuBarTopPx + 26;
        return std::pair{screens::MenuBarTopPx - 2, top + std::max(reach.height, sub)};
    }
    // A context menu opens at the pointer, which stops within 22 pixels of the hot spot's
    // centre; the player turns it upwards where it would reach the screen's last 20 pixels.
    const int zone = 22;
    const int y = spotRect.center().y();
    int from = 600, to = 0;
    if (y - zone + reach.height < 580) { // downwards
        from = std::min(from, y - zone);
        to = std::max(to, y + zone + std::max(reach.height, sub));
    }
    if (y + zone + reach.height >= 580) { // upwards, its submenu hanging from its cascade row
        from = std::min(from, y - zone - reach.height);
        to = std::max(to, y + zone - reach.height + std::max(reach.height, sub));
    }
    return std::pair{from, to};
}
