// The editor window's popup menu wm100: the rows and cascades of the menu model shown as a
// real menu, modal, at a point of the scene or at the pointer.
#include "FrmMain.h"

#include "SceneView.h"

#include <QAction>
#include <QCursor>
#include <QMenu>


std::optional<MenuChoice> FrmMain::popup(const MenuModel& menu, const std::optional<QPointF>& at)
{
    // The menu lives only for this call; openMenu_ points at it just while exec() runs, so tests
    // can pick entries, and is cleared right after.
    QMenu wm100(this);
    // Separators are kept even when adjacent or at an end, so the rows follow the model's layout.
    wm100.setSeparatorsCollapsible(false);
    wm100.installEventFilter(this);
    const auto addRow = [&menu](QMenu* target, int group) {
        for (int e = 0; e < MenuModel::ElementCount; ++e) {
            const MenuEntry& entry = menu.entry(group, e);
            if (!entry.visible)
                continue;
            if (entry.isSeparator()) {
                target->addSeparator();
                continue;
            }
            QAction* action = target->addAction(entry.caption);
            // Each action carries its (group, element) pair as a QPoint, which becomes the
            // MenuChoice after exec().
            action->setData(QPoint(group, e));
        }
    };
    for (const MenuModel::Part& part : MenuModel::displayOrder()) {
        if (part.cascade) {
            const MenuEntry& cascade = menu.cascade(part.index);
            // A hidden cascade drops its whole group of rows.
            if (!cascade.visible)
                continue;
            QMenu* sub = wm100.addMenu(cascade.caption);
            sub->setSeparatorsCollapsible(false);
            sub->installEventFilter(this);
            addRow(sub, part.group);
        } else {
            addRow(&wm100, part.group);
        }
    }
    if (wm100.isEmpty())
        return std::nullopt;

    // `at` is in window twips: converted to pixels, then to screen coordinates.
    const QPoint where = at ? mapToGlobal(QPoint(sceneview::pxX(at->x()), sceneview::pxY(at->y()))) : QCursor::pos();
    openMenu_ = &wm100;
    QAction* chosen = wm100.exec(where);
    openMenu_ = nullptr;
    // Closing without a choice, or an action without data such as a cascade title, yields no
    // choice.
    if (!chosen || !chosen->data().isValid())
        return std::nullopt;
    const QPoint id = chosen->data().toPoint();
    return MenuChoice{id.x(), id.y()};
}
