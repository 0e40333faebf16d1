/*
 * Builds the question panel's input-method menu from the desktop's layout list and hands the panel
 * three hook functions for it. build turns the list into captions and handles, fillImeMenu turns
 * those into a QMenu that is a child of the panel, and each action calls chooseInputMethod with
 * its own handle. installImeMenu must run before the panel loads for the hooks to be used, and
 * fillImeMenu must run before imeLabelClicked, which finds the menu by name and otherwise does
 * nothing.
 */
#include "ImeMenu.h"

#include "EditorLink.h"
#include "FrmIME.h"
#include "FrmTm.h"
#include "PanelHooks.h"
#include "core/ErrorGuard.h"
#include "core/SessionState.h"
#include "core/WindowInstance.h"
#include "formats/Columns.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

namespace imemenu {

Menu build(const QList<InputMethodEntry>& layouts)
{
    Menu m;
    bool englishFound = false;
    const int n = std::min<int>(int(layouts.size()), LayoutListSize);
    for (int i = 0; i < n; ++i) {
        const InputMethodEntry& e = layouts.at(i);
        const QString name = columns::trim(e.name);
        // Only the first plain or blank entry sets mEng's handle; later ones are skipped and never
        // counted.
        if (e.plainLayout || name.isEmpty()) {
            if (!englishFound)
                m.english.handle = e.handle;
            englishFound = true;
            continue;
        }
        // imeMenuCount starts at 1, so this admits the first ten names: with 12 named entries,
        // named holds 10 and imeMenuCount ends at 13.
        if (m.imeMenuCount <= NamedItems)
            m.named.append(Item{name, e.handle});
        ++m.imeMenuCount;
    }
    return m;
}

namespace {

const char* const kMenuName = "mIme";
const char* const kHandle = "imeHandle";

QAction* addItem(QMenu* menu, const QString& objectName, const Item& item)
{
    QAction* a = menu->addAction(item.caption);
    a->setObjectName(objectName);
    a->setProperty(kHandle, item.handle);
    // The handle is captured by value, so each action still activates its own layout after the
    // Menu is gone; tying the connection to the menu ends it when the menu is deleted.
    QObject::connect(a, &QAction::triggered, menu, [handle = item.handle] { chooseInputMethod(handle); });
    return a;
}

} // namespace

void fillImeMenu(FrmTm& panel)
{
    // The old menu goes first so that the panel has only one direct child named mIme for imeMenuOf
    // to find.
    if (QMenu* old = imeMenuOf(panel))
        delete old;
    auto* menu = new QMenu(QStringLiteral("输入法"), &panel);
    menu->setObjectName(QString::fromLatin1(kMenuName));

    Menu m;
    // When build does not complete, m keeps its defaults: mEng with handle 0, no named items,
    // count 1.
    errors::guardedSilent([&] { m = build(inputMethods().list()); });
    addItem(menu, QStringLiteral("mEng"), m.english);
    // mCn1..mCn10 exist always; those that received no name stay hidden.
    for (int k = 1; k <= NamedItems; ++k) {
        const bool named = k <= m.named.size();
        // Unnamed slots get a placeholder caption and handle 0, and stay hidden.
        const Item item = named ? m.named.at(k - 1) : Item{QStringLiteral("中文%1").arg(k), 0};
        addItem(menu, QStringLiteral("mCn%1").arg(k), item)->setVisible(named);
    }
    menu->setProperty("imeMenuCount", m.imeMenuCount);
}

QMenu* imeMenuOf(FrmTm& panel)
{
    return panel.findChild<QMenu*>(QString::fromLatin1(kMenuName), Qt::FindDirectChildrenOnly);
}

void imeLabelClicked(FrmTm& panel)
{
    if (!sessionState().useInputMethod)
        return;
    QMenu* menu = imeMenuOf(panel);
    if (!menu)
        return;
    // Right-aligned, above the label: its bottom-right corner on the label's top-left corner.
    const QPoint corner = panel.LblIME->mapToGlobal(QPoint(0, 0));
    const QSize size = menu->sizeHint();
    // With the label's corner at (500, 700) and a menu hint of 120 x 200, the menu pops up at
    // (380, 500).
    menu->popup(QPoint(corner.x() - size.width(), corner.y() - size.height()));
}

void chooseInputMethod(int32_t handle)
{
    // Stored before the focus moves, because the answer box's focus handler is what activates this
    // layout.
    sessionState().keyboardLayout = handle;
    if (EditorLink* editor = editorLink()) {
        errors::guardedSilent([&] { editor->bringToFront(); });
        // The answer box's focus handler activates the layout; a hidden box takes no focus,
        // and the choice then waits for the next text step.
        errors::guardedSilent([&] { editor->focusAnswerBox(); });
    }
}

void imeSettingClicked(FrmTm& panel)
{
    panel.minimise();
    FrmIME* dialog = WindowInstance<FrmIME>::get();
    dialog->exec();
    // Unloaded once the modal run returns.
    WindowInstance<FrmIME>::unload();
}

void installImeMenu()
{
    PanelHooks& hooks = panelHooks();
    hooks.fillImeMenu = fillImeMenu;
    hooks.imeLabelClicked = imeLabelClicked;
    hooks.imeSettingClicked = imeSettingClicked;
}

} // namespace imemenu
