#pragma once
// The home page's command table: what each of the 100 indexes of ClickBotn does. The window's
// dispatcher (ClickBotn_Click) looks the index up here and runs that one command.

#include <array>

namespace commandtable {

enum class Command {
    None,               // 0, 1, 9, 10, 26, 27, 44-46: no command
    Minimise,           // 2, 13
    Exit,               // 3, 14: leave the program after confirmation
    OpenUnitPanel,      // 4, 16
    OpenPaperPanel,     // 5, 17
    OpenMarkedPanel,    // 6, 18
    OpenWrongPanel,     // 7, 19
    OpenUpdateWindow,   // 8
    OpenHelpPanel,      // 11
    OpenWebLink,        // 12
    ShowHomeScreen,     // 15
    StartUnitPractice,  // 20
    DrawRandomPaper,    // 21
    StartMarked,        // 22
    ClearMarked,        // 23
    StartWrong,         // 24
    ClearWrong,         // 25
    SelectPaperCategory,// 28-31, argument index - 28
    ShowHelpTopic,      // 32-36, argument index - 32
    SetUnitFilter,      // 37-39, argument index - 37
    ToggleMarkedFilter, // 40, 41, argument the bit (1 or 2)
    ToggleWrongFilter,  // 42, 43, argument the bit (1 or 2)
    ShowUnitPage,       // 47, 48, argument index - 47
    ShowUnitSummary,    // 49
    SelectUnit,         // 50-69, argument index - 50
    StartPaper,         // 70-99, argument the paper slot index - 70
};

// The top bar's tabs, buttons 15-19 from left to right: back to the home screen, then the
// unit, paper, marked-question and wrong-answer panels.
constexpr int HomeTab = 15;
constexpr int UnitTab = 16;
constexpr int PaperTab = 17;
constexpr int MarkedTab = 18;
constexpr int WrongTab = 19;

// The page's own buttons (each panel's header names the panel's).
constexpr int MinimiseButton = 2;    // on the home screen
constexpr int ExitButton = 3;
constexpr int BarMinimiseButton = 13; // the same two in the top bar
constexpr int BarExitButton = 14;
constexpr int FirstHomeTile = 4;     // the home screen's tiles 4-7: units, papers, marked, wrong
constexpr int HomeTiles = 4;
constexpr int UpdateButton = 8;      // the bottom row: update, help, web link
constexpr int HelpButton = 11;
constexpr int WebLinkButton = 12;
// Buttons with no command that the page never shows.
constexpr std::array<int, 5> SpareButtons{0, 1, 44, 45, 46};

struct Row {
    Command command = Command::None;
    int argument = 0;
};

// The row of an index; indexes outside 0-99 have no command.
Row commandOf(int index);

// The review filter after a click on its toggle: bit 1 (buttons 40 and 42) or bit 2 (41 and
// 43) is cleared when set and set when clear.
int toggledFilter(int filter, int bit);

// The tabs of the top bar, HomeTab to WrongTab: which are enabled in a list panel's view (its
// own tab disabled) and on the home screen (all enabled). openTab is the panel's tab, or
// HomeTab for the home screen.
std::array<bool, 5> tabsEnabled(int openTab);

} // namespace commandtable
