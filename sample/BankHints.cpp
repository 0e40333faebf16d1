// Where a step's hint goes on the editor window (and on the player's replica).
#include "Bank.h"

#include "Screens.h"
#include "TabGeometry.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

namespace {

// The editor's area a hint may take: inside the window, below its title and menu bars.
const QRect kHintArea(4, screens::MenuRowsBottomPx, 792, 600 - 4 - screens::MenuRowsBottomPx);
// Where the question panel docks over the editor window: a hint there is hidden.
const QRect kPanelPlace(800 - 332, 600 - 242, 332, 242);
// A hint reads as the label of what its step asks for within this many pixels of it.
constexpr double kNearPx = 38;
// The space a hint keeps from what it labels where it can.
constexpr double kBesidePx = 6;

// The pixels between two rectangles (0 when they touch or overlap).
double gap(const QRect& a, const QRect& b)
{
    const int dx = std::max({0, b.left() - a.right() - 1, a.left() - b.right() - 1});
    const int dy = std::max({0, b.top() - a.bottom() - 1, a.top() - b.bottom() - 1});
    return std::hypot(dx, dy);
}

} // namespace

QString Bank::hintCaption(const QString& code, const QString& hint)
{
    const QString first = hint.section(QLatin1Char('|'), 0, 0);
    if (code == QLatin1String("0020") || code == QLatin1String("0021") || code == QLatin1String("0025"))
        return QStringLiteral("输入 ") + first;
    if (code == QLatin1String("0024"))
        return QStringLiteral("输入 ") + first + QStringLiteral(" 并按回车键");
    if (code == QLatin1String("0023"))
        return QStringLiteral("请选中 ") + first;
    if (code == QLatin1String("0026"))
        return QStringLiteral("输入 ") + first + QStringLiteral(" 并点击红色方框处");
    return hint;
}

QSize Bank::hintSize(const QString& caption)
{
    int drawn = 8;
    for (QChar c : caption)
        drawn += c.unicode() >= 0x2000 ? 14 : 8;
    return {drawn, 24};
}

struct Bank::HintRoom {
    QRect target;             // what the step asks for: never covered; null when nothing
    QRect tab;                // the tab a waiting dialog asks for first: never covered; null when none
    QRect from;               // what the hint labels: it stands as near to it as it can
    bool mustBeNear = true;   // within kNearPx of it: the steps that ask for a place of their own
                              // and open no menu from the menu bar (which fills the rows there)
    QList<QRect> keep;        // to stay in sight: a dialog's title bar and labels, the page's heading, a layer's text
    QList<QRect> controls;    // the editor's own (the document's tool bar and 标题 box, the page's scroll bar, the
                              // panels, the property inspector's captions and boxes) and the page's content
                              // that a step of the question names
    bool controlsMayBeCovered = false; // where no place leaves them all in sight
    QList<QRect> content;     // rows, fields, buttons, texts: covered as little as can be
    QList<QRect> layers;      // the pictures shown over the screen: a hint stands on or off each
    std::optional<std::pair<int, int>> menuRows; // rows the step's open menu can reach

    // Why a hint at r does not keep to the room; empty when it does.
    QString fault(const QRect& r) const
    {
        if (!kHintArea.contains(r))
            return QStringLiteral("outside the editor's area below its menu bar");
        if (r.intersects(kPanelPlace))
            return QStringLiteral("under the question panel");
        if ((!target.isNull() && r.intersects(target)) || (!tab.isNull() && r.intersects(tab)))
            return QStringLiteral("over what the step asks for");
        if (std::any_of(keep.begin(), keep.end(), [&](const QRect& k) { return k.intersects(r); }))
            return QStringLiteral("over a dialog's title bar or label, the page's heading or a layer's text");
        if (!controlsMayBeCovered && controlsCovered(r) > 0)
            return QStringLiteral("over the editor's own controls or the page's content a step names");
        if (menuRows && r.top() < menuRows->second && menuRows->first < r.bottom() + 1)
            return QStringLiteral("over the rows of the menu the step opens");
        if ((mustBeNear && gap(r, from) > kNearPx) || (!tab.isNull() && gap(r, tab) > kNearPx))
            return QStringLiteral("far from what the step asks for");
        return {};
    }
    // The editor's own controls a hint at r covers (square pixels).
    int controlsCovered(const QRect& r) const
    {
        int area = 0;
        for (const QRect& c : controls) {
            const QRect i = c.intersected(r);
            area += i.width() * i.height();
        }
        return area;
    }
    // The content a hint at r covers (square pixels); a hint across the edge of a dialog or
    // another picture shown over the screen counts as covering twice its part on the edge's
    // other side (the smaller one).
    int covered(const QRect& r) const
    {
        int area = 0;
        for (const QRect& c : content) {
            const QRect i = c.intersected(r);
            area += i.width() * i.height();
        }
        for (const QRect& l : layers) {
            const QRect on = l.intersected(r);
            const int inside = on.width() * on.height();
            const int outside = r.width() * r.height() - inside;
            area += 2 * std::min(inside, outside);
        }
        return area;
    }
};

void Bank::screenFacts(HintRoom& room, const QString& tabAttribute) const
{
    const Stage& stage = *stage_;
    auto layerRect = [&](int k) {
        return QRect(QPoint(stage.layers[k].x, stage.layers[k].y), pictures_.get(stage.layers[k].ref).image.size());
    };
    // A picture's rows, fields, buttons, texts and kept areas, unless a picture above hides
    // them (large areas such as whole panels are no content).
    auto add = [&](const Picture& picture, QPoint origin, int layer) {
        auto hidden = [&](const QRect& r) {
            for (int k = layer + 1; k <= 5; ++k)
                if (stage.layers[k].shown && layerRect(k).contains(r.center()))
                    return true;
            return false;
        };
        for (const QList<QRect>& rects : {QList<QRect>(picture.regions.begin(), picture.regions.end()), picture.texts})
            for (QRect r : rects) {
                r.translate(origin);
                if (r.width() <= 320 && r.height() <= 60 && !hidden(r) && !r.intersects(room.target))
                    room.content << r;
            }
        for (QRect r : picture.kept) {
            r.translate(origin);
            if (!hidden(r))
                room.keep << r;
        }
        for (QRect r : picture.controls) {
            r.translate(origin);
            if (!hidden(r) && !r.intersects(room.target))
                room.controls << r;
        }
        for (const QString& name : pageNamed_) {
            const auto it = picture.regions.constFind(name);
            if (it == picture.regions.constEnd())
                continue;
            const QRect r = it->translated(origin);
            if (!hidden(r) && !r.intersects(room.target))
                room.controls << r;
        }
    };
    add(pictures_.get(stage.bgRef), QPoint(0, 0), 0);
    for (int k = 1; k <= 5; ++k)
        if (stage.layers[k].shown) {
            add(pictures_.get(stage.layers[k].ref), QPoint(stage.layers[k].x, stage.layers[k].y), k);
            room.layers << layerRect(k);
        }
    // While a tabbed dialog waits for its tab it shows the page of the tab open before.
    const QStringList tab = tabAttribute.split(QLatin1Char(','));
    if (tab.size() == 4 && tab.at(1) != tab.at(2)) {
        const int k = tab.at(3).toInt();
        add(pictures_.get(QStringLiteral("tab%1?p=%2").arg(tab.at(0), tab.at(1))),
            QPoint(stage.layers[k].x, stage.layers[k].y), k);
    }
}

QPoint Bank::placeHint(const SourceLine& line, const QString& hint, const QString& code, const QString& hintAt,
                       const QString& tabAttribute, const QString& spotSpec, const QRect& spotRect, const QRect& textRect,
                       bool dragImage5) const
{
    const Stage& stage = *stage_;
    // While a tabbed dialog waits for its tab the label shows the prompt to choose it
    // ("请选择第N个选项卡") first.
    const QStringList tab = tabAttribute.split(QLatin1Char(','));
    const bool tabPending = tab.size() == 4 && tab.at(1) != tab.at(2);
    QSize size = hintSize(hintCaption(code, hint));
    if (tabPending)
        size = size.expandedTo(hintSize(QStringLiteral("请选择第0个选项卡")));

    // What the step asks for, and what the hint labels.
    HintRoom room;
    room.target = textRect.isNull() ? spotRect : textRect;
    QRect anchor = room.target;
    if (spotSpec == QLatin1String("off")) {
        const int n = MenuBook::menuDigit(code);
        anchor = QRect(screens::MenuBarLeftPx + (n - 1) * screens::MenuTitleStepPx, 27, 40, 22);
    }
    if (anchor.isNull() && dragImage5 && stage.layers[5].shown)
        anchor = QRect(QPoint(stage.layers[5].x, stage.layers[5].y), pictures_.get(stage.layers[5].ref).image.size());
    for (int k = 5; k >= 1 && anchor.isNull(); --k)
        if (stage.layers[k].shown) // a step without a hot spot: under the topmost dialog
            anchor = QRect(QPoint(stage.layers[k].x, stage.layers[k].y), pictures_.get(stage.layers[k].ref).image.size());
    if (anchor.isNull()) // a key or a wait: the blank right of the page's text
        anchor = QRect(340, 300, 10, 10);
    room.from = anchor;
    room.menuRows = menuRows(code, spotRect);
    // A menu-bar step's menu hangs under its title: the hint goes under the menu.
    const bool menuBar = room.menuRows && !code.isEmpty() && !code.at(0).isDigit();
    room.mustBeNear = !menuBar && !room.target.isNull();
    // While a tabbed dialog waits for its tab, the hint's place shows the prompt to choose it:
    // the place stands next to both the tab and what the step asks for once it is chosen.
    QPoint tabRowEnd; // on the tab row right of the last tab
    if (tabPending) {
        const Layer& l = stage.layers[tab.at(3).toInt()];
        const tabgeometry::Layout g = tabgeometry::layout(tab.at(0).at(0));
        const int targetTab = tab.at(2).toInt();
        if (targetTab >= 1 && targetTab < g.tabLefts.size()) {
            room.tab = QRect(l.x + g.tabLefts.at(targetTab - 1), l.y + g.stripTop,
                             g.tabLefts.at(targetTab) - g.tabLefts.at(targetTab - 1), g.tabHeight);
            tabRowEnd = QPoint(l.x + g.tabLefts.last() + 8, room.tab.center().y() - size.height() / 2);
        }
    }
    screenFacts(room, tabAttribute);

    if (!hintAt.isEmpty()) {
        const QStringList n = hintAt.split(QLatin1Char(','));
        const QPoint at(n.value(0).toInt(), n.value(1).toInt());
        if (const QString fault = room.fault(QRect(at, size)); !fault.isEmpty())
            line.fail(QStringLiteral("the hint given at %1,%2 lies %3").arg(at.x()).arg(at.y()).arg(fault));
        return at;
    }

    // The usual place: under what the step asks for, right of a text box where there is room,
    // beside an opened list or menu whose entry the step asks for, under the open menu.
    QPoint at(anchor.left(), anchor.bottom() + 6);
    if (at.y() + size.height() > 596)
        at.setY(anchor.top() - 6 - size.height());
    if (!textRect.isNull())
        at = QPoint(textRect.right() + 8, textRect.top());
    for (int k = 5; k >= 1; --k) {
        const Layer& l = stage.layers[k];
        if (!l.shown || !(l.ref.startsWith(QLatin1String("drop")) || l.ref.startsWith(QLatin1String("ctx"))))
            continue;
        const QRect box(QPoint(l.x, l.y), pictures_.get(l.ref).image.size());
        if (!box.contains(anchor.center()))
            continue;
        at = QPoint(box.right() + 8, anchor.top());
        if (at.x() + size.width() > 796)
            at.setX(box.left() - size.width() - 8);
        break;
    }
    if (menuBar)
        at.setY(room.menuRows->second + 6);
    // The prompt to choose a tab: on the tab row, after the last tab.
    if (!room.tab.isNull())
        at = tabRowEnd;
    if (at.x() + size.width() > 796)
        at.setX(796 - size.width());
    at.setX(std::max(at.x(), 4));
    if (room.fault(QRect(at, size)).isEmpty() && room.covered(QRect(at, size)) == 0)
        return at;
    // Beside, above and under what the step asks for, each moved down or up by a few pixels at
    // a time: the first place that keeps to the room and covers nothing the screen shows.
    const QRect& t = room.from;
    const QPoint places[] = {{t.right() + 8, t.top()},
                             {t.left() - 8 - size.width(), t.top()},
                             {t.left(), t.top() - 6 - size.height()},
                             {t.left(), t.bottom() + 6},
                             {t.right() + 8, t.top() - size.height()},
                             {t.right() + 8, t.bottom()},
                             {t.left() - 8 - size.width(), t.top() - size.height()},
                             {t.left() - 8 - size.width(), t.bottom()}};
    for (QPoint p : places)
        for (int dy = 0; dy <= 60; dy += 4)
            for (int sign : {1, -1}) {
                const QRect r(QPoint(p.x(), p.y() + sign * dy), size);
                if (room.fault(r).isEmpty() && room.covered(r) == 0)
                    return r.topLeft();
            }

    // Otherwise the place next to what the step asks for (anywhere, where it need not be near)
    // that keeps to the room and covers least, then keeps its distance best, then is highest
    // and leftmost.
    QRect around = room.tab.isNull() ? room.from : room.from.united(room.tab);
    if (!room.mustBeNear && room.tab.isNull())
        around = QRect(-1000, -1000, 3000, 3000);
    const int reach = int(kNearPx) + 2;
    const int fromX = std::max(4, around.left() - reach - size.width());
    const int toX = std::min(796 - size.width(), around.right() + reach);
    const int fromY = std::max(screens::MenuRowsBottomPx, around.top() - reach - size.height());
    const int toY = std::min(596 - size.height(), around.bottom() + reach);
    std::optional<QPoint> best;
    std::tuple<int, int, int, int, double, int, int> bestRank;
    const int step = room.mustBeNear ? 2 : 4;
    const auto search = [&] {
        for (int y = fromY; y <= toY; y += step)
            for (int x = fromX; x <= toX; x += step) {
                const QRect r(QPoint(x, y), size);
                if (!room.fault(r).isEmpty())
                    continue;
                // Where it need not be near, the hint stays by what it labels (the picture to
                // drag): the least covering place of the nearest band of kNearPx. A menu-bar
                // step's hint stands anywhere under the menu: the least covering place there,
                // of those the nearest.
                const double distance = room.mustBeNear ? std::abs(gap(r, room.from) - kBesidePx) : gap(r, room.from);
                const int band = room.mustBeNear ? 0 : int(distance / kNearPx);
                const std::tuple<int, int, int, int, double, int, int> rank{
                    menuBar ? 0 : band, room.controlsCovered(r), room.covered(r), band, distance, y, x};
                if (!best || rank < bestRank) {
                    best = r.topLeft();
                    bestRank = rank;
                }
            }
    };
    search();
    if (!best) {
        // No place leaves the editor's own controls all in sight: the one that covers least of
        // them, which the bank's check then names.
        room.controlsMayBeCovered = true;
        search();
        if (best)
            line.warn(QStringLiteral("the hint covers the editor's own controls: no place leaves them in sight"));
    }
    if (!best)
        line.fail(QStringLiteral("no place for the hint: at %1,%2 it lies %3")
                      .arg(at.x())
                      .arg(at.y())
                      .arg(room.fault(QRect(at, size)).isEmpty() ? QStringLiteral("over the screen's content")
                                                                  : room.fault(QRect(at, size))));
    return *best;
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
