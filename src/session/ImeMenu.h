#pragma once
// The question panel's input-method menu mIme and its setting button. When the panel loads,
// the desktop's keyboard layouts and input methods (InputMethods) are read once, at most
// LayoutListSize of them: a plain keyboard layout is offered by the item mEng ("英语（美国）"),
// each input method with a name by one of the items mCn1..mCn10, in the list's order. Each
// item remembers the handle of the layout it names, so choosing it activates exactly that one.
// The "EN" label pops the menu up above itself while the input-method setting is on; choosing
// an item stores its handle in keyboardLayout and gives the editor's answer box the focus,
// whose focus handler activates it. The button beside the label opens the setting FrmIME.

#include "platform/InputMethods.h"

#include <QList>
#include <QString>
#include <cstdint>

class FrmTm;
class QMenu;

namespace imemenu {

constexpr int LayoutListSize = 16; // layouts read from the desktop
constexpr int NamedItems = 10;     // mCn1..mCn10

struct Item {
    QString caption;
    int32_t handle = 0; // 0: nothing to activate
};

struct Menu {
    // mEng: the first plain keyboard layout of the list (handle 0 when the list has none).
    Item english{QStringLiteral("英语（美国）"), 0};
    // mCn1.. in the list's order, at most NamedItems.
    QList<Item> named;
    // 1 + the number of named layouts found (also those beyond the tenth, which get no item).
    int imeMenuCount = 1;
};

// The menu for the desktop's list (only its first LayoutListSize entries are read). An entry
// is offered by mEng when it is a plain layout or its name is blank.
Menu build(const QList<InputMethodEntry>& layouts);

// --- The menu on the panel -------------------------------------------------------------------

// Builds the panel's menu (a child of the panel, named "mIme") from inputMethods().
void fillImeMenu(FrmTm& panel);
// The panel's menu; null before fillImeMenu.
QMenu* imeMenuOf(FrmTm& panel);
// "EN" clicked: with useInputMethod on, pops the menu up with its bottom-right corner at the
// label's top-left corner; otherwise nothing.
void imeLabelClicked(FrmTm& panel);
// An item chosen: keyboardLayout = its handle, the editor to the front, focus to its answer box.
void chooseInputMethod(int32_t handle);
// The setting button: minimises the panel and shows FrmIME modally.
void imeSettingClicked(FrmTm& panel);

// Installs the three functions above as the panel's input-method hooks.
void installImeMenu();

} // namespace imemenu
