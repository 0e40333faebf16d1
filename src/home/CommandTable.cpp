/*
 * Maps a button index to its command. Single indexes are matched in the switch. Ranges are then
 * tested in turn, and the argument is the offset into the range. An index matched by neither gets
 * a default Row, which is None with argument 0.
 */
#include "CommandTable.h"

#include <cstddef>

namespace commandtable {

Row commandOf(int index)
{
    switch (index) {
    case 2:
    case 13:
        return {Command::Minimise, 0};
    case 3:
    case 14:
        return {Command::Exit, 0};
    case 4:
    case 16:
        return {Command::OpenUnitPanel, 0};
    case 5:
    case 17:
        return {Command::OpenPaperPanel, 0};
    case 6:
    case 18:
        return {Command::OpenMarkedPanel, 0};
    case 7:
    case 19:
        return {Command::OpenWrongPanel, 0};
    case 8:
        return {Command::OpenUpdateWindow, 0};
    case 11:
        return {Command::OpenHelpPanel, 0};
    case 12:
        return {Command::OpenWebLink, 0};
    case 15:
        return {Command::ShowHomeScreen, 0};
    case 20:
        return {Command::StartUnitPractice, 0};
    case 21:
        return {Command::DrawRandomPaper, 0};
    case 22:
        return {Command::StartMarked, 0};
    case 23:
        return {Command::ClearMarked, 0};
    case 24:
        return {Command::StartWrong, 0};
    case 25:
        return {Command::ClearWrong, 0};
    case 40:
    case 41:
        // The argument is the filter bit: 40 and 42 give 1, while 41 and 43 give 2.
        return {Command::ToggleMarkedFilter, index - 39};
    case 42:
    case 43:
        return {Command::ToggleWrongFilter, index - 41};
    case 49:
        return {Command::ShowUnitSummary, 0};
    default:
        break;
    }
    // Offsets start at 0: 28 gives category 0, 50 gives unit 0, and 99 gives paper slot 29.
    if (index >= 28 && index <= 31)
        return {Command::SelectPaperCategory, index - 28};
    if (index >= 32 && index <= 36)
        return {Command::ShowHelpTopic, index - 32};
    if (index >= 37 && index <= 39)
        return {Command::SetUnitFilter, index - 37};
    if (index == 47 || index == 48)
        return {Command::ShowUnitPage, index - 47};
    if (index >= 50 && index <= 69)
        return {Command::SelectUnit, index - 50};
    if (index >= 70 && index <= 99)
        return {Command::StartPaper, index - 70};
    return {};
}

int toggledFilter(int filter, int bit)
{
    // For a single-bit argument this flips that bit: filter 3 with bit 2 gives 1, and filter 1
    // with bit 2 gives 3.
    return (filter & bit) ? filter - bit : filter + bit;
}

std::array<bool, 5> tabsEnabled(int openTab)
{
    std::array<bool, 5> on{true, true, true, true, true};
    // Only tabs 16 to 19 disable an entry, at index openTab - 15 (UnitTab 16 disables entry 1).
    // HomeTab and any other value leave all five enabled.
    if (openTab > HomeTab && openTab <= WrongTab)
        on[std::size_t(openTab - HomeTab)] = false;
    return on;
}

} // namespace commandtable
