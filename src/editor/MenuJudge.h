#pragma once
// Opening the popup menu and judging the entry chosen in it.
//
// Openers set menuNumber, refill the popup from the menu caption file (systemMenu for the
// step's expected code, systemMenuR for its alternative code) and show it through the window's
// presenter, which waits until the popup closes and reports the entry chosen with the left
// button. The chosen entry's item group and element index are then compared with the menu,
// item-group and entry digits of expectedCode and then of altCode; a match advances the step
// once.

#include "JudgeHost.h"
#include "MenuModel.h"

#include <QPointF>
#include <functional>
#include <optional>

struct MenuChoice {
    int group = 0;   // item group 1..9
    int element = 0; // element index in the row, 0..9
};

// Shows the popup modally. `at` is its top-left corner in the editor's twips, or empty for
// the pointer's position. Returns the entry chosen with the left mouse button, if any.
class MenuPresenter {
public:
    virtual ~MenuPresenter() = default;
    virtual std::optional<MenuChoice> popup(const MenuModel& menu, const std::optional<QPointF>& at) = 0;
};

// Reads block (set, number) of the menu caption file.
using MenuBlockReader = std::function<MenuBlock(int menuSet, int menuNumber)>;

// The program folder's "sMenu.sys", read anew at every opening.
MenuBlock readProgramMenuBlock(int menuSet, int menuNumber);

class MenuJudge {
public:
    explicit MenuJudge(JudgeHost& host, MenuBlockReader reader = readProgramMenuBlock);

    void setPresenter(MenuPresenter* presenter) { presenter_ = presenter; }

    // Refill the popup from block (set, menuNumber), the set following expectedCode (systemMenu)
    // or altCode (systemMenuR).
    void systemMenu();
    void systemMenuR();

    // Drop-down of menu-bar title `index` (0..10): menuNumber = index + 1, systemMenu, shown at
    // `at`. Returns true when the chosen entry advanced the step.
    bool openTitleMenu(int index, const QPointF& at);

    // Right-click menu on the hot spot: menuNumber = the code's menu digit, filled for the
    // expected code (or the alternative one), shown at the pointer.
    bool openContextMenu(int menuNumber, bool alternative);

    // An entry of item group `group` with element index `element` was chosen.
    bool chooseEntry(int group, int element);

    const MenuModel& menu() const { return menu_; }

private:
    void fill(int menuSet);
    bool show(const std::optional<QPointF>& at);

    JudgeHost& host_;
    MenuBlockReader reader_;
    MenuPresenter* presenter_ = nullptr;
    MenuModel menu_;
};
